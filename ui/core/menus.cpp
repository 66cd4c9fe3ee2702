/*
 * Keeps a tree of menu items in which each item knows its parent, and only the root, owned by its
 * TMenu, points back to the menu. Each setter that changes a value, and each insertion or removal,
 * calls Changed, which climbs to the root and calls the menu's OnChange. One handler thus hears of
 * every change anywhere in the tree.
 */
#include "ui/core/menus.h"

#include <algorithm>

namespace ui {

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Children are detached, not deleted. The item takes itself out of its parent so that the parent's
// list keeps no dangling pointer.
TMenuItem::~TMenuItem() {
    for (TMenuItem* child : items_) child->parent_ = nullptr;
    if (parent_) parent_->Remove(this);
}

void TMenuItem::SetCaption(const std::string& c) {
    if (c == caption_) return;
    caption_ = c;
    Changed();
}

void TMenuItem::SetChecked(bool on) {
    if (on == checked_) return;
    checked_ = on;
    Changed();
}

void TMenuItem::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    Changed();
}

void TMenuItem::SetVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    Changed();
}

void TMenuItem::SetShortCut(int shortCut) {
    if (shortCut == shortCut_) return;
    shortCut_ = shortCut;
    Changed();
}

void TMenuItem::Click() {
    if (OnClick.Assigned()) OnClick(this);
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    // An item is moved out of its old parent first, so it stands in one list only. The index is
    // clamped: -1 inserts at the front and anything past Count appends.
    if (item->parent_) item->parent_->Remove(item);
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
    Changed();
}

void TMenuItem::Changed() {
    const TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    // A tree whose root belongs to no menu tells no one.
    if (root->menu_ && root->menu_->OnChange) root->menu_->OnChange();
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), root_(std::make_unique<TMenuItem>(nullptr)) {
    root_->menu_ = this;
}

TMenu::~TMenu() {
    // After this, changes made while the tree is taken down reach no handler.
    root_->menu_ = nullptr;
    OnChange = nullptr;
}

}  // namespace ui
