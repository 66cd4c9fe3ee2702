#include "tools/appicon/ico.h"

namespace appicon {

namespace {

void Put16(std::vector<uint8_t>& d, uint32_t v) {
    d.push_back(static_cast<uint8_t>(v));
    d.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& d, uint32_t v) {
    Put16(d, v & 0xFFFF);
    Put16(d, v >> 16);
}

// BITMAPINFOHEADER with twice the height (colour rows, then the mask's), the colour rows in BGRA
// from the bottom, then the 1-bit mask (set where fully transparent), each row padded to 4 bytes.
std::vector<uint8_t> Dib(const Image& image) {
    const uint32_t n = static_cast<uint32_t>(image.size), maskStride = (n + 31) / 32 * 4;
    std::vector<uint8_t> d;
    Put32(d, 40);
    Put32(d, n);
    Put32(d, 2 * n);
    Put16(d, 1);
    Put16(d, 32);
    Put32(d, 0);  // BI_RGB
    Put32(d, n * n * 4 + maskStride * n);
    for (int i = 0; i < 4; ++i) Put32(d, 0);  // resolution and palette: unused
    for (uint32_t y = n; y-- > 0;)
        for (uint32_t x = 0; x < n; ++x) {
            const uint8_t* px = &image.rgba[(y * n + x) * 4];
            d.insert(d.end(), {px[2], px[1], px[0], px[3]});
        }
    for (uint32_t y = n; y-- > 0;) {
        std::vector<uint8_t> row(maskStride, 0);
        for (uint32_t x = 0; x < n; ++x)
            if (image.rgba[(y * n + x) * 4 + 3] == 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        d.insert(d.end(), row.begin(), row.end());
    }
    return d;
}

}  // namespace

std::vector<uint8_t> IcoFile(const std::vector<IconEntry>& entries) {
    std::vector<std::vector<uint8_t>> pictures;
    for (const IconEntry& e : entries) pictures.push_back(e.image.size >= 256 ? e.png : Dib(e.image));

    std::vector<uint8_t> d;
    Put16(d, 0);
    Put16(d, 1);  // an icon, not a cursor
    Put16(d, static_cast<uint32_t>(entries.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const uint8_t side = static_cast<uint8_t>(entries[i].image.size % 256);  // 0 stands for 256
        d.insert(d.end(), {side, side, 0, 0});                                   // no palette
        Put16(d, 1);                                                             // planes
        Put16(d, 32);                                                            // bits per pixel
        Put32(d, static_cast<uint32_t>(pictures[i].size()));
        Put32(d, offset);
        offset += static_cast<uint32_t>(pictures[i].size());
    }
    for (const std::vector<uint8_t>& p : pictures) d.insert(d.end(), p.begin(), p.end());
    return d;
}

}  // namespace appicon
