#include "ui/ws/qt6/qtwidgetset.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <limits>
#include <map>

#include "ui/ws/qt6/qtaccessible.h"
#include "ui/ws/qt6/qtdisplay.h"
#include "ui/ws/qt6/qtframe.h"
#include "ui/ws/qt6/qtkeyboard.h"
#include "ui/ws/qt6/qtmessagebox.h"
#include "ui/ws/qt6/qtnative.h"
#include "ui/ws/qt6/qtpictures.h"
#include "ui/ws/qt6/qtscreens.h"
#include "ui/ws/qt6/qttext.h"
#include "ui/ws/qt6/qtwindows.h"

namespace ui::qt {

Context& SharedContext() {
    static Context context;
    return context;
}

namespace {
// The frames the window manager has drawn so far, by border style.
std::map<TBorderStyle, FrameMetrics>& LearnedFrames() {
    static std::map<TBorderStyle, FrameMetrics> frames;
    return frames;
}
}  // namespace

FrameMetrics EstimatedFrame(const TForm& form) {
    const TBorderStyle style = form.BorderStyle();
    if (style == bsNone) return {};
    auto it = LearnedFrames().find(style);
    if (it != LearnedFrames().end()) return it->second;
    // The first window of a style: the window manager says what it would draw, or the usual frame is assumed.
    QWidget probe(nullptr, WindowFlagsFor(form));
    const FrameMetrics frame = AskFrameExtents(probe).value_or(FrameMetrics{1, 20, 1, 5});
    LearnedFrames()[style] = frame;
    return frame;
}

void RememberFrame(TBorderStyle style, const FrameMetrics& frame) { LearnedFrames()[style] = frame; }

TForm* FormAt(QPoint global) {
    if (QWidget* w = QApplication::topLevelAt(global))
        if (auto* fw = dynamic_cast<FormWindow*>(w)) return &fw->Form();
    // Over a window frame: the frame belongs to its window.
    for (TForm* f : Application()->Screen().StackingOrder())
        if (f->BoundsRect().Contains(ToPoint(global))) return f;
    return nullptr;
}

void ReportCursor(QPoint global) {
    TApplication* app = Application();
    if (!app) return;
    SharedContext().events->MouseMove(ToPoint(global), FormAt(global));
    // Over a frame or outside our windows no widget reports moves, so keep looking while the core
    // still has a control under the mouse.
    static QTimer* poll = nullptr;
    if (!poll) {
        poll = new QTimer(qApp);
        poll->setInterval(40);
        QObject::connect(poll, &QTimer::timeout, [] {
            const QPoint p = QCursor::pos();
            QWidget* w = QApplication::widgetAt(p);
            if (!Application() || !Application()->MouseControl() || (w && dynamic_cast<PaintedWidget*>(w))) {
                poll->stop();
                return;
            }
            SharedContext().events->MouseMove(ToPoint(p), FormAt(p));
        });
    }
    if (app->MouseControl() && !dynamic_cast<PaintedWidget*>(QApplication::widgetAt(global))) poll->start();
}

namespace {

constexpr const char* kTahoma = "/usr/share/wine/fonts/tahoma.ttf";

// The window manager handles a click after the program has seen it; ask until the window is active.
void InsistOnActivation(QPointer<QWidget> w, int tries) {
    QTimer::singleShot(tries == 5 ? 0 : 100, [w, tries] {
        if (!w || !w->isVisible() || w->isActiveWindow() || tries == 0) return;
        w->activateWindow();
        InsistOnActivation(w, tries - 1);
    });
}

// Sees every mouse move over any of our widgets (painted or native), and the user's focus changes.
class InputFilter : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseMove: {
                const QPoint g = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                if (g != last_) {
                    last_ = g;
                    SharedContext().events->MouseMove(ToPoint(g), FormAt(g));
                }
                break;
            }
            case QEvent::MouseButtonRelease:
                if (QWidget* w = SharedContext().activateAfterClick) {
                    SharedContext().activateAfterClick = nullptr;
                    InsistOnActivation(w, 5);
                }
                break;
            case QEvent::Enter:
            case QEvent::Leave:
                // Qt tells a widget it was left before the next one that it was entered: look once settled.
                if (object->isWidgetType()) QTimer::singleShot(0, [] { ReportCursor(QCursor::pos()); });
                break;
            default: break;
        }
        return false;
    }

private:
    QPoint last_{-1, -1};
};

// Before the first window: Qt names the windows' class after the application and gives each the
// application's icon.
void ShowIdentity(const DesktopIdentity& identity) {
    if (!identity.applicationId.empty()) {
        QCoreApplication::setApplicationName(ToQString(identity.applicationId));
        QGuiApplication::setDesktopFileName(ToQString(identity.applicationId));
    }
    QIcon icon;
    for (std::span<const uint8_t> png : identity.iconPngs) {
        QPixmap picture;
        picture.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG");
        icon.addPixmap(picture);
    }
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

// The native controls take the model's system colours, whatever palette the desktop has (a dark one
// included), so they match the panels and windows the model paints itself.
void UseModelPalette() {
    QPalette palette = QApplication::style()->standardPalette();
    const QColor face = ToQColor(clBtnFace), window = ToQColor(clWindow), text = ToQColor(clWindowText);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::Base, window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Text, text);
    }
    QApplication::setPalette(palette);
}

