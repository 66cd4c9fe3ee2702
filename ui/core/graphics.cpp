/*
 * Resolves colours, and implements the 32-bit bitmap with its lazily made canvas and cached smooth
 * stretch, the canvas drawing calls, block copies and picture loading. A TCanvas draws into a
 * TPixels view through an origin and a device clip, turning model units into device pixels with
 * ScaleRect. TBitmap hands out such views, and every writable row access drops its smoothed cache,
 * so the next Draw rebuilds it. TPicture owns one graphic and forwards that graphic's OnChange to
 * its own. Text goes through a single global TextService set by SetTextService; until one is set,
 * TextRect draws nothing.
 */
#include "ui/core/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/core/jpeg.h"

namespace ui {

TColor ColorToRGB(TColor c) {
    // Without the top bit the colour is plain and only its top byte is dropped, so clNone
    // (0x1FFFFFFF) comes out as 0xFFFFFF.
    if (!(c & 0x80000000)) return c & 0xFFFFFF;
    // A system colour is chosen by its low byte, and any byte not listed falls back to the
    // button-face grey.
    switch (c & 0xFF) {
        case 5: return clWhite;              // window background
        case 8: return clBlack;              // window text
        case 15: return RGB(240, 240, 240);  // button face
        default: return RGB(240, 240, 240);
    }
}

// This pointer is not owned, so the caller must keep the service alive while canvases draw text.
static TextService* g_textService = nullptr;
void SetTextService(TextService* service) { g_textService = service; }
TextService* GetTextService() { return g_textService; }

TBitmap::TBitmap() = default;
TBitmap::TBitmap(int width, int height) { SetSize(width, height); }
TBitmap::TBitmap(TBitmap&& other) noexcept
        : width_(other.width_), height_(other.height_), pixels_(std::move(other.pixels_)), scale_(other.scale_) {
    // The moved-from bitmap's canvas and cache pointed at the buffer that now belongs to this one,
    // so both are dropped and the bitmap is left 0 x 0.
    other.width_ = other.height_ = 0;
    other.canvas_.reset();
    other.smoothed_.reset();
}
TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = std::move(other.pixels_);
    scale_ = other.scale_;
    // This bitmap's old canvas viewed the pixels it just released; Canvas() makes a new one when
    // next asked.
    canvas_.reset();
    smoothed_.reset();
    other.width_ = other.height_ = 0;
    other.canvas_.reset();
    other.smoothed_.reset();
    return *this;
}
TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    // Negative sizes become zero. The top-left overlap is kept and new pixels are zero: going from
    // 4x3 to 2x5 copies 2 pixels in each of rows 0 to 2 and leaves rows 3 and 4 zero.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    std::vector<uint32_t> fresh(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < std::min(height, height_); ++y)
        std::memcpy(fresh.data() + static_cast<size_t>(y) * static_cast<size_t>(width), ScanLine(y),
                    sizeof(uint32_t) * static_cast<size_t>(std::min(width, width_)));
    pixels_ = std::move(fresh);
    width_ = width;
    height_ = height;
    // The canvas's view holds the old pointer, size and stride, so it must be remade.
    canvas_.reset();
    smoothed_.reset();
    Changed();
}

void TBitmap::SetScale(double scale) {
    if (scale == scale_) return;
    // Only the canvas is dropped, because its scale is fixed when it is created.
    scale_ = scale;
    canvas_.reset();
}

TColor TBitmap::TransparentColor() const {
    if (width_ == 0 || height_ == 0) return clNone;
    return ColorOfPixel(Pixel(0, height_ - 1));
}

