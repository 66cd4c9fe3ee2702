/*
 * Saves a picture as a PNG file and prints it on one page, using the system's save and print
 * dialogs. ChooseFile runs the save dialog on behalf of a form, then reports the path and whether
 * the second, double-size filter was picked. WriteFile turns the bitmap into 24-bit BGR rows and
 * pushes them through a WIC factory, stream, encoder and frame, each held in a ComRef so any exit
 * releases it. Print runs the print dialog, asks the caller's compose callback for a bitmap at the
 * printer's scale, turns the page to match the bitmap's shape and draws it. Failures become an
 * Exception carrying the system's message.
 */
#include "ui/ws/win32/win32pictures.h"

#include <memory>
#include <vector>

#include "ui/core/forms.h"
#include "ui/core/systemmessage.h"
#include "ui/core/utf16.h"
#include "ui/ws/win32/win32comdlg.h"
#include "ui/ws/win32/win32messagebox.h"
#include "ui/ws/win32/win32painting.h"
#include "ui/ws/win32/win32screens.h"
#include "ui/ws/win32/win32windows.h"

#include <wincodec.h>

namespace ui::win32 {

namespace {

// The second filter is the same file at twice the model's size: its index is the choice.
constexpr wchar_t kFilters[] = L"PNG picture (*.png)\0*.png\0PNG picture, twice the size (*.png)\0*.png\0";
// nFilterIndex counts filter pairs from 1, so 2 is the second pair in kFilters; ChooseFile starts
// the dialog at 1.
constexpr DWORD kDoubleSizeFilter = 2;
// Size in wide characters of the path buffer the dialog writes into; nMaxFile gets the same value,
// which keeps the dialog inside the resized string.
constexpr DWORD kLongestPath = 32768;

// Throws instead of returning null, so callers use the dialog entry points without checking them.
const CommonDialogLibrary& Dialogs() {
    const CommonDialogLibrary* dialogs = CommonDialogs();
    if (!dialogs) throw Exception("The system's file and print dialogs (comdlg32.dll) could not be loaded.");
    return *dialogs;
}

// Deleter for ComRef: gives up the one reference the creating call handed over. unique_ptr calls
// it only for non-null pointers.
template <class Interface> struct Releaser {
    void operator()(Interface* object) const { object->Release(); }
};
template <class Interface> using ComRef = std::unique_ptr<Interface, Releaser<Interface>>;

// Failed codes become an Exception with the system's text for them; success codes such as S_FALSE
// pass through.
void Check(HRESULT result) {
    if (FAILED(result)) throw Exception(SystemMessage(static_cast<unsigned long>(result)));
}

// Runs a creating call with an out-pointer and takes ownership of the result; when the call fails,
// Check throws before the pointer is wrapped.
template <class Interface> ComRef<Interface> Made(const std::function<HRESULT(Interface**)>& make) {
    Interface* object = nullptr;
    Check(make(&object));
    return ComRef<Interface>(object);
}

// The picture's rows as 24-bit BGR, the PNG encoder's own format without alpha, so it writes no alpha.
std::vector<BYTE> BgrRows(const TBitmap& picture, UINT stride) {
    // Each row takes `stride` bytes, at least 3 per pixel; the padding past the last pixel stays
    // zero because the vector starts zeroed.
    std::vector<BYTE> rows(static_cast<size_t>(stride) * static_cast<size_t>(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y) {
        BYTE* out = rows.data() + static_cast<size_t>(y) * stride;
        const uint32_t* in = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x, out += 3) {
            // The low byte of each pixel comes first, then the next two; the top byte is dropped.
            // For 0x00FF8040 the bytes written are 0x40, 0x80, 0xFF.
            out[0] = static_cast<BYTE>(in[x]);
            out[1] = static_cast<BYTE>(in[x] >> 8);
            out[2] = static_cast<BYTE>(in[x] >> 16);
        }
    }
    return rows;
}

// What the printing system says about its last refusal; it does not always set one.
std::string PrintingReason() {
    // Read before any other call can overwrite the thread's last error; zero means the failing
    // call set no reason.
    const DWORD error = GetLastError();
    return error ? SystemMessage(error) : "the printing system gave no reason";
}

// The print dialog's results, handed back to the system on every way out.
struct PrintDialogResult {
    // Starts zeroed, so the handles stay null until the dialog fills them and the destructor frees
    // only what was handed back.
    PRINTDLGEXW dialog{};
    ~PrintDialogResult() {
        if (dialog.hDC) DeleteDC(dialog.hDC);
        if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
        if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
    }
};

std::string PrinterName(HGLOBAL devNames) {
    // DEVNAMES offsets count wide characters from the start of the block, so the block is cast to
    // wchar_t before the offset is added. A block that cannot be locked gives an empty name.
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
    if (!names) return {};
    const std::string name = Narrow(reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset);
    GlobalUnlock(devNames);
    return name;
}

// Turns the printer's page for the picture: landscape when it is wider than tall.
bool TurnPage(HDC printer, HGLOBAL devMode, bool landscape) {
    // The orientation is written into the dialog's DEVMODE and applied to the printer DC by
    // ResetDC, before any document starts; false when the block cannot be locked or the reset
    // fails.
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(devMode));
    if (!mode) return false;
    mode->dmFields |= DM_ORIENTATION;
    mode->dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const bool reset = ResetDCW(printer, mode) != nullptr;
    GlobalUnlock(devMode);
    return reset;
}

// The picture on one page of `printer`, its size on screen or shrunk to the printable area, centred.
bool PrintPage(HDC printer, const TBitmap& picture, double dotsPerInch, const std::string& jobName) {
    const std::wstring name = Widen(jobName);
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = name.c_str();
    // Zero or less means no job was started, so nothing is left to abort.
    if (StartDocW(printer, &document) <= 0) return false;
    // Screen pixels become printer dots: a picture 960 pixels wide, composed at 192 dots per inch,
    // for a 600-dpi printer is 960 × 600 / 192 = 3000 dots, rounded by adding 0.5. PlaceOnPage
    // receives that size and the printable area.
    const TRect target =
        PlaceOnPage({static_cast<int>(picture.Width() * GetDeviceCaps(printer, LOGPIXELSX) / dotsPerInch + 0.5),
                     static_cast<int>(picture.Height() * GetDeviceCaps(printer, LOGPIXELSY) / dotsPerInch + 0.5)},
                    {GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)});
    const BITMAPINFO info = BitmapInfo(picture.Width(), picture.Height());
    // The steps run in order and stop at the first failure through &&. HALFTONE stretching needs
    // the brush origin set after it, and StretchDIBits reads the top-down rows that BitmapInfo
    // describes.
    const bool printed =
        StartPage(printer) > 0 && SetStretchBltMode(printer, HALFTONE) != 0 && SetBrushOrgEx(printer, 0, 0, nullptr) &&
        StretchDIBits(printer, target.left, target.top, target.Width(), target.Height(), 0, 0, picture.Width(),
                      picture.Height(), picture.ScanLine(0), &info, DIB_RGB_COLORS, SRCCOPY) > 0 &&
        EndPage(printer) > 0 && EndDoc(printer) > 0;
    // AbortDoc may set an error of its own, so the first failure's code is saved and put back for
    // PrintingReason.
    if (!printed) {
        const DWORD error = GetLastError();
        AbortDoc(printer);
        SetLastError(error);
    }
    return printed;
}

}  // namespace

