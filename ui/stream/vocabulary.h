// The vocabulary of descriptions: every class a description may use, each property it publishes with its
// type, the values allowed and what it does on screen, as plain text in a stable order.
#pragma once

#include <string>

#include "ui/stream/registry.h"

namespace ui {

// The root's class first (the window the description describes), then the classes a description can create,
// by name; under each, a line per property: `  Name: type (allowed) — meaning`.
std::string Vocabulary(const ClassRegistry& registry, const TClassInfo& root);

}  // namespace ui