TCanvas& TBitmap::Canvas() {
    smoothed_.reset();  // drawing on it changes the pixels
    // The canvas spans the whole bitmap at origin 0,0. The reference stays valid until SetSize,
    // SetScale, Assign or a move replaces it.
    if (!canvas_) canvas_ = std::make_unique<TCanvas>(View(), TPoint{0, 0}, TRect{0, 0, width_, height_}, scale_);
    return *canvas_;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) const {
    const TRect device = canvas.ToDevice(rect);
    const bool stretched = device.Width() != width_ || device.Height() != height_;
    // Nearest-pixel drawing is used for an unscaled canvas, a transparent bitmap, an unchanged
    // size, or an empty source or target.
    if (canvas.Scale() == 1.0 || Transparent() || !stretched || device.Empty() || width_ == 0 || height_ == 0) {
        canvas.DrawBitmap(rect, *this, Transparent(), PixelOf(TransparentColor()));
        return;
    }
    // The cache is rebuilt only when the device size changes; any write through ScanLine, View or
    // Canvas has already dropped it.
    if (!smoothed_ || smoothed_->Width() != device.Width() || smoothed_->Height() != device.Height())
        smoothed_ = std::make_unique<TBitmap>(SmoothStretch(*this, device.Width(), device.Height()));
    canvas.DrawBitmap(rect, *smoothed_, false, 0);
}

TBitmap SmoothStretch(const TBitmap& source, int width, int height) {
    TBitmap out(width, height);
    const int sw = source.Width(), sh = source.Height();
    // Pixel centres map onto pixel centres; the edges repeat.
    auto sample = [](int at, int to, int from, int& first, int& second, int& weight) {
        // For example, stretching 2 pixels to 4: at=1 gives 1.5*2/4-0.5=0.25, so first 0, second 1
        // and weight 64 of 256. At=3 gives 1.25, which clamps to 1, so both samples are pixel 1.
        const double position = std::clamp((at + 0.5) * from / to - 0.5, 0.0, from - 1.0);
        first = static_cast<int>(position);
        second = std::min(first + 1, from - 1);
        weight = static_cast<int>((position - first) * 256 + 0.5);
    };
    for (int y = 0; y < height; ++y) {
        int y0, y1, wy;
        sample(y, height, sh, y0, y1, wy);
        const uint32_t *top = source.ScanLine(y0), *bottom = source.ScanLine(y1);
        uint32_t* row = out.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            int x0, x1, wx;
            sample(x, width, sw, x0, x1, wx);
            uint32_t pixel = 0;
            // All four bytes are interpolated separately, the fourth one included.
            for (int shift = 0; shift < 32; shift += 8) {
                auto c = [shift](uint32_t p) { return static_cast<int>((p >> shift) & 0xFF); };
                const int upper = c(top[x0]) * (256 - wx) + c(top[x1]) * wx;
                const int lower = c(bottom[x0]) * (256 - wx) + c(bottom[x1]) * wx;
                // The upper and lower sums each carry 8 fraction bits, so the total has 16. Adding
                // half before the shift rounds, and the largest total, 255*65536, fits in an int.
                const int value = (upper * (256 - wy) + lower * wy + (1 << 15)) >> 16;
                pixel |= static_cast<uint32_t>(value) << shift;
            }
            row[x] = pixel;
        }
    }
    return out;
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(*this);
    return copy;
}

void TBitmap::Assign(const TBitmap& other) {
    width_ = other.width_;
    height_ = other.height_;
    // The pixels are copied, but OnChange is not. SetTransparent may itself call Changed, so
    // listeners can be notified twice.
    pixels_ = other.pixels_;
    scale_ = other.scale_;
    canvas_.reset();
    smoothed_.reset();
    SetTransparent(other.Transparent());
    Changed();
}

TRect ScaleRect(const TRect& r, double scale) {
    if (scale == 1.0) return r;
    // Rounding each edge rather than the width keeps adjacent rectangles touching. At scale 1.5,
    // units [1,3) become pixels [2,5).
    auto at = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    return {at(r.left), at(r.top), at(r.right), at(r.bottom)};
}

