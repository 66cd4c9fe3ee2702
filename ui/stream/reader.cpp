#include "ui/stream/reader.h"

#include <algorithm>
#include <utility>

#include "ui/core/controls.h"
#include "ui/core/menus.h"

namespace ui {

ClassRegistry& Classes() {
    static ClassRegistry registry;
    return registry;
}

namespace {

// Deeper than any real window, and shallow enough that reading never runs out of stack.
constexpr int kMaxNesting = 64;

// Reads a description into its root. Without a list of mistakes the first mistake is thrown; with one,
// each mistake that reading can step over soundly goes into the list and reading goes on, and the
// components made are destroyed again at the end.
class Reader {
public:
    Reader(TComponent& root, std::string_view text, const ClassRegistry& registry, std::vector<EReadError>* mistakes)
        : root_(root), lexer_(text), registry_(registry), ctx_(root), mistakes_(mistakes) {}

    void Read() {
        try {
            Expect("object");
            Token name = ExpectIdent("a component name");
            ExpectSymbol(":");
            Token cls = ExpectIdent("a class name");
            if (cls.text != root_.ClassName())
                Report(EReadError(cls.at, "the description is of a " + cls.text + ", not of a " + root_.ClassName()));
            SetName(root_, name);
            root_.SetLoading(true);
            ReadBody(&root_);
            Token rest = lexer_.Next();
            if (rest.kind != Token::Kind::End) throw EReadError(rest.at, "text after the final 'end'");
            ctx_.Resolve([this](const EReadError& e) { Report(e); });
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
    void Report(const EReadError& e) {
        if (!mistakes_) throw e;
        mistakes_->push_back(e);
    }
    void Unmake() {
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) (*it)->Free();
        root_.SetLoading(false);
    }
    Token ExpectIdent(const char* what) {
        Token t = lexer_.Next();
        if (t.kind != Token::Kind::Ident) throw EReadError(t.at, std::string(what) + " expected");
        return t;
    }
    void Expect(const char* keyword) {
        Token t = lexer_.Next();
        if (t.kind != Token::Kind::Ident || !SameText(t.text, keyword))
            throw EReadError(t.at, std::string("'") + keyword + "' expected");
    }
    void ExpectSymbol(const char* symbol) {
        Token t = lexer_.Next();
        if (t.kind != Token::Kind::Symbol || t.text != symbol)
            throw EReadError(t.at, std::string("'") + symbol + "' expected");
    }
    void SetName(TComponent& c, const Token& name) {
        try {
            c.SetName(name.text);
        } catch (const EComponentError& e) {
            Report(EReadError(name.at, e.what()));
        }
    }

    // `object` is empty inside an object that could not be made: its text is read, and checked no further.
    void ReadBody(TComponent* object) {
        for (;;) {
            Token t = lexer_.Next();
            if (t.kind == Token::Kind::End) throw EReadError(t.at, "'end' expected before the end of the text");
            if (t.kind != Token::Kind::Ident) throw EReadError(t.at, "a property name, 'object' or 'end' expected");
            if (SameText(t.text, "end")) return;
            if (SameText(t.text, "object")) {
                ReadChild(object);
                continue;
            }
            ExpectSymbol("=");
            Value v = ReadValue();
            if (!object) continue;
            const PropertyInfo* p = registry_.FindProperty(*object, t.text);
            if (!p) {
                Report(EReadError(t.at, object->ClassName() + " has no property '" + t.text + "'"));
                continue;
            }
            // A refused value is refused before anything is set, so the object reads on as if it were absent.
            try {
                p->apply(*object, v, ctx_);
            } catch (const EReadError& e) {
                Report(e);
            }
        }
    }

    Value ReadValue() {
        Token t = lexer_.Next();
        Value v;
        v.at = t.at;
        switch (t.kind) {
            case Token::Kind::Integer: v.kind = Value::Kind::Integer; v.integer = t.integer; return v;
            case Token::Kind::String: v.kind = Value::Kind::String; v.text = t.text; return v;
            case Token::Kind::Ident: v.kind = Value::Kind::Ident; v.text = t.text; return v;
            case Token::Kind::Symbol:
                if (t.text == "[") return ReadSet(v);
                if (t.text == "(") return ReadList(v);
                break;
            case Token::Kind::End: break;
        }
        throw EReadError(t.at, "a value expected");
    }

    Value ReadSet(Value v) {
        v.kind = Value::Kind::Set;
        if (lexer_.Peek().kind == Token::Kind::Symbol && lexer_.Peek().text == "]") {
            lexer_.Next();
            return v;
        }
        for (;;) {
            v.items.push_back(ExpectIdent("a set member").text);
            Token sep = lexer_.Next();
            if (sep.kind == Token::Kind::Symbol && sep.text == "]") return v;
            if (sep.kind != Token::Kind::Symbol || sep.text != ",") throw EReadError(sep.at, "',' or ']' expected");
        }
    }

    Value ReadList(Value v) {
        v.kind = Value::Kind::List;
        for (;;) {
            Token t = lexer_.Next();
            if (t.kind == Token::Kind::Symbol && t.text == ")") return v;
            if (t.kind != Token::Kind::String) throw EReadError(t.at, "a string or ')' expected");
            v.items.push_back(t.text);
        }
    }

    // `parent` is empty inside an object that could not be made.
    void ReadChild(TComponent* parent) {
        Token name = ExpectIdent("a component name");
        if (depth_ == kMaxNesting)
            throw EReadError(name.at, "objects nested more than " + std::to_string(kMaxNesting) + " deep");
        ExpectSymbol(":");
        Token cls = ExpectIdent("a class name");
        TComponent* c = parent ? Make(*parent, name, cls) : nullptr;
        if (!c) ctx_.AddUnmade(name.text);
        ++depth_;
        ReadBody(c);
        --depth_;
    }

    // The component, made, named and placed; empty when its class is unknown.
    TComponent* Make(TComponent& parent, const Token& name, const Token& cls) {
        const ClassEntry* entry = registry_.Find(cls.text);
        if (!entry || !entry->create) {
            Report(EReadError(cls.at, "unknown class '" + cls.text + "'"));
            return nullptr;
        }
        TComponent* c = entry->create(&root_);
        created_.push_back(c);
        c->SetLoading(true);
        SetName(*c, name);
        Place(*c, parent, cls.at);
        if (auto* published = dynamic_cast<TPublished*>(&root_); published && !published->SetField(name.text, c))
            Report(EReadError(name.at, "the field '" + name.text + "' of " + root_.ClassName() + " cannot hold a " + cls.text));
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
    Lexer lexer_;
    const ClassRegistry& registry_;
    LoadContext ctx_;
    std::vector<EReadError>* mistakes_;
    std::vector<TComponent*> created_;
    int depth_ = 0;  // objects open around the one being read
};

}  // namespace

void ReadDescription(TComponent& root, std::string_view text, const ClassRegistry& registry) {
    Reader(root, text, registry, nullptr).Read();
}

std::vector<EReadError> CheckDescription(TComponent& root, std::string_view text, const ClassRegistry& registry) {
    std::vector<EReadError> mistakes;
    Reader(root, text, registry, &mistakes).Read();
    std::stable_sort(mistakes.begin(), mistakes.end(), [](const EReadError& a, const EReadError& b) {
        return std::pair(a.Line(), a.Column()) < std::pair(b.Line(), b.Column());
    });
    return mistakes;
}

}  // namespace ui
