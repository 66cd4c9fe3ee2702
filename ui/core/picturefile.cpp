#include "ui/core/picturefile.h"

#include <filesystem>
#include <system_error>

#include "ui/core/forms.h"
#include "ui/core/picture.h"
#include "ui/core/widgetset.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

PictureService& Service() {
    PictureService* service = Application()->WS().Pictures();
    if (!service) throw Exception("Pictures cannot be saved or printed on this desktop.");
    return *service;
}

fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// A file name made of a window's caption: the characters no file system takes become spaces.
std::string FileNameOf(const std::string& caption, const char* extension) {
    std::string name;
    for (const char ch : caption) name += std::string_view("\\/:*?\"<>|").find(ch) == std::string_view::npos ? ch : ' ';
    return (name.empty() ? std::string("Picture") : name) + extension;
}

// Writes through a temporary name beside the file, so that a failure leaves neither a half-written file
// under the chosen name nor the temporary one.
void WriteWhole(PictureService& service, const TBitmap& picture, const PictureFileChoice& choice) {
    const fs::path target = PathOf(choice.path);
    fs::path partial = target;
    partial += ".partial";
    const std::string partialUtf8(reinterpret_cast<const char*>(partial.u8string().c_str()));
    std::error_code ignored;
    try {
        service.WriteFile(picture, partialUtf8, choice.format);
    } catch (const std::exception& e) {
        fs::remove(partial, ignored);
        throw Exception("The picture could not be saved as \"" + choice.path + "\": " + e.what());
    }
    std::error_code renamed;
    fs::rename(partial, target, renamed);
    if (renamed) {
        fs::remove(partial, ignored);
        throw Exception("The picture could not be saved as \"" + choice.path + "\": " + renamed.message());
    }
}

}  // namespace

bool PicturesAvailable() { return Application()->WS().Pictures() != nullptr; }

void SavePicture(const std::vector<TWinControl*>& parts, const std::string& name) {
    if (parts.empty()) return;
    PictureService& service = Service();
    TForm* owner = Application()->MessageBoxOwner();
    std::optional<PictureFileChoice> choice;
    Application()->RunModal([&] { choice = service.ChooseFile(owner, FileNameOf(name, ".png")); });
    if (!choice) return;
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
