/*
 * Renders a ClassRegistry as plain text for description writers. It writes a section for the root
 * window's class, then one for each creatable class, each listing its published properties one
 * line apiece.
 */
#include "ui/stream/vocabulary.h"

namespace ui {

namespace {
// Writes a heading line, then one line per published property: two spaces, the name, a colon, the
// kind, the allowed values in parentheses if non-empty, and the meaning after an em dash if
// non-empty.
std::string ClassSection(const ClassRegistry& registry, const TClassInfo& info, const std::string& heading) {
    std::string text = heading + "\n";
    for (const PublishedProperty& p : registry.Published(&info)) {
        const ValueType& type = p.property->type;
        text += "  " + p.property->name + ": " + type.kind;
        if (!type.allowed.empty()) text += " (" + type.allowed + ")";
        if (!p.meaning->empty()) text += " \u2014 " + *p.meaning;
        text += "\n";
    }
    return text;
}
}  // namespace

std::string Vocabulary(const ClassRegistry& registry, const TClassInfo& root) {
    std::string text = ClassSection(
        registry, root,
        std::string(root.name) + ", the window the description describes (object MainForm: " + root.name + ")");
    for (const ClassEntry* entry : registry.CreatableClasses())
        text += "\n" + ClassSection(registry, *entry->info, entry->info->name);
    return text;
}

}  // namespace ui
