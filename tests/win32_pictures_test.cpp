// Pictures written through the system's imaging component: decoded again by the same component, a saved
// PNG holds the picture's pixels and resolution; a file that cannot be written throws the system's reason.
// Under Wine, a picture printed through the system's print dialog reaches a PostScript printer whose port
// Wine's spooler writes to a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ui/core/forms.h"
#include "ui/core/picturefile.h"
#include "ui/core/utf16.h"
#include "ui/ws/win32/win32widgetset.h"

#include "ui/ws/win32/windowsapi.h"

#include <wincodec.h>
#include <winspool.h>

using namespace ui;

namespace {

// Deleter for COM references: a ComRef calls Release once when it goes out of scope, and a null
// ComRef releases nothing, so a failed out-pointer needs no special case.
template <class Interface> struct Releaser {
    void operator()(Interface* object) const { object->Release(); }
};
template <class Interface> using ComRef = std::unique_ptr<Interface, Releaser<Interface>>;

// The folder from GetTempPathW ends in a backslash, so callers append file names directly; if the
// call fails, length is 0 and the result is empty.
std::string TempFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    return Narrow(std::wstring(folder, length));
}

// The file as the system's decoder reads it: its pixels (without alpha) and its horizontal resolution.
struct Decoded {
    TBitmap pixels;
    double dotsPerInch = 0;
};

// Each step reports a failure through EXPECT and carries on; only a missing decoder ends early,
// with an empty Decoded whose size checks then fail.
Decoded Decode(const std::string& path) {
    IWICImagingFactory* factory = nullptr;
    EXPECT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)));
    const ComRef<IWICImagingFactory> keptFactory(factory);
    IWICBitmapDecoder* decoder = nullptr;
    EXPECT_HRESULT_SUCCEEDED(factory->CreateDecoderFromFilename(Widen(path).c_str(), nullptr, GENERIC_READ,
                                                                WICDecodeMetadataCacheOnDemand, &decoder));
    if (!decoder) return {};
    const ComRef<IWICBitmapDecoder> keptDecoder(decoder);
    GUID container{};
    EXPECT_HRESULT_SUCCEEDED(decoder->GetContainerFormat(&container));
    EXPECT_TRUE(container == GUID_ContainerFormatPng);
    IWICBitmapFrameDecode* frame = nullptr;
    EXPECT_HRESULT_SUCCEEDED(decoder->GetFrame(0, &frame));
    const ComRef<IWICBitmapFrameDecode> keptFrame(frame);
    IWICFormatConverter* converter = nullptr;
    EXPECT_HRESULT_SUCCEEDED(factory->CreateFormatConverter(&converter));
    const ComRef<IWICFormatConverter> keptConverter(converter);
    // Converting to 32-bit BGR makes each pixel fill exactly one uint32_t of the bitmap's rows,
    // whatever pixel format the PNG was stored in.
    EXPECT_HRESULT_SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                                   0, WICBitmapPaletteTypeCustom));
    UINT width = 0, height = 0;
    EXPECT_HRESULT_SUCCEEDED(frame->GetSize(&width, &height));
    Decoded decoded;
    double dpiY = 0;
    // Only the horizontal resolution is kept; the vertical one is read into dpiY and dropped.
    EXPECT_HRESULT_SUCCEEDED(frame->GetResolution(&decoded.dotsPerInch, &dpiY));
    decoded.pixels.SetSize(static_cast<int>(width), static_cast<int>(height));
    // All rows are written through ScanLine(0), so this relies on the bitmap's rows lying back to
    // back with no padding; for 37 x 23 pixels the stride is 148 bytes and the buffer 3404.
    EXPECT_HRESULT_SUCCEEDED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                                   reinterpret_cast<BYTE*>(decoded.pixels.ScanLine(0))));
    // The fourth byte of a 32-bit BGR pixel is not part of the colour, so it is cleared before
    // pixels are compared.
    for (UINT y = 0; y < height; ++y)
        for (UINT x = 0; x < width; ++x) decoded.pixels.ScanLine(static_cast<int>(y))[x] &= 0xFFFFFFu;
    return decoded;
}

