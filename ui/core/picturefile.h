// Saving and printing a picture of the program's windows (picture.h). The platform's own dialogs, encoders
// and printers stand behind one interface that each widgetset supplies (PictureService); the rules -- the
// resolution, the file written whole or not at all, the errors -- are here, once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/graphics.h"

namespace ui {

class TForm;
class TWinControl;

enum class PictureFormat { Png, Pdf };

struct PictureFileChoice {
    std::string path;  // UTF-8
    PictureFormat format = PictureFormat::Png;
    // A PNG picture at twice the model's size rather than at the screen's scale.
    bool doubleSize = false;
};

class PictureService {
public:
    virtual ~PictureService() = default;
    // The scale `form` is shown at: device pixels to a unit of the model.
    virtual double ScreenScale(const TForm& form) = 0;
    // The platform's dialog for the file's name and kind, modal as the platform's dialogs are (the core's
    // timers, posted messages and paints go on beneath it); nullopt when the user cancels.
    virtual std::optional<PictureFileChoice> ChooseFile(TForm* owner, const std::string& suggestedName) = 0;
    // Writes `picture` (picture.Scale() device pixels to a unit of 96 per inch, which sets a page's size)
    // to `path`; throws Exception with the system's reason when it cannot.
    virtual void WriteFile(const TBitmap& picture, const std::string& path, PictureFormat format) = 0;
    // The platform's print dialog, then one page for the chosen printer: `compose(scale)` paints the picture
    // at the printer's resolution, which is put on the page fitted and centred, the page turned to
    // landscape when the picture is wider than tall. Returns once the job is handed to the printer or the
    // user cancelled; throws Exception naming the printer and its reason when it refuses the job.
    virtual void Print(TForm* owner, const std::string& jobName,
                       const std::function<TBitmap(double scale)>& compose) = 0;
};

// Dots per inch of a picture saved as PDF, a page to print at a printer's usual fine resolution.
constexpr double kPdfDotsPerInch = 300;

// Whether this desktop can save and print pictures at all (a browser's page cannot).
bool PicturesAvailable();
// The resolution a picture is composed at for a printer of `printerDotsPerInch`: at most 600, since finer
// shows nothing more on paper and the picture's memory grows with its square.
double PrintDotsPerInch(double printerDotsPerInch);
// Where a picture `size` printer dots large goes on a printable area `page` dots large: at its own size,
// shrunk to fit with its proportions kept only where the page is too small, and centred.
TRect PlaceOnPage(TPoint size, TPoint page);

// File ▸ Save Picture: asks for a file and writes the parts' picture (ComposePicture) there, at the screen's
// scale, twice the model's size when chosen, or kPdfDotsPerInch for a PDF. The file appears whole or not
// at all: written under a temporary name in the same folder, then renamed. A failure throws Exception
// naming the file and the reason, which the error report shows.
void SavePicture(const std::vector<TWinControl*>& parts, const std::string& name);
// File ▸ Print: the parts' picture on one page of the printer the user chooses.
void PrintPicture(const std::vector<TWinControl*>& parts, const std::string& name);

}  // namespace ui
