// The simulated desktop's file dialog, picture files and printer: scripted answers, files the tests read
// back (binary PPM, whatever the format chosen) and pages kept in memory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/picturefile.h"

namespace ui::headless {

class HeadlessPictures : public PictureService {
public:
    double ScreenScale(const TForm&) override { return screenScale; }
    std::optional<PictureFileChoice> ChooseFile(TForm* owner, const std::string& suggestedName) override;
    void WriteFile(const TBitmap& picture, const std::string& path, PictureFormat format) override;
    void Print(TForm* owner, const std::string& jobName, const std::function<TBitmap(double)>& compose) override;

    // What the user answers the file dialog with, given the name it suggests; cancels when empty.
    std::function<std::optional<PictureFileChoice>(const std::string& suggestedName)> answerFileDialog;
    double screenScale = 1;
    // The disk fills up once this many bytes of a file are written (negative: never).
    long long diskSpace = -1;
    // The printer: its resolution, and the reason it refuses every job (empty: it takes them).
    double printerDotsPerInch = 600;
    std::string printerRefusal;
    std::vector<TBitmap> printedPages;
};

// A picture file as WriteFile wrote it: the pixels back, or an empty bitmap when it is not one.
TBitmap ReadPictureFile(const std::string& path);

}  // namespace ui::headless
