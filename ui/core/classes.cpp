/*
 * Implements the object base: class identity checked by walking the TClassInfo parent chain,
 * components that register with their owner when built and unregister when destroyed, and string
 * lists that call OnChange after each edit. Free runs the virtual BeforeDestruction before delete,
 * so a component frees its owned components, newest first, while its own dynamic type is still
 * whole. The file also holds the case-insensitive comparison and the identifier check that SetName
 * relies on.
 */
#include "ui/core/classes.h"

#include <algorithm>
#include <cctype>

namespace ui {

// Walks from the object's own class up through the parent links and compares exact names, case
// included, so a TStrings matches "TStrings", "TPersistent" and "TObject" but not "tstrings".
bool TObject::InheritsFrom(std::string_view name) const {
    for (const TClassInfo* c = ClassInfo(); c; c = c->parent)
        if (name == c->name) return true;
    return false;
}

// The object must have been created with new, since it deletes itself after BeforeDestruction has
// run.
void TObject::Free() {
    BeforeDestruction();
    delete this;
}

// Folds ASCII case one character at a time; casting to unsigned char keeps tolower defined for
// bytes above 127, and strings of different lengths never match.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

static bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// The first character must be an ASCII letter or underscore and later ones may also be digits, so
// "Button1" passes while "1Button" and "" fail.
bool IsValidIdent(std::string_view text) {
    if (text.empty() || !IsIdentStart(text[0])) return false;
    return std::all_of(text.begin() + 1, text.end(), [](char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); });
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->InsertComponent(this);
}

TComponent::~TComponent() {
    // Normally already empty (BeforeDestruction); a plain delete still must not leak.
    while (!components_.empty()) components_.back()->Free();
    // Each child's Free ends in that child's destructor, which calls RemoveComponent here and
    // shrinks components_, so the loop above ends.
    if (owner_) owner_->RemoveComponent(this);
}

// Destroying is set before any child is freed, so children and ComponentRemoved handlers can see
// that the owner is going.
void TComponent::BeforeDestruction() {
    state_ |= static_cast<uint8_t>(TComponentStateFlag::Destroying);
    // Owned components go in reverse order of creation, while this object is still whole.
    while (!components_.empty()) components_.back()->Free();
}

// Runs from the child's destructor, so ComponentRemoved may use c only as an address to forget,
// not as a live object.
void TComponent::RemoveComponent(TComponent* c) {
    components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
    ComponentRemoved(c);
}

// An empty name is always allowed and is never checked for duplicates. The owner's lookup ignores
// case but skips this component itself, so renaming "Edit1" to "EDIT1" succeeds.
void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    if (!name.empty() && !IsValidIdent(name)) throw EComponentError("'" + name + "' is not a valid component name");
    if (!name.empty() && owner_) {
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this) throw EComponentError("A component named " + name + " already exists");
    }
    name_ = name;
}

// An empty name finds nothing, so unnamed components are never returned; otherwise the first match
// in creation order wins.
TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->Name(), name)) return c;
    return nullptr;
}

void TComponent::SetLoading(bool on) {
    if (on)
        state_ |= static_cast<uint8_t>(TComponentStateFlag::Loading);
    else
        state_ &= static_cast<uint8_t>(~static_cast<uint8_t>(TComponentStateFlag::Loading));
}

// at throws std::out_of_range before OnChange fires; a negative index converts to a huge size_t
// and throws as well.
void TStrings::Put(int i, const std::string& s) {
    lines_.at(static_cast<size_t>(i)) = s;
    Changed();
}

void TStrings::Add(const std::string& s) {
    lines_.push_back(s);
    Changed();
}

void TStrings::Clear() {
    lines_.clear();
    Changed();
}

void TStrings::Assign(const TStrings& other) { SetLines(other.lines_); }

void TStrings::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    Changed();
}

// Every line, the last one included, ends with CR LF: {"a","b"} gives "a\r\nb\r\n" and an empty
// list gives "".
std::string TStrings::Text() const {
    std::string text;
    for (const auto& l : lines_) text += l + "\r\n";
    return text;
}

// Accepts CR LF, a lone CR or a lone LF, and a final terminator adds no empty line: "a\r\nb\r\n"
// gives {"a","b"} and "a\n\nb" gives {"a","","b"}. OnChange fires once, through SetLines.
void TStrings::SetText(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // A CR directly followed by LF counts as one break of two characters; any other CR or LF
        // counts as one.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    SetLines(std::move(lines));
}

}  // namespace ui
