// Which model classes a widgetset shows as controls of the window system's own, and how it makes the
// handle of each. Every widgetset fills one with its factories; a control whose class has none, nor any of
// its base classes, is painted by the model instead.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "ui/core/controls.h"

namespace ui {

// `Parent`: what the widgetset makes a child window in (a widget, a window handle).
template <class Parent> class NativeControlRegistry {
public:
    template <class T> using Factory = std::function<std::unique_ptr<WindowHandle>(T& control, Parent parent)>;

    // `make` makes the handles of T and of the classes derived from it that have no factory of their own.
    template <class T> void Add(Factory<T> make) {
        factories_[T::StaticClass()->name] = [make = std::move(make)](TWinControl& control, Parent parent) {
            return make(static_cast<T&>(control), parent);
        };
    }
    // The common case: a handle class constructed from the control and the parent.
    template <class T, class Handle> void Add() {
        Add<T>([](T& control, Parent parent) { return std::make_unique<Handle>(control, parent); });
    }

    // A handle made by the factory of the nearest class along `control`'s class chain, as the layer names
    // classes; nullptr when no class there has one.
    std::unique_ptr<WindowHandle> Create(TWinControl& control, Parent parent) const {
        for (const TClassInfo* c = control.ClassInfo(); c; c = c->parent)
            if (auto it = factories_.find(c->name); it != factories_.end()) return it->second(control, parent);
        return nullptr;
    }

private:
    std::map<std::string, Factory<TWinControl>, std::less<>> factories_;
};

}  // namespace ui
