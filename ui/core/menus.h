// Menus: the main menu's top-level groups and their entries, and pop-up menus.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/classes.h"

namespace ui {

class TMenu;

class TMenuItem : public TComponent {
    UI_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    // Read back exactly as set; the menu never adds or removes accelerator marks.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    // The key that chooses the entry from the window showing the menu, as shortcut.h encodes it; 0 for none.
    int ShortCut() const { return shortCut_; }
    void SetShortCut(int shortCut);
    TNotifyEvent OnClick;
    virtual void Click();

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* ParentItem() const { return parent_; }
    void Add(TMenuItem* item) { Insert(Count(), item); }
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);

private:
    friend class TMenu;
    void Changed();

    std::string caption_;
    bool checked_ = false, enabled_ = true, visible_ = true;
    int shortCut_ = 0;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;  // set on the root item only
};

class TMenu : public TComponent {
    UI_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    // The invisible root whose sub-items are the top-level entries.
    TMenuItem* Items() const { return root_.get(); }
    // Told about every change of structure, caption, check mark or state.
    std::function<void()> OnChange;

private:
    std::unique_ptr<TMenuItem> root_;
};

class TMainMenu : public TMenu {
    UI_CLASS(TMainMenu, TMenu)
public:
    using TMenu::TMenu;
};

// The menu a control names as its PopupMenu. The desktops report the left button only, so nothing opens one yet.
class TPopupMenu : public TMenu {
    UI_CLASS(TPopupMenu, TMenu)
public:
    using TMenu::TMenu;
};

}  // namespace ui
