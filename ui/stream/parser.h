// The syntax of a description: objects with their properties and nested objects, each reported to a handler
// the moment it is read, so that a reader builds and checks in text order and a syntax check builds nothing.
// A syntax mistake, or objects nested deeper than any window, is an EReadError naming the line.
#pragma once

#include <string_view>

#include "ui/stream/lexer.h"

namespace ui {

struct Value;  // ui/stream/registry.h

class DescriptionHandler {
public:
    virtual ~DescriptionHandler() = default;
    // "object <name>: <class>" of the outermost object, then of each object inside another's body.
    virtual void Root(const Token& name, const Token& cls) = 0;
    virtual void Child(const Token& name, const Token& cls) = 0;
    // "<name> = <value>" in the body of the object opened last.
    virtual void Property(const Token& name, const Value& value) = 0;
    // The "end" of the object opened last.
    virtual void End() = 0;
};

void ParseDescription(std::string_view text, DescriptionHandler& handler);

}  // namespace ui