TRect CoverUnits(const TRect& device, double scale) {
    if (scale == 1.0) return device;
    // Flooring the near edges and ceiling the far ones covers partial units: pixels [2,5) at scale
    // 1.5 give units [1,4).
    auto down = [scale](int v) { return static_cast<int>(std::floor(v / scale)); };
    auto up = [scale](int v) { return static_cast<int>(std::ceil(v / scale)); };
    return {down(device.left), down(device.top), up(device.right), up(device.bottom)};
}

TRect TCanvas::ToDevice(const TRect& r) const { return ScaleRect(r, scale_).Offset(origin_.x, origin_.y); }

// The clip is stored with the origin included, so the origin comes off before dividing by the
// scale.
TRect TCanvas::ClipRect() const { return CoverUnits(clip_.Offset(-origin_.x, -origin_.y), scale_); }

void TCanvas::FillRect(const TRect& r) {
    // Both the clip and the target's bounds limit the fill. The brush colour is resolved to pixel
    // order on every call.
    TRect area = ToDevice(r).Intersect(clip_).Intersect(target_.Rect());
    uint32_t px = PixelOf(ColorToRGB(BrushColor));
    for (int y = area.top; y < area.bottom; ++y)
        std::fill(target_.ScanLine(y) + area.left, target_.ScanLine(y) + area.right, px);
}

void TCanvas::FrameRect(const TRect& r) {
    if (r.Empty()) return;
    // Each strip is scaled on its own. The sides sit between the top and bottom rows, so corners
    // are not filled twice, and a one-unit-high rectangle gets no sides.
    FillRect({r.left, r.top, r.right, r.top + 1});
    FillRect({r.left, r.bottom - 1, r.right, r.bottom});
    FillRect({r.left, r.top + 1, r.left + 1, r.bottom - 1});
    FillRect({r.right - 1, r.top + 1, r.right, r.bottom - 1});
}

void TCanvas::DrawFocusRect(const TRect& r) {
    const TRect outline = ToDevice(r);
    const TRect area = outline.Intersect(clip_).Intersect(target_.Rect());
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = target_.ScanLine(y);
        const bool edgeRow = y == outline.top || y == outline.bottom - 1;
        for (int x = area.left; x < area.right; ++x) {
            const bool edge = edgeRow || x == outline.left || x == outline.right - 1;
            // The parity uses device coordinates, so the dotted pattern does not depend on the
            // origin. XOR on the low three bytes means drawing it twice restores the picture.
            if (edge && (x + y) % 2 == 0) row[x] ^= 0x00FFFFFFu;
        }
    }
}

void TCanvas::DrawBitmap(const TRect& destRect, const TBitmap& src, bool skipColor, uint32_t skipPixel) {
    // In the pixels' coordinates from here on.
    const TRect dest = ToDevice(destRect).Offset(-origin_.x, -origin_.y);
    if (dest.Empty() || src.Width() <= 0 || src.Height() <= 0) return;
    TRect area = dest.Offset(origin_.x, origin_.y).Intersect(clip_).Intersect(target_.Rect());
    const int64_t dw = dest.Width(), dh = dest.Height();
    const bool oneToOne = dw == src.Width() && dh == src.Height();
    // The fourth byte plays no part in the skip test.
    skipPixel &= 0xFFFFFF;
    for (int y = area.top; y < area.bottom; ++y) {
        int64_t sy = y - (dest.top + origin_.y);
        // Nearest row in 64-bit arithmetic: with a destination 4 high and a source 2 high, rows 0
        // and 1 read source row 0 and rows 2 and 3 read row 1.
        if (!oneToOne) sy = sy * src.Height() / dh;
        const uint32_t* srow = src.ScanLine(static_cast<int>(sy));
        uint32_t* drow = target_.ScanLine(y);
        if (oneToOne && !skipColor) {
            const int sx = area.left - (dest.left + origin_.x);
            // memmove, so copying within the same pixels still works when the regions overlap.
            std::memmove(drow + area.left, srow + sx, sizeof(uint32_t) * static_cast<size_t>(area.Width()));
            continue;
        }
        for (int x = area.left; x < area.right; ++x) {
            int64_t sx = x - (dest.left + origin_.x);
            if (!oneToOne) sx = sx * src.Width() / dw;
            uint32_t px = srow[sx];
            if (skipColor && (px & 0xFFFFFF) == skipPixel) continue;
            drow[x] = px;
        }
    }
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& src, const TRect& srcRect) {
    // The same size at the same scale is a direct block copy; BitBlt ignores the raster operation.
    if (dest.Width() == srcRect.Width() && dest.Height() == srcRect.Height() && scale_ == src.scale_) {
        BitBlt(*this, dest.left, dest.top, dest.Width(), dest.Height(), src, srcRect.left, srcRect.top, SRCCOPY);
        return;
    }
    // Stretch through a temporary copy of the source rectangle's pixels.
    const TRect from = src.ToDevice(srcRect);
    TBitmap tmp(from.Width(), from.Height());
    TCanvas whole(tmp.View(), {0, 0}, {0, 0, from.Width(), from.Height()});
    // The source's pixels are viewed again at scale 1, so the block's position is given in device
    // pixels relative to the origin. The copy is then stretched into dest by nearest pixel.
    BitBlt(whole, 0, 0, from.Width(), from.Height(), TCanvas(src.target_, src.origin_, src.clip_),
           from.left - src.origin_.x, from.top - src.origin_.y, SRCCOPY);
    DrawBitmap(dest, tmp, false, 0);
}

