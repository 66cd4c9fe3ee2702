/*
 * Backs the simulated desktop's picture services with plain files and memory. WriteFile stores
 * every picture as binary PPM, whatever format the caller chose, and ReadPictureFile parses
 * exactly that layout back. The file dialog and printer only consult the public fields a test sets
 * beforehand.
 */
#include "ui/ws/headless/headlesspictures.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace ui::headless {

std::optional<PictureFileChoice> HeadlessPictures::ChooseFile(TForm*, const std::string& suggestedName) {
    if (!answerFileDialog) return std::nullopt;
    return answerFileDialog(suggestedName);
}

void HeadlessPictures::WriteFile(const TBitmap& picture, const std::string& path, PictureFormat) {
    std::string bytes = "P6\n" + std::to_string(picture.Width()) + " " + std::to_string(picture.Height()) + "\n255\n";
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const uint32_t px = picture.Pixel(x, y);
            // Each 0xRRGGBB pixel becomes three bytes, red first, with the char casts keeping the
            // low eight bits; 0x00FF8000 writes FF, 80, 00.
            bytes += {static_cast<char>(px >> 16), static_cast<char>(px >> 8), static_cast<char>(px)};
        }
    std::ofstream file(path, std::ios::binary);
    if (!file) throw Exception("the folder cannot be written to");
    const bool fits = diskSpace < 0 || static_cast<long long>(bytes.size()) <= diskSpace;
    // When the file does not fit, only the first diskSpace bytes reach disk before the exception,
    // leaving a truncated file behind.
    file.write(bytes.data(), fits ? static_cast<std::streamsize>(bytes.size()) : diskSpace);
    file.close();
    if (!fits) throw Exception("No space left on device");
}

void HeadlessPictures::Print(TForm*, const std::string&, const std::function<TBitmap(double)>& compose) {
    if (!printerRefusal.empty()) throw Exception("The printer \"Headless\" refused the job: " + printerRefusal);
    // The scale handed to compose is printer dots per screen pixel at 96 per inch; at 600 that is
    // 6.25.
    printedPages.push_back(compose(printerDotsPerInch / 96));
}

TBitmap ReadPictureFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    file >> magic >> width >> height >> depth;
    // Consumes the single whitespace byte after the depth, so the pixel data starts exactly at the
    // next byte.
    file.get();
    TBitmap picture;
    if (!file || magic != "P6" || width <= 0 || height <= 0 || depth != 255) return picture;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The data must be exactly three bytes per pixel, so a 2x1 picture needs 6; anything shorter
    // or longer yields the empty bitmap.
    if (bytes.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) return picture;
    picture.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto* rgb = reinterpret_cast<const unsigned char*>(bytes.data()) + (static_cast<size_t>(y) * width + x) * 3;
            picture.ScanLine(y)[x] = (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
        }
    return picture;
}

}  // namespace ui::headless
