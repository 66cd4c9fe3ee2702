#include "ui/stream/reader.h"

#include "ui/core/controls.h"
#include "ui/core/menus.h"
#include "ui/stream/parser.h"

namespace ui {

ClassRegistry& Classes() {
    static ClassRegistry registry;
    return registry;
}

namespace {

// Builds the components as the parser reports them.
class Reader : public DescriptionHandler {
public:
    Reader(TComponent& root, const ClassRegistry& registry) : root_(root), registry_(registry), ctx_(root) {}

    void Read(std::string_view text) {
        try {
            ParseDescription(text, *this);
            ctx_.Resolve();
        } catch (...) {
            for (auto it = created_.rbegin(); it != created_.rend(); ++it) (*it)->Free();
            root_.SetLoading(false);
            throw;
        }
        root_.SetLoading(false);
        for (TComponent* c : created_) c->SetLoading(false);
        for (TComponent* c : created_) c->Loaded();
        root_.Loaded();
    }

private:
    void Root(const Token& name, const Token& cls) override {
        if (cls.text != root_.ClassName())
            throw EReadError(cls.line, "the description is of a " + cls.text + ", not of a " + root_.ClassName());
        SetName(root_, name);
        root_.SetLoading(true);
        open_.push_back(&root_);
    }

    void Child(const Token& name, const Token& cls) override {
        const ClassEntry* entry = registry_.Find(cls.text);
        if (!entry || !entry->create) throw EReadError(cls.line, "unknown class '" + cls.text + "'");
        TComponent* c = entry->create(&root_);
        created_.push_back(c);
        c->SetLoading(true);
        SetName(*c, name);
        Place(*c, *open_.back(), cls.line);
        if (auto* published = dynamic_cast<TPublished*>(&root_); published && !published->SetField(name.text, c))
            throw EReadError(name.line, "the field '" + name.text + "' of " + root_.ClassName() + " cannot hold a " + cls.text);
        open_.push_back(c);
    }

    void Property(const Token& name, const Value& value) override {
        TComponent& object = *open_.back();
        const PropertyInfo* p = registry_.FindProperty(object, name.text);
        if (!p) throw EReadError(name.line, object.ClassName() + " has no property '" + name.text + "'");
        p->apply(object, value, ctx_);
    }

    void End() override { open_.pop_back(); }

    static void SetName(TComponent& c, const Token& name) {
        try {
            c.SetName(name.text);
        } catch (const EComponentError& e) {
            throw EReadError(name.line, e.what());
        }
    }

    static void Place(TComponent& c, TComponent& parent, int line) {
        if (auto* control = As<TControl>(&c)) {
            auto* host = As<TWinControl>(&parent);
            if (!host) throw EReadError(line, parent.ClassName() + " cannot hold the control " + c.Name());
            control->SetParent(host);
        } else if (auto* item = As<TMenuItem>(&c)) {
            if (auto* menu = As<TMenu>(&parent))
                menu->Items()->Add(item);
            else if (auto* group = As<TMenuItem>(&parent))
                group->Add(item);
            else
                throw EReadError(line, "the menu item " + c.Name() + " must stand in a menu");
        }
    }

    TComponent& root_;
    const ClassRegistry& registry_;
    LoadContext ctx_;
    std::vector<TComponent*> created_;
    std::vector<TComponent*> open_;  // the objects whose bodies are being read, innermost last
};

}  // namespace

void ReadDescription(TComponent& root, std::string_view text, const ClassRegistry& registry) {
    Reader(root, registry).Read(text);
}

}  // namespace ui
