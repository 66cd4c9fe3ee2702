// The keys a form's window hands the core: those the focused widget left, and Tab and Shift+Tab, whose
// order is the model's.
#include <QKeyEvent>

#include "ui/ws/qt6/qtwindows.h"

namespace ui::qt {

// Tab order is the model's, both ways.
bool FormWindow::focusNextPrevChild(bool next) {
    SharedContext().events->KeyPressed(form_, KeyCode(next ? Key::Tab : Key::BackTab));
    return true;
}

namespace {
// The core's number for a key that the focused widget left, or 0 for one the core does not act on:
// letters only with Alt, as access keys.
int CoreKey(const QKeyEvent& e) {
    int key = 0;
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: key = KeyCode(Key::Enter); break;
        case Qt::Key_Escape: key = KeyCode(Key::Escape); break;
        case Qt::Key_Space: key = KeyCode(Key::Space); break;
        case Qt::Key_Tab: key = KeyCode(Key::Tab); break;
        case Qt::Key_Backtab: key = KeyCode(Key::BackTab); break;
        case Qt::Key_Left: key = KeyCode(Key::Left); break;
        case Qt::Key_Right: key = KeyCode(Key::Right); break;
        case Qt::Key_Up: key = KeyCode(Key::Up); break;
        case Qt::Key_Down: key = KeyCode(Key::Down); break;
        default:
            if (e.key() < Qt::Key_A || e.key() > Qt::Key_Z || !(e.modifiers() & Qt::AltModifier)) return 0;
            key = 'A' + (e.key() - Qt::Key_A);
    }
    if (e.modifiers() & Qt::ControlModifier) key |= kKeyCtrl;
    if (e.modifiers() & Qt::AltModifier) key |= kKeyAlt;
    return key;
}
}  // namespace

void FormWindow::keyPressEvent(QKeyEvent* e) {
    if (const int key = CoreKey(*e))
        SharedContext().events->KeyPressed(form_, key);
    else
        QWidget::keyPressEvent(e);
}

}  // namespace ui::qt
