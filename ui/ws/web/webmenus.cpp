// A form's menu bar as an ARIA menu bar of buttons, each opening its drop-down of entries; built from
// the core's description of it and built again when that changes.
#include "ui/core/shortcut.h"
#include "ui/ws/web/webcontext.h"
#include "ui/ws/web/webwindows.h"

namespace ui::web {

void FormHandle::MenuChanged() {
    BuildMenu();
    // The frame follows the menu bar appearing or going.
    if (form_.Visible() || !placed_.Empty()) Put(placed_);
}

void FormHandle::CloseMenus() {
    for (Element d : dropDowns_) ShowElement(d, false);
}

void FormHandle::BuildMenu() {
    // Built anew from inside a click on one of its entries too: the action that runs is a copy.
    for (int a : menuActions_) ForgetAction(a);
    menuActions_.clear();
    dropDowns_.clear();
    firstEntries_.clear();
    EmptyElement(menuBar_);
    const MenuBarDescription bar = form_.MenuBar();
    for (size_t g = 0; g < bar.size(); ++g) {
        const MenuBarEntry& group = bar[g];
        // The drop-down stands under its button, in a box of both that flows along the bar.
        const Element box = CreateElement("div", menuBar_, "menubox");
        SetElementStyle(box, "position", "relative");
        const Element button = CreateElement("button", box, "menugroup");
        SetElementStyle(button, "position", "static");
        SetElementCaption(button, group.caption);
        SetElementAttribute(button, "role", "menuitem");
        SetElementAttribute(button, "aria-haspopup", "true");
        SetElementDisabled(button, !group.enabled);
        const Element dropDown = CreateElement("div", box, "dropdown");
        SetElementAttribute(dropDown, "role", "menu");
        ShowElement(dropDown, false);
        dropDowns_.push_back(dropDown);
        firstEntries_.push_back(kDesktop);
        const int open = RegisterAction([this, g] { OpenMenu(static_cast<int>(g)); });
        menuActions_.push_back(open);
        SetElementAttribute(button, "data-action", std::to_string(open));
        for (const MenuBarEntry& entry : group.entries) {
            const Element item = CreateElement("button", dropDown, "menuentry");
            SetElementStyle(item, "position", "static");
            SetElementCaption(item, entry.caption);  // the check mark before it drawn by the style sheet
            if (!entry.shortCut.empty()) {
                // Shown at the right; assistive technology reads the key from aria-keyshortcuts instead.
                const Element key = CreateElement("span", item, "shortcut");
                SetElementStyle(key, "position", "static");
                SetElementText(key, entry.shortCut);
                SetElementAttribute(key, "aria-hidden", "true");
                SetElementAttribute(item, "aria-keyshortcuts", ShortCutAriaText(entry.item->ShortCut()));
            }
            SetElementAttribute(item, "role", entry.checked ? "menuitemcheckbox" : "menuitem");
            if (entry.checked) SetElementAttribute(item, "aria-checked", "true");
            SetElementDisabled(item, !entry.enabled);
            if (entry.enabled && firstEntries_.back() == kDesktop) firstEntries_.back() = item;
            TMenuItem* chosen = entry.item;
            const int choose = RegisterAction([this, chosen] {
                CloseMenus();
                Shared().events->MenuItemChosen(*chosen);
            });
            menuActions_.push_back(choose);
            SetElementAttribute(item, "data-action", std::to_string(choose));
        }
    }
}

void FormHandle::OpenMenu(int index) {
    if (index < 0 || index >= static_cast<int>(dropDowns_.size())) return;
    CloseMenus();
    Raise();
    ActivateWindow(&form_);
    ShowElement(dropDowns_[static_cast<size_t>(index)], true);
    // As when opened by its access key: the first entry chosen, for the arrows to go on from; after the
    // core has taken the activation, which gives the window's own control the focus.
    const Element first = firstEntries_[static_cast<size_t>(index)];
    if (first != kDesktop) Tell(form_, [first] { FocusElement(first); });
}

}  // namespace ui::web
