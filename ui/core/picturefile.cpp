/*
 * Saves and prints a picture composed of the program's windows, going through the widgetset's
 * PictureService for its dialogs, encoders and printers. SavePicture asks for a file inside a
 * modal loop, picks the scale from the choice, composes once and writes through a temporary file.
 * PrintPicture instead hands the service a callback that composes at whatever scale the printer
 * needs.
 */
#include "ui/core/picturefile.h"

#include <algorithm>

#include "ui/core/forms.h"
#include "ui/core/picture.h"
#include "ui/core/renamefile.h"
#include "ui/core/widgetset.h"

namespace ui {
namespace {

// Throws when the widgetset supplies no service; PicturesAvailable asks the same question without
// throwing.
PictureService& Service() {
    PictureService* service = Application()->WS().Pictures();
    if (!service) throw Exception("Pictures cannot be saved or printed on this desktop.");
    return *service;
}

// A file name made of a window's caption: the characters no file system takes become spaces.
std::string FileNameOf(const std::string& caption, const char* extension) {
    std::string name;
    // Example: the caption "Sales: Q1/Q2" gives "Sales  Q1 Q2.png"; an empty caption gives
    // "Picture.png".
    for (const char ch : caption) name += std::string_view("\\/:*?\"<>|").find(ch) == std::string_view::npos ? ch : ' ';
    return (name.empty() ? std::string("Picture") : name) + extension;
}

// Writes through a temporary name beside the file, so that a failure leaves neither a half-written file
// under the chosen name nor the temporary one.
void WriteWhole(PictureService& service, const TBitmap& picture, const PictureFileChoice& choice) {
    const std::string partial = choice.path + ".partial";
    try {
        service.WriteFile(picture, partial, choice.format);
        // The rename is inside the try, so a failed rename also removes the temporary file and is
        // reported with the path.
        RenameOver(partial, choice.path);
    } catch (const std::exception& e) {
        RemoveFile(partial);
        throw Exception("The picture could not be saved as \"" + choice.path + "\": " + e.what());
    }
}

}  // namespace

bool PicturesAvailable() { return Application()->WS().Pictures() != nullptr; }

// A 1200 dpi printer is composed for at 600; a 300 dpi one at 300.
double PrintDotsPerInch(double printerDotsPerInch) { return std::min(printerDotsPerInch, 600.0); }

TRect PlaceOnPage(TPoint size, TPoint page) {
    if (size.x > page.x || size.y > page.y) {
        // Example: a 3000×2000 picture on a 2400×3200 page shrinks by min(0.8, 1.6) = 0.8 to
        // 2400×1600 and is placed at (0, 800). The max with 1 keeps a thin picture at least one
        // dot wide.
        const double shrink = std::min(static_cast<double>(page.x) / size.x, static_cast<double>(page.y) / size.y);
        size = {std::max(1, static_cast<int>(size.x * shrink)), std::max(1, static_cast<int>(size.y * shrink))};
    }
    return Bounds((page.x - size.x) / 2, (page.y - size.y) / 2, size.x, size.y);
}

void SavePicture(const std::vector<TWinControl*>& parts, const std::string& name) {
    if (parts.empty()) return;
    PictureService& service = Service();
    TForm* owner = Application()->MessageBoxOwner();
    std::optional<PictureFileChoice> choice;
    Application()->RunModal([&] { choice = service.ChooseFile(owner, FileNameOf(name, ".png")); });
    if (!choice) return;
    // A PDF is composed at 300 / 96 = 3.125 device pixels a unit; otherwise the first part's form
    // sets the screen scale.
    const double scale = choice->format == PictureFormat::Pdf ? kPdfDotsPerInch / 96
                         : choice->doubleSize                 ? 2.0
                                                              : service.ScreenScale(*parts.front()->GetParentForm());
    WriteWhole(service, ComposePicture(parts, scale), *choice);
}

void PrintPicture(const std::vector<TWinControl*>& parts, const std::string& name) {
    if (parts.empty()) return;
    PictureService& service = Service();
    TForm* owner = Application()->MessageBoxOwner();
    Application()->RunModal(
            [&] { service.Print(owner, name, [&parts](double scale) { return ComposePicture(parts, scale); }); });
}

}  // namespace ui
