// Reads a description into a root component: components are created in description order with the
// root as owner, properties are applied as read, and references and handlers are resolved at the end.
// Any mistake is an EReadError naming the line; the components created so far are destroyed again.
#pragma once

#include <string_view>
#include <vector>

#include "ui/stream/registry.h"

namespace ui {

void ReadDescription(TComponent& root, std::string_view text, const ClassRegistry& registry);

// Reads a description as ReadDescription does, for the build's check, and returns every mistake found,
// in text order. Reading goes on after a mistake where that is sound: a refused property or value, a
// duplicate name, a component that cannot stand where it stands, a class that is not known (the inside
// of that object is then read but not checked, and references to it are no mistake of their own), a
// reference or handler that does not resolve. A mistake of syntax ends the check. It is also stricter
// than reading: a root window that publishes fields must publish one for every component, since its code
// is written against the whole description and a field left out would go unnoticed until run time. The
// components made are destroyed again; the root keeps the properties it was given.
std::vector<EReadError> CheckDescription(TComponent& root, std::string_view text, const ClassRegistry& registry);

// The registry a program's descriptions are read with; each unit adds its classes explicitly.
ClassRegistry& Classes();

}  // namespace ui
