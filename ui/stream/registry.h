// The class registry: which classes a description may create and which properties each publishes.
// Classes are registered explicitly by the units that define them; nothing registers itself at start-up.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/classes.h"
#include "ui/core/graphics.h"
#include "ui/stream/lexer.h"

namespace ui {

struct Value {
    enum class Kind { Integer, String, Ident, Set, List } kind = Kind::Integer;
    int64_t integer = 0;
    std::string text;                // String or Ident
    std::vector<std::string> items;  // Set members or List strings
    TextPosition at;
};

class LoadContext;

// What a property's value is written as: the kind of value and, where not every value of that kind goes,
// the values allowed ("0 to 32767", "htOptions, htSettings, htCalibration").
struct ValueType {
    std::string kind;
    std::string allowed;
};

struct PropertyInfo {
    std::string name;
    ValueType type;
    std::function<void(TComponent& target, const Value& v, LoadContext& ctx)> apply;
    // What the property does on screen, in a line, where its name does not say it.
    std::string meaning = {};

    PropertyInfo Means(std::string text) && {
        meaning = std::move(text);
        return std::move(*this);
    }
};

// A base class's property that a class publishes, by name ("Font" stands for "Font.Name" and the other paths
// under it), with what it means on this class where that differs from what it means on the base.
struct BaseProperty {
    BaseProperty(const char* property) : name(property) {}  // NOLINT(google-explicit-constructor): a table of names
    BaseProperty(std::string property, std::string meaningHere)
            : name(std::move(property)), meaning(std::move(meaningHere)) {}
    std::string name;
    std::string meaning;
};

struct ClassEntry {
    const TClassInfo* info;
    std::function<TComponent*(TComponent* owner)> create;  // empty for classes a description cannot create
    std::vector<PropertyInfo> properties;
    // Which of its base classes' properties the class publishes; without a list it publishes all of them.
    std::optional<std::vector<BaseProperty>> publishedFromBases = std::nullopt;
};

// A property as a class publishes it: the property and what it means on that class.
struct PublishedProperty {
    const PropertyInfo* property;
    const std::string* meaning;
};

class ClassRegistry {
public:
    void Add(ClassEntry entry) { classes_[entry.info->name] = std::move(entry); }
    const ClassEntry* Find(const std::string& name) const;
    // The classes a description can create, by name.
    std::vector<const ClassEntry*> CreatableClasses() const;
    // Every property a class publishes: its own, then each base class's as far as the classes below it
    // publish them; a property declared again hides the base's.
    std::vector<PublishedProperty> Published(const TClassInfo* info) const;
    const PropertyInfo* FindProperty(const TComponent& c, const std::string& property) const;

private:
    std::map<std::string, ClassEntry> classes_;
};

// Collects what can only be resolved once the whole description is read.
class LoadContext {
public:
    explicit LoadContext(TComponent& root) : root_(root) {}
    TComponent& Root() const { return root_; }
    void AddReference(TextPosition at, std::string target, std::string expectedClass,
                      std::function<void(TComponent*)> assign);
    // `bind` looks the handler up in the root's published methods and assigns it; false when there is none
    // of that name and kind.
    void AddHandler(TextPosition at, std::string handler,
                    std::function<bool(const class TPublished&, const std::string&)> bind);
    // A component named in the description that could not be made: a reference to it is no mistake of its own.
    void AddUnmade(std::string name) { unmade_.push_back(std::move(name)); }
    bool Unmade(const std::string& name) const;
    // Resolves references and handlers, handing each that fails to `report` (which may throw) and going on.
    void Resolve(const std::function<void(const EReadError&)>& report);

private:
    struct Reference {
        TextPosition at;
        std::string target, expectedClass;
        std::function<void(TComponent*)> assign;
    };
    struct Handler {
        TextPosition at;
        std::string name;
        std::function<bool(const TPublished&, const std::string&)> bind;
    };
    TComponent& root_;
    std::vector<Reference> references_;
    std::vector<Handler> handlers_;
    std::vector<std::string> unmade_;
};

// Asks a root window's constructor to publish its fields and handlers and to read nothing, so that a
// description can be checked against it (CheckDescription).
struct PublishOnly {};

// Methods and fields a root window publishes to its description, by name.
class TPublished {
public:
    virtual ~TPublished() = default;
    template <class Sig> void PublishMethod(const std::string& name, std::function<Sig> method, TObject* self) {
        methods_[name] = TEvent<Sig>(std::move(method), self);
    }
    void PublishMethod(const std::string& name, std::function<void(TObject*)> method, TObject* self) {
        PublishMethod<void(TObject*)>(name, std::move(method), self);
    }
    // The method of that name (compared without case) when it is of the event type Event.
    template <class Event> const Event* FindMethod(const std::string& name) const {
        for (const auto& [key, m] : methods_)
            if (SameText(key, name)) return std::any_cast<Event>(&m);
        return nullptr;
    }
    // A field is there because the window's code uses it: a description must make its component.
    template <class T> void PublishField(const std::string& name, T*& field) {
        fields_[name] = {[&field](TComponent* c) {
                             field = As<T>(c);
                             return field != nullptr;
                         },
                         [&field] { return field != nullptr; }};
    }
    // Whether the window's class has a field of that name (compared without case).
    bool HasField(const std::string& name) const;
    // Stores a created component in the field of its name; false when the field has another type.
    bool SetField(const std::string& name, TComponent* c) const;
    // The names of the fields that hold no component, in order.
    std::vector<std::string> EmptyFields() const;

private:
    struct Field {
        std::function<bool(TComponent*)> set;
        std::function<bool()> filled;
    };
    std::map<std::string, std::any> methods_;
    std::map<std::string, Field> fields_;
};

// ---- typed property helpers

[[noreturn]] void PropertyError(const Value& v, const std::string& message);
// The values an integer property may take by its type and meaning; others are refused with the range.
struct IntRange {
    int64_t min, max;
};
constexpr IntRange kPositionRange{kMinPosition, kMaxPosition};
constexpr IntRange kExtentRange{0, kMaxExtent};
constexpr IntRange kInt32Range{INT32_MIN, INT32_MAX};
// Font heights in pixels and sizes in points, either sign, far beyond any readable text.
constexpr IntRange kFontRange{-1000, 1000};
std::string RangeText(IntRange range);
int AsInteger(const Value& v, IntRange range);
bool AsBoolean(const Value& v);
const std::string& AsString(const Value& v);

// The types of the helpers below, for properties that read their value themselves.
ValueType IntegerType(IntRange range);
ValueType StringType();
ValueType ColorType();
ValueType PictureType();
// An enumeration or a set: one of the names, or any of them in [ ].
ValueType ChoiceType(std::string kind, const std::vector<std::string>& names);
// Refuses a name that is none of `names`, naming the property and the nearest names allowed.
[[noreturn]] void UnknownName(const Value& v, const std::string& written, const std::string& what,
                              const std::string& property, const std::vector<std::string>& names);

template <class N> std::vector<std::string> NamesOf(const std::vector<std::pair<std::string, N>>& named) {
    std::vector<std::string> names;
    for (const auto& [name, value] : named) names.push_back(name);
    return names;
}

template <class T>
PropertyInfo Prop(std::string name, ValueType type, std::function<void(T&, const Value&, LoadContext&)> apply) {
    return {std::move(name), std::move(type),
            [apply](TComponent& c, const Value& v, LoadContext& ctx) { apply(static_cast<T&>(c), v, ctx); }};
}
template <class T> PropertyInfo IntegerProp(std::string name, IntRange range, std::function<void(T&, int)> set) {
    return Prop<T>(std::move(name), IntegerType(range),
                   [range, set](T& c, const Value& v, LoadContext&) { set(c, AsInteger(v, range)); });
}
template <class T> PropertyInfo BoolProp(std::string name, std::function<void(T&, bool)> set) {
    return Prop<T>(std::move(name), {"boolean", "True, False"},
                   [set](T& c, const Value& v, LoadContext&) { set(c, AsBoolean(v)); });
}
template <class T> PropertyInfo StringProp(std::string name, std::function<void(T&, const std::string&)> set) {
    return Prop<T>(std::move(name), StringType(), [set](T& c, const Value& v, LoadContext&) { set(c, AsString(v)); });
}
template <class T>
PropertyInfo StringsProp(std::string name, std::function<void(T&, const std::vector<std::string>&)> set) {
    return Prop<T>(std::move(name), {"list of strings in ( )", ""}, [set](T& c, const Value& v, LoadContext&) {
        if (v.kind != Value::Kind::List) PropertyError(v, "a list of strings in ( ) expected");
        set(c, v.items);
    });
}
template <class T, class E>
PropertyInfo EnumProp(std::string name, std::vector<std::pair<std::string, E>> values, std::function<void(T&, E)> set) {
    std::vector<std::string> names = NamesOf(values);
    ValueType type = ChoiceType("one of", names);
    return Prop<T>(name, std::move(type), [name, names, values, set](T& c, const Value& v, LoadContext&) {
        if (v.kind == Value::Kind::Ident)
            for (const auto& [id, e] : values)
                if (SameText(id, v.text)) return set(c, e);
        UnknownName(v, v.kind == Value::Kind::Ident ? v.text : std::string("?"), "value", name, names);
    });
}
template <class T> PropertyInfo SetProp(std::string name, std::vector<std::pair<std::string, uint32_t>> members,
                                        std::function<void(T&, uint32_t)> set) {
    std::vector<std::string> names = NamesOf(members);
    ValueType type = ChoiceType("set in [ ] of", names);
    return Prop<T>(name, std::move(type), [name, names, members, set](T& c, const Value& v, LoadContext&) {
        if (v.kind != Value::Kind::Set) PropertyError(v, "a set in [ ] expected");
        uint32_t bits = 0;
        for (const std::string& item : v.items) {
            bool found = false;
            for (const auto& [id, bit] : members)
                if (SameText(id, item)) {
                    bits |= bit;
                    found = true;
                }
            if (!found) UnknownName(v, item, "set member", name, names);
        }
        set(c, bits);
    });
}
template <class T, class Target> PropertyInfo ReferenceProp(std::string name, std::function<void(T&, Target*)> set) {
    const std::string target = Target::StaticClass()->name;
    return Prop<T>(std::move(name), {"component", "the name of a " + target},
                   [set, target](T& c, const Value& v, LoadContext& ctx) {
                       if (v.kind != Value::Kind::Ident) PropertyError(v, "a component name expected");
                       T* self = &c;
                       ctx.AddReference(v.at, v.text, target, [self, set](TComponent* component) {
                           set(*self, static_cast<Target*>(component));
                       });
                   });
}
template <class T, class Event = TNotifyEvent>
PropertyInfo EventProp(std::string name, std::type_identity_t<std::function<void(T&, const Event&)>> set) {
    return Prop<T>(std::move(name), {"handler", "the name of a method of the window class"},
                   [set](T& c, const Value& v, LoadContext& ctx) {
                       if (v.kind != Value::Kind::Ident) PropertyError(v, "a handler name expected");
                       T* self = &c;
                       ctx.AddHandler(v.at, v.text,
                                      [self, set](const TPublished& published, const std::string& handler) {
                                          const Event* method = published.template FindMethod<Event>(handler);
                                          if (method) set(*self, *method);
                                          return method != nullptr;
                                      });
                   });
}

TColor ParseColor(const Value& v);
template <class T> PropertyInfo ColorProp(std::string name, std::function<void(T&, TColor)> set) {
    return Prop<T>(std::move(name), ColorType(), [set](T& c, const Value& v, LoadContext&) { set(c, ParseColor(v)); });
}
// An embedded picture, by resource name.
void LoadPicture(const Value& v, TPicture& into);

}  // namespace ui
