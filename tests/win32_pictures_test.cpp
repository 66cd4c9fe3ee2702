// Pictures written through the system's imaging component: decoded again by the same component, a saved
// PNG holds the picture's pixels and resolution; a file that cannot be written throws the system's reason.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/core/forms.h"
#include "ui/core/picturefile.h"
#include "ui/core/utf16.h"
#include "ui/ws/win32/win32widgetset.h"

#include "ui/ws/win32/windowsapi.h"

#include <wincodec.h>

using namespace ui;

namespace {

template <class Interface> struct Releaser {
    void operator()(Interface* object) const { object->Release(); }
};
template <class Interface> using ComRef = std::unique_ptr<Interface, Releaser<Interface>>;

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
    EXPECT_HRESULT_SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                                   0, WICBitmapPaletteTypeCustom));
    UINT width = 0, height = 0;
    EXPECT_HRESULT_SUCCEEDED(frame->GetSize(&width, &height));
    Decoded decoded;
    double dpiY = 0;
    EXPECT_HRESULT_SUCCEEDED(frame->GetResolution(&decoded.dotsPerInch, &dpiY));
    decoded.pixels.SetSize(static_cast<int>(width), static_cast<int>(height));
    EXPECT_HRESULT_SUCCEEDED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                                   reinterpret_cast<BYTE*>(decoded.pixels.ScanLine(0))));
    for (UINT y = 0; y < height; ++y)
        for (UINT x = 0; x < width; ++x) decoded.pixels.ScanLine(static_cast<int>(y))[x] &= 0xFFFFFFu;
    return decoded;
}

}  // namespace

TEST(Win32Pictures, APngFileHoldsThePicturesPixelsAndResolution) {
    auto app = std::make_unique<TApplication>(CreateWin32WidgetSet());
    PictureService* pictures = app->WS().Pictures();
    ASSERT_NE(pictures, nullptr);
    // An odd width, so that the encoder's rows are padded; every channel different in every pixel.
    TBitmap picture(37, 23);
    picture.SetScale(1.5);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.ScanLine(y)[x] = static_cast<uint32_t>((x * 7) << 16 | (y * 11) << 8 | ((x + y) * 5 + 1));
    const std::string path = TempFolder() + "win32_pictures_test.png";
    pictures->WriteFile(picture, path, PictureFormat::Png);
    const Decoded decoded = Decode(path);
    DeleteFileW(Widen(path).c_str());
    EXPECT_DOUBLE_EQ(decoded.dotsPerInch, 144);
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