class QtWidgetSet : public WidgetSet {
public:
    QtWidgetSet(int& argc, char** argv, const DesktopIdentity& identity) {
        ChooseX11Display();
        app_ = std::make_unique<QApplication>(argc, argv);
        ShowIdentity(identity);
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        UseModelPalette();
        // Debian's free Tahoma lives outside the font path; its bold face draws no heavier than the regular
        // one, so bold is made from the regular face. Other families fall back to the closest sans.
        if (QFile::exists(kTahoma)) QFontDatabase::addApplicationFont(kTahoma);
        QFont font("Tahoma");
        font.setPixelSize(11);
        QApplication::setFont(font);
        QApplication::setQuitOnLastWindowClosed(false);
        app_->installEventFilter(&filter_);
        keyOffer_ = OfferKeysBeforeWidgets(*app_);
        RegisterNativeControls(natives_);
        InstallAccessibility();
        QObject::connect(app_.get(), &QApplication::focusChanged, [](QWidget*, QWidget* now) {
            if (TWinControl* c = ControlOf(now); c && SharedContext().events)
                SharedContext().events->ControlFocused(*c);
        });
        clock_.start();
        // The core's wake-ups come from Qt's event dispatch, so Qt's own nested loops (a native dialog's
        // exec, a drag) run the core's timers and posted messages as the program's loop does.
        wake_ = std::make_unique<QTimer>();
        wake_->setSingleShot(true);
        QObject::connect(wake_.get(), &QTimer::timeout, [] {
            if (SharedContext().events) SharedContext().events->DispatchDue();
        });
    }
    ~QtWidgetSet() override {
        SharedContext().events = nullptr;
        wake_.reset();
    }

    void Attach(WidgetSetEvents* events) override {
        WidgetSet::Attach(events);
        SharedContext().events = events;
        FollowWorkAreas(*app_);
    }

    std::unique_ptr<WindowHandle> CreateHandle(TWinControl& control) override {
        if (auto* form = As<TForm>(&control)) return std::make_unique<FormHandle>(*form);
        QWidget* parent = ClientWidgetOf(control.Parent());
        if (auto native = natives_.Create(control, parent)) {
            ShowAccessibleName(*static_cast<WidgetHandle*>(native.get())->ClientWidget(), control);
            return native;
        }
        return std::make_unique<PaintedHandle>(control, parent);
    }
    TPoint CursorPos() override { return ToPoint(QCursor::pos()); }
    TPoint ScreenSize() override {
        const QRect r = QGuiApplication::primaryScreen()->geometry();
        return {r.width(), r.height()};
    }
    FrameMetrics DefaultFrame(const TForm& form) override {
        FrameMetrics f = EstimatedFrame(form);
        if (form.HasMenuBar()) f.top += 20;
        return f;
    }
    std::unique_ptr<ModalBox> ShowMessageBox(TForm* owner, const std::string& text, const std::string& caption,
                                             unsigned flags) override {
        return qt::ShowMessageBox(ClientWidgetOf(owner), text, caption, flags);
    }
    Monitor MonitorOf(const TRect& r) override { return MonitorShowing(r); }
    TextService* Text() override { return &text_; }
    PictureService* Pictures() override { return &pictures_; }
    void AccessibleChanged(const TControl& control) override { AnnounceAccessibleChange(control); }
    int64_t NowMs() override { return clock_.elapsed(); }
    void ProcessEvents() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    bool PaintPending() override { return FormWindow::AnyAwaitsPaint(); }
    // The wake timer (WakeAt) ends the wait when the core's next timer is due.
    void WaitForEvents(int64_t /*wakeAtMs*/) override {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
    void WakeAt(int64_t atMs) override {
        if (atMs < 0) {
            wake_->stop();
            return;
        }
        const int64_t delay = atMs - NowMs();
        if (delay > 0) {
            wake_->start(static_cast<int>(std::min<int64_t>(delay, std::numeric_limits<int>::max())));
            return;
        }
        if (wakePosted_) return;
        wakePosted_ = true;
        QMetaObject::invokeMethod(
            app_.get(),
            [this] {
                wakePosted_ = false;
                if (SharedContext().events) SharedContext().events->DispatchDue();
            },
            Qt::QueuedConnection);
    }

private:
    std::unique_ptr<QApplication> app_;
    QElapsedTimer clock_;
    std::unique_ptr<QTimer> wake_;  // when the core's next timer is due
    bool wakePosted_ = false;       // a queued wake-up is on its way: one is enough
    QtTextService text_;
    QtPictures pictures_;
    InputFilter filter_;
    std::unique_ptr<QObject> keyOffer_;
    NativeControlRegistry<QWidget*> natives_;
};

}  // namespace
}  // namespace ui::qt

namespace ui {

std::unique_ptr<WidgetSet> CreateQtWidgetSet(int& argc, char** argv, const DesktopIdentity& identity) {
    return std::make_unique<qt::QtWidgetSet>(argc, argv, identity);
}

}  // namespace ui
