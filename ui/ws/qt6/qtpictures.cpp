/*
 * Implements the picture service on Qt. ScreenScale reads the device pixel ratio of a form's
 * window. ChooseFile runs a save dialog whose three filters choose PNG, double-size PNG or PDF.
 * WriteFile wraps the model bitmap as a QImage without copying it and writes it with a density
 * derived from the bitmap's scale. Print asks the caller to compose a bitmap for the printer's
 * resolution and draws it where PlaceOnPage puts it, reporting failures as Exception with Qt's or
 * the printer's text.
 */
#include "ui/ws/qt6/qtpictures.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "ui/core/forms.h"
#include "ui/ws/qt6/qtwindows.h"

namespace ui::qt {
namespace {

// The dialog reports the chosen filter as this exact text, and equality with it decides the
// format, so the three strings must stay distinct; only the wording of the second one sets
// doubleSize.
const QString kPngFilter = "PNG picture (*.png)";
const QString kDoublePngFilter = "PNG picture, twice the size (*.png)";
const QString kPdfFilter = "PDF document (*.pdf)";

// Null when there is no form or it has no client widget yet, and the dialogs then open without a
// parent.
QWidget* WindowOf(TForm* form) {
    QWidget* client = form ? ClientWidgetOf(form) : nullptr;
    return client ? client->window() : nullptr;
}

// The bitmap's pixels as Qt reads them, without a copy: the bitmap outlives the image.
QImage ImageOf(const TBitmap& picture) {
    // The stride given is width × 4 bytes, so the image reads rows of exactly that length from
    // ScanLine(0) onward.
    return QImage(reinterpret_cast<const uchar*>(picture.ScanLine(0)), picture.Width(), picture.Height(),
                  static_cast<qsizetype>(picture.Width()) * 4, QImage::Format_RGB32);
}

// Scale 1 gives 96 dpi, and a bitmap at scale 2 gives 192.
double DotsPerInch(const TBitmap& picture) { return picture.Scale() * 96; }

void WritePng(const QImage& image, double dotsPerInch, QFile& file) {
    // A local copy carries the density, and the caller's image is left as it was.
    QImage withDensity = image;
    // 96 dpi / 0.0254 = 3779.5, which rounds to 3780 dots per metre.
    const int dotsPerMetre = static_cast<int>(dotsPerInch / 0.0254 + 0.5);
    withDensity.setDotsPerMeterX(dotsPerMetre);
    withDensity.setDotsPerMeterY(dotsPerMetre);
    QImageWriter writer(&file, "png");
    // The file's own error text is preferred when the device recorded one, and the writer's text
    // is used otherwise.
    if (!writer.write(withDensity))
        throw Exception((file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString()).toStdString());
}

// One page the picture's own size at its resolution.
void WritePdf(const QImage& image, double dotsPerInch, QFile& file) {
    QPdfWriter pdf(&file);
    pdf.setResolution(static_cast<int>(dotsPerInch + 0.5));
    pdf.setPageMargins(QMarginsF());
    // The page in inches is pixels over dpi, so an 800×600 picture at 96 dpi makes an 8.33×6.25
    // inch page with no margins, which the image drawn at 0,0 fills.
    pdf.setPageSize(QPageSize(QSizeF(image.width() / dotsPerInch, image.height() / dotsPerInch), QPageSize::Inch));
    QPainter painter;
    if (!painter.begin(&pdf)) throw Exception(file.errorString().toStdString());
    painter.drawImage(0, 0, image);
    painter.end();
}

}  // namespace

double QtPictures::ScreenScale(const TForm& form) {
    const QWidget* window = WindowOf(const_cast<TForm*>(&form));
    // Without a window, the application-wide ratio is used instead.
    return window ? window->devicePixelRatioF() : qGuiApp->devicePixelRatio();
}

std::optional<PictureFileChoice> QtPictures::ChooseFile(TForm* owner, const std::string& suggestedName) {
    QFileDialog dialog(WindowOf(owner), "Save Picture");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({kPngFilter, kDoublePngFilter, kPdfFilter});
    dialog.setDefaultSuffix("png");
    // Switching filters changes the suffix that is appended to a name typed without one.
    QObject::connect(&dialog, &QFileDialog::filterSelected, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == kPdfFilter ? "pdf" : "png");
    });
    // The user's pictures folder where there is one, else the home folder, as the desktop's programs start.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    dialog.setDirectory(QDir(pictures).exists() ? pictures : QDir::homePath());
    dialog.selectFile(QString::fromStdString(suggestedName));
    // A cancel, or no selected file, yields no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    PictureFileChoice choice;
    const QString path = dialog.selectedFiles().front();
    choice.path = path.toStdString();
    const QString filter = dialog.selectedNameFilter();
    // A name ending in .pdf picks PDF even under a PNG filter, and PDF always clears doubleSize.
    const bool pdf = filter == kPdfFilter || path.endsWith(".pdf", Qt::CaseInsensitive);
    choice.format = pdf ? PictureFormat::Pdf : PictureFormat::Png;
    choice.doubleSize = !pdf && filter == kDoublePngFilter;
    return choice;
}

void QtPictures::WriteFile(const TBitmap& picture, const std::string& path, PictureFormat format) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw Exception(file.errorString().toStdString());
    const QImage image = ImageOf(picture);
    if (format == PictureFormat::Pdf)
        WritePdf(image, DotsPerInch(picture), file);
    else
        WritePng(image, DotsPerInch(picture), file);
    // What the system could not write (a full disk) shows when the file is flushed.
    if (!file.flush() || file.error() != QFileDevice::NoError) throw Exception(file.errorString().toStdString());
    // Closing is reached only after a successful flush.
    file.close();
}

void QtPictures::Print(TForm* owner, const std::string& jobName, const std::function<TBitmap(double)>& compose) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(jobName));
    QPrintDialog dialog(&printer, WindowOf(owner));
    dialog.setWindowTitle("Print");
    // A cancelled dialog prints nothing and raises nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    const double dotsPerInch = PrintDotsPerInch(printer.resolution());
    // compose receives the print resolution over 96, so a resolution of 300 asks for a picture
    // 3.125 times the screen size.
    const TBitmap picture = compose(dotsPerInch / 96);
    // Orientation is set before painter.begin, while the page can still change.
    printer.setPageOrientation(picture.Width() > picture.Height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // When printing to a file, the file name identifies the job in the error messages.
    const QString printerName = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception("The printer \"" + printerName.toStdString() + "\" refused the job: it could not be started.");
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // This converts picture pixels to printer dots. A 150 dpi picture on a 300 dpi printer gives
    // 2, so 1000 pixels become 2000 dots.
    const double toPrinter = printer.resolution() / dotsPerInch;
    const TRect target = PlaceOnPage(
        {static_cast<int>(picture.Width() * toPrinter + 0.5), static_cast<int>(picture.Height() * toPrinter + 0.5)},
        {page.width(), page.height()});
    // Smooth scaling applies when the target size differs from the bitmap's.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(target.left, target.top, target.Width(), target.Height()), ImageOf(picture));
    if (!painter.end())
        throw Exception("The printer \"" + printerName.toStdString() + "\" refused the job: it could not be finished.");
}

}  // namespace ui::qt
