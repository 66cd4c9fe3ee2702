// A form's menu bar: built from the core's description of it, rebuilt when it changes, opened by its
// access keys.
#include <QMenu>
#include <QTimer>

#include "ui/ws/qt6/qtwindows.h"

namespace ui::qt {

int FormWindow::MenuHeight() const {
    if (!menuBar_->isVisibleTo(this)) return 0;
    return isVisible() ? menuBar_->height() : menuBar_->sizeHint().height();
}

void FormWindow::QueueMenuRebuild() {
    // A hidden window's menus are not in use: built at once, so that it appears with them.
    if (!isVisible()) return RebuildMenu();
    // Never rebuild from inside a menu's own signal: the menu would be deleted under it.
    if (menuRebuildQueued_) return;
    menuRebuildQueued_ = true;
    QPointer<FormWindow> self(this);
    QTimer::singleShot(0, [self] {
        if (self) self->RebuildMenu();
    });
}

void FormWindow::RebuildMenu() {
    menuRebuildQueued_ = false;
    menuBar_->clear();
    for (QMenu* old : menus_) old->deleteLater();
    menus_.clear();
    const MenuBarDescription bar = form_.MenuBar();
    for (const MenuBarEntry& group : bar) {
        QMenu* m = menuBar_->addMenu(ToQString(group.caption));
        menus_.push_back(m);
        m->setEnabled(group.enabled);
        for (const MenuBarEntry& entry : group.entries) {
            // The menu draws what follows a tab as the shortcut, right-aligned; the core takes the key itself.
            QAction* a = m->addAction(ToQString(MenuEntryText(entry)));
            a->setEnabled(entry.enabled);
            a->setCheckable(entry.checked);
            a->setChecked(entry.checked);
            QPointer<FormWindow> self(this);
            QObject::connect(a, &QAction::triggered, [self, item = entry.item] {
                if (self) SharedContext().events->MenuItemChosen(*item);
            });
        }
    }
    menuBar_->setVisible(!bar.empty());
    ReportGeometry();
}

void FormWindow::OpenMenu(int index) {
    if (index < 0 || index >= static_cast<int>(menus_.size())) return;
    raise();
    activateWindow();
    QMenu* menu = menus_[static_cast<size_t>(index)];
    menuBar_->setActiveAction(menu->menuAction());
    // As when opened by its access key in this window: the first entry chosen, for the arrows to go on from.
    for (QAction* a : menu->actions())
        if (a->isEnabled() && !a->isSeparator()) {
            menu->setActiveAction(a);
            break;
        }
}

}  // namespace ui::qt
