// Saving and printing pictures on Windows: the system's file and print dialogs (win32comdlg.h), PNG files
// through the Windows Imaging Component's encoder, and one page printed through GDI. No PDF: the file
// dialog offers PNG alone.
#pragma once

#include "ui/core/picturefile.h"

namespace ui::win32 {

// Its COM objects need the apartment the widgetset enters on the program's thread for its lifetime
// (OleApartment); without one, WriteFile throws the system's "not initialized".
class Win32Pictures : public PictureService {
public:
    double ScreenScale(const TForm& form) override;
    std::optional<PictureFileChoice> ChooseFile(TForm* owner, const std::string& suggestedName) override;
    void WriteFile(const TBitmap& picture, const std::string& path, PictureFormat format) override;
    void Print(TForm* owner, const std::string& jobName, const std::function<TBitmap(double)>& compose) override;
};

}  // namespace ui::win32
