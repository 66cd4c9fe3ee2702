/*
 * Looks up classes and the properties they publish, collects references and handlers for resolving
 * once reading ends, keeps a root window's published fields, and turns Values into typed results
 * for property appliers. Published walks from a class up through its parents, and each class's
 * list of published base properties narrows what the classes above it contribute; FindProperty
 * searches that result. The value helpers throw EReadError at the value's position through
 * PropertyError, which the reader catches and reports. Resolve belongs after the whole description
 * is read, since a reference may name a component described later in the text.
 */
#include "ui/stream/registry.h"

#include <algorithm>

#include "ui/core/resources.h"
#include "ui/stream/nearest.h"

namespace ui {

const ClassEntry* ClassRegistry::Find(const std::string& name) const {
    // Class names are std::map keys, so they are compared exactly, with case, unlike property
    // names.
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

std::vector<const ClassEntry*> ClassRegistry::CreatableClasses() const {
    std::vector<const ClassEntry*> creatable;
    // The map runs in name order, so the classes come sorted by name.
    for (const auto& [name, entry] : classes_)
        if (entry.create) creatable.push_back(&entry);
    return creatable;
}

namespace {
// What a class publishes of its bases' `property`; null when it does not publish it.
const BaseProperty* Publishes(const std::vector<BaseProperty>& published, const std::string& property) {
    // Only the part before the first dot is compared, so publishing "Font" publishes "Font.Name"
    // too; without a dot, find gives npos and the whole name is compared.
    const std::string head = property.substr(0, property.find('.'));
    for (const BaseProperty& base : published)
        if (SameText(base.name, head)) return &base;
    return nullptr;
}
}  // namespace

std::vector<PublishedProperty> ClassRegistry::Published(const TClassInfo* info) const {
    std::vector<PublishedProperty> found;
    std::vector<const std::vector<BaseProperty>*> limits;  // of the classes below, the nearest first
    for (; info; info = info->parent) {
        const ClassEntry* entry = Find(info->name);
        // A class with no entry adds neither properties nor a limit, and the walk goes on to its
        // parent.
        if (!entry) continue;
        for (const PropertyInfo& p : entry->properties) {
            // A property already found on a nearer class, with the same name without case, hides
            // this one.
            const bool hidden = std::any_of(found.begin(), found.end(), [&](const PublishedProperty& f) {
                return SameText(f.property->name, p.name);
            });
            if (hidden) continue;
            // The nearest class that says what the property means on it says it for the classes above.
            const std::string* meaning = nullptr;
            bool published = true;
            // A base property is kept only if every list met so far publishes it. Example: C
            // publishes only "Font" of B, and B has no list; at A the limits hold C's list alone,
            // so A's Font.Size is kept and A's Color is dropped.
            for (const std::vector<BaseProperty>* limit : limits) {
                const BaseProperty* base = Publishes(*limit, p.name);
                published = base != nullptr;
                if (!published) break;
                // The limits run nearest first, so the nearest class that gives a meaning wins.
                if (!meaning && !base->meaning.empty()) meaning = &base->meaning;
            }
            if (published) found.push_back({&p, meaning ? meaning : &p.meaning});
        }
        // Added after this class's own properties are taken, so a class's list limits only its
        // bases and never itself.
        if (entry->publishedFromBases) limits.push_back(&*entry->publishedFromBases);
    }
    return found;
}

const PropertyInfo* ClassRegistry::FindProperty(const TComponent& c, const std::string& property) const {
    // Published is built anew on each call; the first name that matches without case is returned.
    for (const PublishedProperty& p : Published(c.ClassInfo()))
        if (SameText(p.property->name, property)) return p.property;
    return nullptr;
}

void LoadContext::AddReference(TextPosition at, std::string target, std::string expectedClass,
                               std::function<void(TComponent*)> assign) {
    references_.push_back({at, std::move(target), std::move(expectedClass), std::move(assign)});
}

void LoadContext::AddHandler(TextPosition at, std::string handler,
                             std::function<bool(const TPublished&, const std::string&)> bind) {
    handlers_.push_back({at, std::move(handler), std::move(bind)});
}

bool LoadContext::Unmade(const std::string& name) const {
    return std::any_of(unmade_.begin(), unmade_.end(),
                       [&](const std::string& unmade) { return SameText(unmade, name); });
}

void LoadContext::Resolve(const std::function<void(const EReadError&)>& report) {
    for (const Reference& r : references_) {
        // A reference may name the root itself; any other name is looked up with the root's
        // FindComponent.
        TComponent* target = SameText(r.target, root_.Name()) ? &root_ : root_.FindComponent(r.target);
        if (!target) {
            // A component that was named but could not be made was already reported where it
            // stood, so a reference to it adds no mistake.
            if (!Unmade(r.target)) report(EReadError(r.at, "no component named '" + r.target + "'"));
        } else if (!target->InheritsFrom(r.expectedClass)) {
            report(EReadError(r.at, "'" + r.target + "' is a " + target->ClassName() + ", not a " + r.expectedClass));
        } else {
            r.assign(target);
        }
    }
    // When the root is no TPublished, no handler can bind and each one is reported.
    auto* published = dynamic_cast<TPublished*>(&root_);
    for (const Handler& h : handlers_)
        if (!published || !h.bind(*published, h.name))
            report(EReadError(h.at, "no handler named '" + h.name + "' of that kind in " + root_.ClassName()));
}

bool TPublished::HasField(const std::string& name) const {
    for (const auto& [key, field] : fields_)
        if (SameText(key, name)) return true;
    return false;
}

bool TPublished::SetField(const std::string& name, TComponent* c) const {
    for (const auto& [key, field] : fields_)
        if (SameText(key, name)) return field.set(c);
    return true;
}

std::vector<std::string> TPublished::EmptyFields() const {
    std::vector<std::string> empty;
    for (const auto& [name, field] : fields_)
        if (!field.filled()) empty.push_back(name);
    return empty;
}

void PropertyError(const Value& v, const std::string& message) { throw EReadError(v.at, message); }

std::string RangeText(IntRange range) { return std::to_string(range.min) + " to " + std::to_string(range.max); }

int AsInteger(const Value& v, IntRange range) {
    if (v.kind != Value::Kind::Integer) PropertyError(v, "a number expected");
    // The range is checked on the 64-bit value before the cast, so the cast keeps the value
    // whenever the range lies within int.
    if (v.integer < range.min || v.integer > range.max)
        PropertyError(v, std::to_string(v.integer) + " is out of range (" + RangeText(range) + ")");
    return static_cast<int>(v.integer);
}

bool AsBoolean(const Value& v) {
    // Only the identifiers True and False, without case; 1 or 'True' is refused.
    if (v.kind == Value::Kind::Ident) {
        if (SameText(v.text, "True")) return true;
        if (SameText(v.text, "False")) return false;
    }
    // PropertyError never returns, so nothing is returned after it.
    PropertyError(v, "True or False expected");
}

const std::string& AsString(const Value& v) {
    if (v.kind != Value::Kind::String) PropertyError(v, "a quoted string expected");
    return v.text;
}

namespace {
const std::vector<std::pair<std::string, TColor>>& ColorNames() {
    static const std::vector<std::pair<std::string, TColor>> names = {
        {"clBlack", clBlack},           {"clWhite", clWhite},     {"clRed", clRed},         {"clBlue", clBlue},
        {"clYellow", clYellow},         {"clFuchsia", clFuchsia}, {"clBtnFace", clBtnFace}, {"clWindow", clWindow},
        {"clWindowText", clWindowText}, {"clNone", clNone}};
    return names;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}
}  // namespace

ValueType IntegerType(IntRange range) { return {"integer", RangeText(range)}; }
ValueType StringType() { return {"string in ' '", ""}; }
ValueType ColorType() { return {"colour", "a number ($BBGGRR) or " + JoinNames(NamesOf(ColorNames()))}; }
ValueType PictureType() { return {"picture", "the file name of an embedded picture, in ' '"}; }
ValueType ChoiceType(std::string kind, const std::vector<std::string>& names) {
    return {std::move(kind), JoinNames(names)};
}

void UnknownName(const Value& v, const std::string& written, const std::string& what, const std::string& property,
                 const std::vector<std::string>& names) {
    PropertyError(v, "unknown " + what + " '" + written + "' for " + property + Suggestions(written, names, "allowed"));
}

TColor ParseColor(const Value& v) {
    // An integer is taken as the colour value itself; an identifier must match one of the names in
    // ColorNames, without case.
    if (v.kind == Value::Kind::Integer) return static_cast<TColor>(v.integer);
    if (v.kind == Value::Kind::Ident)
        for (const auto& [name, c] : ColorNames())
            if (SameText(name, v.text)) return c;
    PropertyError(v, "a colour expected");
}

// The picture is looked up by name among the embedded resources; a missing resource, or bytes that
// LoadFromBytes refuses with EInvalidGraphic, becomes an EReadError at the value.
void LoadPicture(const Value& v, TPicture& into) {
    const std::string& name = AsString(v);
    auto data = FindResource(name);
    if (!data) PropertyError(v, "no embedded picture named '" + name + "'");
    try {
        into.LoadFromBytes(*data);
    } catch (const EInvalidGraphic& e) {
        PropertyError(v, "picture '" + name + "': " + e.what());
    }
}

}  // namespace ui