// Wine's ntdll exports wine_get_version and Windows' does not, so a found address means the test
// runs under Wine.
bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// A printer of Wine's PostScript driver, with A4 paper, whose port Wine's spooler writes to the Unix file
// `file`; made afresh for each test.
constexpr wchar_t kFilePrinter[] = L"Pictures test PostScript file";
constexpr wchar_t kFilePort[] = L"LPT3:";
// The test writes this description to disk as the driver's data file. Its imageable area of 559 x
// 770 points gives, at 300 dpi, the 2329 x 3208 dots from which the print test's expected
// placements follow.
constexpr char kPrinterDescription[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PICTURES.PPD"
*Manufacturer: "Test"
*Product: "(Pictures test)"
*ModelName: "Pictures test PostScript file"
*NickName: "Pictures test PostScript file"
*ShortNickName: "Pictures test PostScript file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*DefaultResolution: 300dpi
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// The Unix name of a Windows path, which Wine's spooler takes for a port that writes to a file.
std::wstring UnixName(const std::wstring& path) {
    using UnixFileName = char* (*)(const wchar_t*);
    // The function pointer is cast through void (*)() to reach the declared type; outside Wine the
    // lookup fails and the result is an empty string.
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* name = unixFileName ? unixFileName(path.c_str()) : nullptr;
    const std::wstring unix = name ? Widen(name) : std::wstring();
    // The name comes from the process heap, so it is freed there once it has been widened.
    HeapFree(GetProcessHeap(), 0, name);
    return unix;
}

// Returns false only when the spooler key cannot be made, AddPrinterW fails or the printer cannot
// be made the default; the driver's installation is not checked itself, and a failure there shows
// when the printer is added.
bool InstallFilePrinter(const std::wstring& file) {
    HKEY spooler = nullptr;
    // Wine's spooler reads a port's target from a value under this key named after the port; the
    // size passed includes the terminating null.
    if (RegCreateKeyW(HKEY_CURRENT_USER, L"Software\\Wine\\Printing\\Spooler", &spooler) != ERROR_SUCCESS) return false;
    RegSetValueExW(spooler, kFilePort, 0, REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                   static_cast<DWORD>((file.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(spooler);
    HANDLE printer = nullptr;
    // A printer left under the same name by an earlier run is removed, since AddPrinterW fails on
    // a name that already exists.
    if (OpenPrinterW(const_cast<wchar_t*>(kFilePrinter), &printer, nullptr)) {
        DeletePrinter(printer);
        ClosePrinter(printer);
    }
    const std::string description = TempFolder() + "pictures_test.ppd";
    // The temporary stream is flushed and closed at the end of this statement, before the driver
    // below reads the file.
    std::ofstream(description, std::ios::binary) << kPrinterDescription;
    std::wstring descriptionPath = Widen(description);
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<wchar_t*>(L"Wine PostScript Driver");
    driver.pDriverPath = driver.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
    // pDataFile points into descriptionPath's buffer, so that string must live until
    // AddPrinterDriverExW returns.
    driver.pDataFile = descriptionPath.data();
    AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_ALL_FILES | APD_COPY_FROM_DIRECTORY);
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<wchar_t*>(kFilePrinter);
    info.pPortName = const_cast<wchar_t*>(kFilePort);
    info.pDriverName = driver.pName;
    // WinPrint with the RAW datatype hands the driver's PostScript to the port without conversion.
    info.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
    info.pDatatype = const_cast<wchar_t*>(L"RAW");
    printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!printer) return false;
    ClosePrinter(printer);
    return SetDefaultPrinterW(kFilePrinter);
}

// Answers the print dialog with its Print button as soon as it is active.
::LRESULT CALLBACK PressPrint(int code, ::WPARAM w, ::LPARAM l) {
    // HCBT_ACTIVATE passes the window about to be activated in wParam. Any dialog activated on
    // this thread while the hook is set gets IDOK, not only the print dialog. The message is
    // posted, so the dialog handles it from its own loop once activation is done.
    if (code == HCBT_ACTIVATE) {
        wchar_t className[16] = {};
        GetClassNameW(reinterpret_cast<::HWND>(w), className, 16);
        if (std::wstring(className) == L"#32770") PostMessageW(reinterpret_cast<::HWND>(w), WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, w, l);
}

std::string ReadAll(const std::string& path) {
    // A missing file reads as an empty string, which then fails the test's "%!PS" check.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Win32Pictures, APngFileHoldsThePicturesPixelsAndResolution) {
    auto app = std::make_unique<TApplication>(CreateWin32WidgetSet());
    PictureService* pictures = app->WS().Pictures();
    ASSERT_NE(pictures, nullptr);
    // An odd width, so that the encoder's rows are padded; every channel different in every pixel.
    TBitmap picture(37, 23);
    // A scale of 1.5 is expected back as 1.5 x 96 = 144 dots per inch. PNG stores 5669 whole dots
    // per metre, which reads back as about 143.993.
    picture.SetScale(1.5);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.ScanLine(y)[x] = static_cast<uint32_t>((x * 7) << 16 | (y * 11) << 8 | ((x + y) * 5 + 1));
    const std::string path = TempFolder() + "win32_pictures_test.png";
    pictures->WriteFile(picture, path, PictureFormat::Png);
    const Decoded decoded = Decode(path);
    // The file is deleted before the assertions, so a failing ASSERT leaves nothing behind.
    DeleteFileW(Widen(path).c_str());
    // PNG keeps dots per metre, whole ones.
    EXPECT_NEAR(decoded.dotsPerInch, 144, 0.01);
    ASSERT_EQ(decoded.pixels.Width(), picture.Width());
    ASSERT_EQ(decoded.pixels.Height(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            ASSERT_EQ(decoded.pixels.Pixel(x, y), picture.Pixel(x, y)) << x << "," << y;
}

TEST(Win32Pictures, AFileThatCannotBeWrittenThrowsTheReasonAndLeavesNothing) {
    auto app = std::make_unique<TApplication>(CreateWin32WidgetSet());
    PictureService* pictures = app->WS().Pictures();
    ASSERT_NE(pictures, nullptr);
    TBitmap picture(4, 3);
    const std::string folder = TempFolder();
    const struct {
        const char* what;
        std::string path;
        PictureFormat format;
        const char* said;  // a part of the message
    } cases[] = {
        {"a folder that is not there", folder + "no such folder\\picture.png", PictureFormat::Png, ""},
        {"a PDF document", folder + "win32_pictures_test.pdf", PictureFormat::Pdf, "PDF"},
    };
    // Each case must throw an Exception; if WriteFile returns instead, ADD_FAILURE records it and
    // the loop still checks below that no file was left at the path.
    for (const auto& c : cases) {
        try {
            pictures->WriteFile(picture, c.path, c.format);
            ADD_FAILURE() << c.what << ": written";
        } catch (const Exception& e) {
            const std::string message = e.what();
            // The system's words, not its number.
            EXPECT_GT(message.size(), 10u) << c.what;
            EXPECT_EQ(message.find("error 0x"), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.said), std::string::npos) << c.what << ": " << message;
        }
        EXPECT_EQ(GetFileAttributesW(Widen(c.path).c_str()), INVALID_FILE_ATTRIBUTES) << c.what;
    }
}

// Where the page's picture stands and how large it is drawn, in the printer's dots, as Wine's PostScript
// driver writes it: "X Y translate" and "W H scale" before the image's dictionary.
struct Placed {
    int x = 0, y = 0, width = 0, height = 0;
};

Placed PlacedImage(const std::string& page) {
    // The image's dictionary is found first. The last "scale" before it and the last "translate"
    // before that are then searched backwards, and two integers are read from the start of each
    // one's line. If any of the three is absent, all four values stay zero.
    const size_t image = page.find("<<\n /ImageType 1");
    Placed placed;
    const size_t scale = page.rfind("scale", image), translate = page.rfind("translate", scale);
    if (image == std::string::npos || scale == std::string::npos || translate == std::string::npos) return placed;
    // rfind returns npos when no newline comes before, and npos + 1 wraps to 0, so a match on the
    // page's first line is read from its start.
    const size_t translateLine = page.rfind('\n', translate) + 1, scaleLine = page.rfind('\n', scale) + 1;
    std::sscanf(page.c_str() + translateLine, "%d %d", &placed.x, &placed.y);
    std::sscanf(page.c_str() + scaleLine, "%d %d", &placed.width, &placed.height);
    return placed;
}

TEST(Win32Pictures, APrintedPictureIsOnePageTurnedToLandscapeWhenWiderThanTall) {
    if (!UnderWine()) GTEST_SKIP() << "the printer is made through Wine's spooler";
    const std::string output = TempFolder() + "win32_pictures_test.ps";
    ASSERT_TRUE(InstallFilePrinter(UnixName(Widen(output)))) << GetLastError();
    auto app = std::make_unique<TApplication>(CreateWin32WidgetSet());
    auto* form = app->CreateForm<TForm>();
    form->SetBounds(40, 40, 320, 240);
    form->Show();
    app->ProcessMessages();
    // At 300 dots per inch the printer's A4 page has 2329 x 3208 dots inside its margins, 3208 x 2329 turned.
    const struct {
        const char* what;
        TPoint size;  // the picture, in the model's units
        const char* orientation;
        Placed placed;
    } cases[] = {
        {"a picture that fits: its size on screen, centred", {300, 100}, "Landscape", {1135, 1008, 937, 312}},
        {"a picture wider than the page: shrunk to its width", {1200, 300}, "Landscape", {0, 764, 3208, 802}},
        {"a picture taller than wide, upright", {100, 300}, "Portrait", {1008, 1135, 312, 937}},
    };
    for (const auto& c : cases) {
        // The output is removed before each job, so the page read below comes from this case's job
        // alone.
        DeleteFileW(Widen(output).c_str());
        double composedAt = 0;
        // The hook is set only around Print, so the print dialog is answered without a hand and
        // later dialogs are left alone.
        HHOOK hook = SetWindowsHookExW(WH_CBT, PressPrint, nullptr, GetCurrentThreadId());
        app->WS().Pictures()->Print(form, "Pictures test job", [&](double scale) {
            composedAt = scale;
            // The scale is the printer's dots per model unit. Adding 0.5 rounds to the nearest
            // dot: 300 x 3.125 = 937.5 becomes 938, within the tolerance of 1.
            TBitmap picture(static_cast<int>(c.size.x * scale + 0.5), static_cast<int>(c.size.y * scale + 0.5));
            picture.SetScale(scale);
            return picture;
        });
        UnhookWindowsHookEx(hook);
        // The picture must be composed at the printer's 300 dots per inch over the model's 96.
        EXPECT_DOUBLE_EQ(composedAt, 300.0 / 96) << c.what;
        const std::string page = ReadAll(output);
        // rfind from position 0 can only match at the start, so this checks that the file begins
        // with the PostScript header.
        EXPECT_EQ(page.rfind("%!PS", 0), 0u) << c.what << ": " << page.substr(0, 200);
        EXPECT_NE(page.find("%%Title: Pictures test job"), std::string::npos) << c.what;
        EXPECT_NE(page.find(std::string("%%Orientation: ") + c.orientation), std::string::npos) << c.what;
        EXPECT_NE(page.find("%%Pages: 1\n"), std::string::npos) << c.what;
        const Placed placed = PlacedImage(page);
        EXPECT_NEAR(placed.x, c.placed.x, 1) << c.what;
        EXPECT_NEAR(placed.y, c.placed.y, 1) << c.what;
        EXPECT_NEAR(placed.width, c.placed.width, 1) << c.what;
        EXPECT_NEAR(placed.height, c.placed.height, 1) << c.what;
    }
    DeleteFileW(Widen(output).c_str());
}