void TCanvas::TextRect(const TRect& r, const std::string& text, unsigned flags) {
    if (TextService* ts = GetTextService()) ts->DrawText(*this, r, text, Font, flags);
}

void BitBlt(TCanvas& dest, int x, int y, int width, int height, const TCanvas& src, int sx, int sy, unsigned) {
    const TPixels& dt = dest.Target();
    const TPixels& st = src.Target();
    // Pixel for pixel: on canvases of one scale, the block's pixels on both.
    const TRect to = dest.ToDevice(Bounds(x, y, width, height));
    const TPoint d0{to.left, to.top};
    const TRect from = src.ToDevice(Bounds(sx, sy, width, height));
    const TPoint s0{from.left, from.top};
    TRect area = to.Intersect(dest.DeviceClip());
    area = area.Intersect(dt.Rect());
    // Restrict to the part whose source lies inside the source pixels.
    area = area.Intersect(st.Rect().Offset(d0.x - s0.x, d0.y - s0.y));
    if (area.Empty()) return;
    for (int row = area.top; row < area.bottom; ++row) {
        const uint32_t* s = st.ScanLine(row - d0.y + s0.y) + (area.left - d0.x + s0.x);
        std::memmove(dt.ScanLine(row) + area.left, s, sizeof(uint32_t) * static_cast<size_t>(area.Width()));
    }
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> g) {
    graphic_ = std::move(g);
    // The callback captures this picture, which owns the graphic that holds it.
    if (graphic_) graphic_->OnChange = [this] { Changed(); };
    // Listeners are told about the change even when the graphic is cleared to null.
    Changed();
}

// Clone runs before SetGraphic replaces the graphic, so assigning a picture to itself leaves an
// equal copy.
void TPicture::Assign(const TPicture& other) { SetGraphic(other.graphic_ ? other.graphic_->Clone() : nullptr); }

void TPicture::LoadFromBytes(std::span<const uint8_t> data) {
    // The bytes are checked for the JPEG start marker, then for the BMP signature. Each graphic is
    // fully loaded before SetGraphic, so if loading throws, the current graphic stays in place.
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->LoadFromBytes(data);
        SetGraphic(std::move(jpeg));
    } else if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') {
        auto bmp = std::make_unique<TBitmap>();
        bmp->LoadFromBmp(data);
        SetGraphic(std::move(bmp));
    } else {
        throw EInvalidGraphic("Unknown picture format: neither JPEG nor BMP data");
    }
}

}  // namespace ui
