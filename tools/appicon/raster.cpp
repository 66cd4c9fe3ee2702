#include "tools/appicon/raster.h"

namespace appicon {

namespace {

// Samples per pixel along each axis: enough for smooth edges at 16 pixels, where one pixel spans
// 16 of the drawing's units.
constexpr int kGrid = 8;

}  // namespace

Image Render(const std::vector<Shape>& shapes, int designSize, int size) {
    Image image{size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
    const double unitsPerPixel = static_cast<double>(designSize) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The shapes are opaque: a sample takes the colour of the top-most shape that contains it.
            int r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < kGrid; ++sy)
                for (int sx = 0; sx < kGrid; ++sx) {
                    const Point p{(x + (sx + 0.5) / kGrid) * unitsPerPixel, (y + (sy + 0.5) / kGrid) * unitsPerPixel};
                    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape)
                        if (Contains(*shape, p)) {
                            r += shape->colour.r;
                            g += shape->colour.g;
                            b += shape->colour.b;
                            ++covered;
                            break;
                        }
                }
            uint8_t* px = &image.rgba[(static_cast<size_t>(y) * size + x) * 4];
            if (covered == 0) continue;
            // Colour averaged over the covered samples only, rounded; alpha is the covered share.
            px[0] = static_cast<uint8_t>((r + covered / 2) / covered);
            px[1] = static_cast<uint8_t>((g + covered / 2) / covered);
            px[2] = static_cast<uint8_t>((b + covered / 2) / covered);
            px[3] = static_cast<uint8_t>((covered * 255 + kGrid * kGrid / 2) / (kGrid * kGrid));
        }
    return image;
}

}  // namespace appicon
