// Saving and printing pictures with Qt: its file dialog, its PNG and PDF writers, and its print support
// (CUPS) for paper.
#pragma once

#include "ui/core/picturefile.h"

namespace ui::qt {

class QtPictures : public PictureService {
public:
    double ScreenScale(const TForm& form) override;
    std::optional<PictureFileChoice> ChooseFile(TForm* owner, const std::string& suggestedName) override;
    void WriteFile(const TBitmap& picture, const std::string& path, PictureFormat format) override;
    void Print(TForm* owner, const std::string& jobName, const std::function<TBitmap(double)>& compose) override;
};

}  // namespace ui::qt
