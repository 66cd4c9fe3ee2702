// Feeds arbitrary text to the description reader as the main window's description: a mistake must
// come back as EReadError with nothing left behind, never as a crash or another failure.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "products/usbserial/template.h"
#include "ui/core/resources.h"
#include "ui/stream/lexer.h"
#include "ui/ws/headless/headless.h"

namespace {

// An 8 x 8 JPEG to stand in for the photograph, which is the picture target's to fuzz: decoding the
// photograph for every input here took nine tenths of the time (350 inputs a second instead of 3 400).
std::vector<uint8_t> SmallJpeg() {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(8 * 3, 128);
    JSAMPROW rows[] = {row.data()};
    while (cinfo.next_scanline < cinfo.image_height) jpeg_write_scanlines(&cinfo, rows, 1);
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    jpeg_destroy_compress(&cinfo);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ui::TApplication* app = [] {
        auto* a = new ui::TApplication(std::make_unique<ui::headless::HeadlessWidgetSet>());
        RegisterTemplate();
        static const std::vector<uint8_t> photograph = SmallJpeg();
        ui::RegisterResource("board.jpg", photograph);
        return a;
    }();
    try {
        auto* form = new TMainForm(app, std::string_view(reinterpret_cast<const char*>(data), size));
        form->Free();
    } catch (const ui::EReadError&) {
    }
    return 0;
}
