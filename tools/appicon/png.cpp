/*
 * Encodes an Image as a PNG in memory. libpng writes through Append into a local vector, one row
 * at a time from the top, and any libpng error jumps back to the setjmp point, which frees both
 * structures and throws.
 */
#include "tools/appicon/png.h"

#include <png.h>

#include <stdexcept>

namespace appicon {

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports its errors (already printed) by jumping back here.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("could not encode a PNG");
    }
    // Append receives &out as its I/O pointer. A vector needs no flush, so no flush callback is
    // given.
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, image.size, image.size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Each row is size * 4 bytes; the size_t cast keeps the row offset from overflowing int.
    for (int y = 0; y < image.size; ++y) png_write_row(png, &image.rgba[static_cast<size_t>(y) * image.size * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace appicon