double Win32Pictures::ScreenScale(const TForm& form) { return WindowScale(WindowOf(&form)); }

std::optional<PictureFileChoice> Win32Pictures::ChooseFile(TForm* owner, const std::string& suggestedName) {
    const CommonDialogLibrary& dialogs = Dialogs();
    // The suggested name starts the buffer and the rest is zeros, so the dialog finds the end of
    // the name and has room for a full path.
    std::wstring file = Widen(suggestedName);
    file.resize(kLongestPath, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = kFilters;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kLongestPath;
    dialog.lpstrTitle = L"Save Picture";
    dialog.lpstrDefExt = L"png";
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    BOOL chosen = FALSE;
    // RunOwnedDialog supplies the window that owns the dialog; the dialog's result is captured by
    // reference.
    RunOwnedDialog(owner, [&](::HWND ownerWindow) {
        dialog.hwndOwner = ownerWindow;
        chosen = dialogs.GetSaveFileNameW(&dialog);
    });
    if (!chosen) {
        // No error: the user cancelled.
        if (const DWORD error = dialogs.CommDlgExtendedError())
            throw Exception("The file dialog could not be shown (common dialog error " + std::to_string(error) + ").");
        return std::nullopt;
    }
    PictureFileChoice choice;
    choice.path = Narrow(file.c_str());
    // nFilterIndex now holds the filter the user left selected.
    choice.doubleSize = dialog.nFilterIndex == kDoubleSizeFilter;
    return choice;
}

void Win32Pictures::WriteFile(const TBitmap& picture, const std::string& path, PictureFormat format) {
    if (format == PictureFormat::Pdf) throw Exception("PDF documents are not offered on Windows: save it as PNG.");
    // The ComRefs are released in reverse order of creation when the function ends, also when a
    // later Check throws, so the factory outlives the stream and the encoder.
    const auto factory = Made<IWICImagingFactory>([](IWICImagingFactory** made) {
        return CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(made));
    });
    const auto stream = Made<IWICStream>([&](IWICStream** made) { return factory->CreateStream(made); });
    Check(stream->InitializeFromFilename(Widen(path).c_str(), GENERIC_WRITE));
    const auto encoder = Made<IWICBitmapEncoder>(
        [&](IWICBitmapEncoder** made) { return factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, made); });
    Check(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache));
    // CreateNewFrame also hands back an options bag; keptOptions releases it, and it goes
    // unchanged to Initialize.
    IPropertyBag2* options = nullptr;
    const auto frame = Made<IWICBitmapFrameEncode>(
        [&](IWICBitmapFrameEncode** made) { return encoder->CreateNewFrame(made, &options); });
    const ComRef<IPropertyBag2> keptOptions(options);
    Check(frame->Initialize(options));
    Check(frame->SetSize(static_cast<UINT>(picture.Width()), static_cast<UINT>(picture.Height())));
    // A picture Scale() of 2 records 192 dots per inch in the file.
    const double dotsPerInch = picture.Scale() * 96;
    Check(frame->SetResolution(dotsPerInch, dotsPerInch));
    // SetPixelFormat may swap in the closest format the encoder supports, so the format is checked
    // after the call.
    WICPixelFormatGUID pixelFormat = GUID_WICPixelFormat24bppBGR;
    Check(frame->SetPixelFormat(&pixelFormat));
    if (pixelFormat != GUID_WICPixelFormat24bppBGR)
        throw Exception("The system's PNG encoder does not take 24-bit pixels.");
    // Rows are rounded up to a multiple of four bytes: 5 pixels take 15 bytes, padded to 16.
    const UINT stride = (static_cast<UINT>(picture.Width()) * 3 + 3) & ~3u;
    std::vector<BYTE> rows = BgrRows(picture, stride);
    Check(frame->WritePixels(static_cast<UINT>(picture.Height()), stride, static_cast<UINT>(rows.size()), rows.data()));
    Check(frame->Commit());
    // What the system could not write (a full disk) shows here, when the file is completed.
    Check(encoder->Commit());
}

