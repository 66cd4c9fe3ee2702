#include "ui/stream/reader.h"

#include <algorithm>
#include <utility>

#include "ui/core/controls.h"
#include "ui/core/menus.h"
#include "ui/stream/nearest.h"
#include "ui/stream/parser.h"

namespace ui {

ClassRegistry& Classes() {
    static ClassRegistry registry;
    return registry;
}

namespace {

// Builds the components as the parser reports them. Without a list of mistakes the first mistake is
// thrown; with one, each mistake that reading can step over soundly goes into the list and reading goes
// on, and the components made are destroyed again at the end.
class Reader : public DescriptionHandler {
public:
    Reader(TComponent& root, const ClassRegistry& registry, std::vector<EReadError>* mistakes)
            : root_(root), registry_(registry), ctx_(root), mistakes_(mistakes) {}

    void Read(std::string_view text) {
        try {
            ParseDescription(text, *this);
            ctx_.Resolve([this](const EReadError& e) { Report(e); });
            CheckFieldsFilled();
        } catch (const EReadError& e) {
            if (!mistakes_) {
                Unmake();
                throw;
            }
            mistakes_->push_back(e);  // a mistake of syntax: nothing after it can be read soundly
        } catch (...) {
            Unmake();
            throw;
        }
        if (mistakes_) return Unmake();
        root_.SetLoading(false);
        for (TComponent* c : created_) c->SetLoading(false);
        for (TComponent* c : created_) c->Loaded();
        root_.Loaded();
    }

private:
    void Root(const Token& name, const Token& cls) override {
        if (cls.text != root_.ClassName())
            Report(EReadError(cls.at, "the description is of a " + cls.text + ", not of a " + root_.ClassName()));
        SetName(root_, name);
        root_.SetLoading(true);
        open_.push_back(&root_);
        rootAt_ = cls.at;
    }

    // Inside an object that could not be made, objects are read and checked no further.
    void Child(const Token& name, const Token& cls) override {
        TComponent* parent = open_.back();
        TComponent* c = parent ? Make(*parent, name, cls) : nullptr;
        if (!c) ctx_.AddUnmade(name.text);
        open_.push_back(c);
    }

    void Property(const Token& name, const Value& value) override {
        TComponent* object = open_.back();
        if (!object) return;
        const PropertyInfo* p = registry_.FindProperty(*object, name.text);
        if (!p) {
            std::vector<std::string> names;
            for (const PublishedProperty& published : registry_.Published(object->ClassInfo()))
                names.push_back(published.property->name);
            return Report(EReadError(name.at, object->ClassName() + " has no property '" + name.text + "'" +
                                                  Suggestions(name.text, names, "its properties")));
        }
        // A refused value is refused before anything is set, so the object reads on as if it were absent.
        try {
            p->apply(*object, value, ctx_);
        } catch (const EReadError& e) {
            Report(e);
        }
    }

    void End() override { open_.pop_back(); }

    // The window's code would find an empty field where it expects its component (one made of an unknown
    // class is reported where it stands).
    void CheckFieldsFilled() {
        auto* published = dynamic_cast<TPublished*>(&root_);
        if (!published) return;
        std::string missing;
        for (const std::string& field : published->EmptyFields())
            if (!ctx_.Unmade(field)) missing += (missing.empty() ? "'" : ", '") + field + "'";
        if (!missing.empty())
            Report(EReadError(
                rootAt_, "the description makes no component " + missing + ", which " + root_.ClassName() + " needs"));
    }

    void Report(const EReadError& e) {
        if (!mistakes_) throw e;
        mistakes_->push_back(e);
    }
    void Unmake() {
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) (*it)->Free();
        root_.SetLoading(false);
    }
    void SetName(TComponent& c, const Token& name) {
        try {
            c.SetName(name.text);
        } catch (const EComponentError& e) {
            Report(EReadError(name.at, e.what()));
        }
    }

    // The component, made, named and placed; empty when its class is unknown.
    TComponent* Make(TComponent& parent, const Token& name, const Token& cls) {
        const ClassEntry* entry = registry_.Find(cls.text);
        if (!entry || !entry->create) {
            std::vector<std::string> names;
            for (const ClassEntry* creatable : registry_.CreatableClasses()) names.push_back(creatable->info->name);
            Report(EReadError(cls.at, "unknown class '" + cls.text + "'" + Suggestions(cls.text, names, "classes")));
            return nullptr;
        }
        TComponent* c = entry->create(&root_);
        created_.push_back(c);
        c->SetLoading(true);
        SetName(*c, name);
        Place(*c, parent, cls.at);
        if (auto* published = dynamic_cast<TPublished*>(&root_)) {
            if (!published->SetField(name.text, c))
                Report(EReadError(
                    name.at, "the field '" + name.text + "' of " + root_.ClassName() + " cannot hold a " + cls.text));
            else if (mistakes_ && !published->HasField(name.text))
                Report(EReadError(name.at, root_.ClassName() + " publishes no field '" + name.text + "' for this " +
                                               cls.text + ": declare it in the window's class and publish it"));
        }
        return c;
    }

    void Place(TComponent& c, TComponent& parent, TextPosition at) {
        if (auto* control = As<TControl>(&c)) {
            auto* host = As<TWinControl>(&parent);
            if (!host) return Report(EReadError(at, parent.ClassName() + " cannot hold the control " + c.Name()));
            control->SetParent(host);
        } else if (auto* item = As<TMenuItem>(&c)) {
            if (auto* menu = As<TMenu>(&parent))
                menu->Items()->Add(item);
            else if (auto* group = As<TMenuItem>(&parent))
                group->Add(item);
            else
                Report(EReadError(at, "the menu item " + c.Name() + " must stand in a menu"));
        }
    }

    TComponent& root_;
    const ClassRegistry& registry_;
    LoadContext ctx_;
    std::vector<EReadError>* mistakes_;
    std::vector<TComponent*> created_;
    TextPosition rootAt_;            // where the description names the root's class
    std::vector<TComponent*> open_;  // the objects whose bodies are being read, innermost last; empty where unmade
};

}  // namespace

void ReadDescription(TComponent& root, std::string_view text, const ClassRegistry& registry) {
    Reader(root, registry, nullptr).Read(text);
}

std::vector<EReadError> CheckDescription(TComponent& root, std::string_view text, const ClassRegistry& registry) {
    std::vector<EReadError> mistakes;
    Reader(root, registry, &mistakes).Read(text);
    std::stable_sort(mistakes.begin(), mistakes.end(), [](const EReadError& a, const EReadError& b) {
        return std::pair(a.Line(), a.Column()) < std::pair(b.Line(), b.Column());
    });
    return mistakes;
}

}  // namespace ui
