// The keys a form's window hands the core: those the focused widget left, Tab and Shift+Tab, whose order
// is the model's, and the keys a menu entry's shortcut may take, before the focused widget has them.
#include "ui/ws/qt6/qtkeyboard.h"

#include <QApplication>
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

// The core's number for a letter, a digit or a function key with its modifiers, or 0 for another key.
int KeyWithModifiers(const QKeyEvent& e) {
    int key = 0;
    if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        key = 'A' + (e.key() - Qt::Key_A);
    else if (e.key() >= Qt::Key_0 && e.key() <= Qt::Key_9)
        key = '0' + (e.key() - Qt::Key_0);
    else if (e.key() >= Qt::Key_F1 && e.key() <= Qt::Key_F12)
        key = 0x70 + (e.key() - Qt::Key_F1);
    else
        return 0;
    if (e.modifiers() & Qt::ShiftModifier) key |= kKeyShift;
    if (e.modifiers() & Qt::ControlModifier) key |= kKeyCtrl;
    if (e.modifiers() & Qt::AltModifier) key |= kKeyAlt;
    return key;
}

// Sees a key press at each widget it passes on its way from the focused widget out to the window, so it
// offers the key at the first of them only: the window's focused widget, or the window when none is.
class KeyOffer : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !object->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(object);
        auto* window = dynamic_cast<FormWindow*>(widget->window());
        if (!window || !SharedContext().events) return false;
        if (widget != (window->focusWidget() ? window->focusWidget() : window)) return false;
        const int key = KeyWithModifiers(*static_cast<QKeyEvent*>(event));
        if (!OfferedBeforeNativeControls(key) || !SharedContext().events->KeyPressed(window->Form(), key)) return false;
        event->accept();
        return true;
    }
};
}  // namespace

std::unique_ptr<QObject> OfferKeysBeforeWidgets(QApplication& app) {
    auto offer = std::make_unique<KeyOffer>();
    app.installEventFilter(offer.get());
    return offer;
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    if (const int key = CoreKey(*e))
        SharedContext().events->KeyPressed(form_, key);
    else
        QWidget::keyPressEvent(e);
}

}  // namespace ui::qt