void Win32Pictures::Print(TForm* owner, const std::string& jobName, const std::function<TBitmap(double)>& compose) {
    const CommonDialogLibrary& dialogs = Dialogs();
    // Frees the DC, DEVMODE and DEVNAMES on every way out, including the exceptions thrown below.
    PrintDialogResult result;
    PRINTDLGEXW& dialog = result.dialog;
    dialog.lStructSize = sizeof dialog;
    // PD_RETURNDC asks for the printer DC that PrintPage draws on; the NO flags leave only
    // whole-document printing.
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_NOCURRENTPAGE | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nCopies = 1;
    dialog.nStartPage = START_PAGE_GENERAL;
    HRESULT shown = E_FAIL;
    RunOwnedDialog(owner, [&](::HWND ownerWindow) {
        dialog.hwndOwner = ownerWindow;
        shown = dialogs.PrintDlgExW(&dialog);
    });
    // PrintDlgEx reports a failure through its HRESULT; a cancel succeeds with a result action
    // other than print and returns quietly.
    if (FAILED(shown))
        throw Exception("The print dialog could not be shown: " + SystemMessage(static_cast<unsigned long>(shown)));
    if (dialog.dwResultAction != PD_RESULT_PRINT) return;
    const std::string printer = PrinterName(dialog.hDevNames);
    const auto refused = [&printer](const std::string& reason) {
        return Exception("The printer \"" + printer + "\" refused the job: " + reason);
    };
    if (!dialog.hDC) throw refused(PrintingReason());
    // compose gets the printer resolution as a multiple of 96: if PrintDotsPerInch gives 600, the
    // scale is 6.25.
    const double dotsPerInch = PrintDotsPerInch(GetDeviceCaps(dialog.hDC, LOGPIXELSX));
    const TBitmap picture = compose(dotsPerInch / 96);
    // The page is turned after composing because orientation follows the picture's shape: 1200 by
    // 800 prints landscape, and a square picture prints portrait.
    if (!TurnPage(dialog.hDC, dialog.hDevMode, picture.Width() > picture.Height()) ||
        !PrintPage(dialog.hDC, picture, dotsPerInch, jobName))
        throw refused(PrintingReason());
}

}  // namespace ui::win32
