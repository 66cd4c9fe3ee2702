/*
 * Shows a message box described by the platform's MB_ flags and answers it with the platform's ID
 * codes. The constructor maps the icon, buttons, default and escape buttons, then shows the box
 * centred on the primary screen. The finished signal turns the clicked button back into an ID,
 * which Answer returns; before that it returns 0.
 */
#include "ui/ws/qt6/qtmessagebox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "ui/core/types.h"

namespace ui::qt {

namespace {

struct ButtonKind {
    int id;
    QMessageBox::StandardButton qt;
};
// Pairs each ID answer with the Qt button that stands for it; KindOf searches it in order.
const std::vector<ButtonKind> kButtons = {{IDOK, QMessageBox::Ok},         {IDCANCEL, QMessageBox::Cancel},
                                          {IDABORT, QMessageBox::Abort},   {IDRETRY, QMessageBox::Retry},
                                          {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
                                          {IDNO, QMessageBox::No}};

const ButtonKind& KindOf(int id) {
    for (const ButtonKind& k : kButtons)
        if (k.id == id) return k;
    // An ID missing from the table falls back to the first entry, Ok.
    return kButtons.front();
}

// The box is not modal to Qt: the core keeps the program's windows from taking input meanwhile,
// and its message loop runs on while the user reads the box.
class QtModalBox : public ModalBox {
public:
    QtModalBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags)
            : box_(new QMessageBox(owner ? owner->window() : nullptr)) {
        box_->setWindowModality(Qt::NonModal);
        box_->setWindowTitle(QString::fromStdString(caption));
        box_->setText(QString::fromStdString(text));
        switch (flags & MB_ICONMASK) {
            case MB_ICONHAND: box_->setIcon(QMessageBox::Critical); break;
            case MB_ICONQUESTION: box_->setIcon(QMessageBox::Question); break;
            case MB_ICONEXCLAMATION: box_->setIcon(QMessageBox::Warning); break;
            case MB_ICONASTERISK: box_->setIcon(QMessageBox::Information); break;
            default: break;
        }
        const std::vector<int>& ids = MessageBoxButtons(flags);
        // The caption comes from the core and replaces Qt's own label for that standard button.
        for (int id : ids) box_->addButton(KindOf(id).qt)->setText(MessageBoxButtonCaption(id));
        box_->setDefaultButton(KindOf(DefaultAnswer(flags)).qt);
        if (const int escape = EscapeAnswer(flags)) box_->setEscapeButton(KindOf(escape).qt);
        if (flags & MB_TOPMOST) box_->setWindowFlag(Qt::WindowStaysOnTopHint);
        const int dismissed = DismissAnswer(flags);
        // Without a clicked button (closed by the title bar, say) the answer stays the dismissal
        // one; a click on a button in the table replaces it with that button's ID.
        QObject::connect(box_, &QMessageBox::finished, [this, dismissed] {
            answer_ = dismissed;
            for (const ButtonKind& k : kButtons)
                if (box_->clickedButton() && box_->clickedButton() == box_->button(k.qt)) answer_ = k.id;
        });
        // Kept above the active window, yet placed in the middle of the screen as the platform's boxes are.
        box_->adjustSize();
        // The box's top-left goes half its size back from the screen's centre: a 400x150 box on a
        // 1920x1080 screen whose centre is (959,539) lands at (759,464).
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        box_->move(screen.center() - QPoint(box_->width() / 2, box_->height() / 2));
        box_->show();
        box_->raise();
        box_->activateWindow();
    }
    // Through the QPointer, so if the box was already destroyed with its parent window the pointer
    // is null and the delete does nothing.
    ~QtModalBox() override { delete box_.data(); }
    int Answer() const override { return answer_; }

private:
    QPointer<QMessageBox> box_;
    int answer_ = 0;
};

}  // namespace

std::unique_ptr<ModalBox> ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                                         unsigned flags) {
    return std::make_unique<QtModalBox>(owner, text, caption, flags);
}

}  // namespace ui::qt
