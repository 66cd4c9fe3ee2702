// The fair baseline for start-up: a plain Qt window with what the program's main window shows at its first
// frame (a menu bar of two menus, a line of text in the title strip's font and the photograph centred),
// in the same style and fonts as the program's widgetset, maximised.
//   bare_qt_window <photograph>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class PhotoView : public QWidget {
public:
    explicit PhotoView(QImage image) : image_(std::move(image)) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage((width() - image_.width()) / 2, (height() - image_.height()) / 2, image_);
    }

private:
    QImage image_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const char* tahoma = "/usr/share/wine/fonts/tahoma.ttf";
    if (QFile::exists(tahoma)) QFontDatabase::addApplicationFont(tahoma);
    QFont font("Tahoma");
    font.setPixelSize(11);
    QApplication::setFont(font);

    QWidget window;
    window.setWindowTitle("Bare");
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(&window);
    menuBar->setNativeMenuBar(false);
    menuBar->addMenu("&File")->addAction("&Exit", &app, &QApplication::quit);
    QMenu* help = menuBar->addMenu("&Help");
    help->addAction("H&ow to use this program");
    help->addAction("&Technical Support");
    layout->setMenuBar(menuBar);
    auto* title = new QLabel("No TESSARO Card Found", &window);
    QFont titleFont("Tahoma");
    titleFont.setPixelSize(24);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignHCenter);
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    title->setPalette(palette);
    title->setAutoFillBackground(true);
    layout->addWidget(title);
    layout->addWidget(new PhotoView(QImage(argc > 1 ? argv[1] : "")), 1);
    window.showMaximized();
    return app.exec();
}
