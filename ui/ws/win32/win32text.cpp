/*
 * Turns the model's fonts into GDI fonts, and draws and measures canvas text with them. FontCache
 * makes one HFONT for each name, rounded device height and style, and deletes them all only when
 * the cache itself is destroyed. Fonts() hands out one cache for the whole process. GdiTextService
 * draws in three steps: it copies the affected canvas pixels into a DIB selected into its memory
 * DC, lets DrawTextW paint the glyphs over them, and copies them back. Measuring selects the font
 * at scale 1 into the same DC, so sizes come out in the model's units.
 */
#include "ui/ws/win32/win32text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/ws/win32/win32painting.h"

namespace ui::win32 {

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT FontCache::Get(const TFont& font, double scale) {
    // A height of 0 takes -11. The key holds the scaled, rounded height, so two scales that round
    // alike share a handle: -11 at scale 1.5 is lround(-16.5) = -17.
    const int height = static_cast<int>(std::lround((font.Height != 0 ? font.Height : -11) * scale));
    const auto key = std::make_tuple(font.Name, height, font.Style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    LOGFONTW f{};
    f.lfHeight = height;
    f.lfWeight = font.Bold() ? FW_BOLD : FW_NORMAL;
    f.lfItalic = (font.Style & static_cast<TFontStyles>(TFontStyle::Italic)) != 0;
    f.lfUnderline = (font.Style & static_cast<TFontStyles>(TFontStyle::Underline)) != 0;
    f.lfStrikeOut = (font.Style & static_cast<TFontStyles>(TFontStyle::StrikeOut)) != 0;
    // Text is Unicode whatever character set the description names.
    f.lfCharSet = DEFAULT_CHARSET;
    // The name is cut to LF_FACESIZE - 1 characters, so the zero-filled lfFaceName keeps its
    // terminator after the copy.
    const std::wstring face = Widen(font.Name).substr(0, LF_FACESIZE - 1);
    std::copy(face.begin(), face.end(), f.lfFaceName);
    HFONT handle = CreateFontIndirectW(&f);
    fonts_.emplace(key, handle);
    return handle;
}

FontCache& Fonts() {
    static FontCache fonts;
    return fonts;
}

GdiTextService::GdiTextService() : dc_(CreateCompatibleDC(nullptr)) { SetBkMode(dc_, TRANSPARENT); }

GdiTextService::~GdiTextService() { DeleteDC(dc_); }

void GdiTextService::DrawText(TCanvas& canvas, const TRect& rect, const std::string& text, const TFont& font,
                              unsigned flags) {
    const TPixels& target = canvas.Target();
    // In device pixels, in a font of the canvas's scale: on a scaled screen the text is drawn at its resolution.
    const TRect box = canvas.ToDevice(rect);
    // Only the part that the text may cover goes through GDI; every other pixel stays as the model painted it.
    const TRect area = box.Intersect(canvas.DeviceClip()).Intersect(target.Rect());
    if (area.Empty() || text.empty()) return;
    const BITMAPINFO info = BitmapInfo(area.Width(), area.Height());
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib) return;
    const size_t rowBytes = sizeof(uint32_t) * static_cast<size_t>(area.Width());
    auto row = [&](int y) { return static_cast<uint32_t*>(bits) + static_cast<ptrdiff_t>(y) * area.Width(); };
    // The canvas's current pixels go into the DIB first, so that DrawTextW in TRANSPARENT mode
    // lays the glyphs over the model's background.
    for (int y = 0; y < area.Height(); ++y) std::memcpy(row(y), target.ScanLine(area.top + y) + area.left, rowBytes);
    HGDIOBJ oldBitmap = SelectObject(dc_, dib);
    HGDIOBJ oldFont = SelectObject(dc_, Fonts().Get(font, canvas.Scale()));
    SetTextColor(dc_, ColorToRGB(font.Color));
    UINT format = DT_TOP | DT_NOPREFIX;
    // Right wins over Center, and neither gives left alignment.
    format |= (flags & Right) ? DT_RIGHT : (flags & Center) ? DT_CENTER : DT_LEFT;
    if (flags & WordBreak) format |= DT_WORDBREAK;
    if (flags & ExpandTabs) format |= DT_EXPANDTABS;
    // The whole box is laid out, shifted into the DIB's coordinates. With box.left 10 and
    // area.left 40, inside.left is -30, so glyphs left of the clip fall outside the DIB.
    const TRect r = box.Offset(-area.left, -area.top);
    RECT inside{r.left, r.top, r.right, r.bottom};
    std::wstring wide = Widen(text);
    DrawTextW(dc_, wide.data(), static_cast<int>(wide.size()), &inside, format);
    // GDI may batch its drawing, so it is flushed before the DIB's bits are read back.
    GdiFlush();
    for (int y = 0; y < area.Height(); ++y) std::memcpy(target.ScanLine(area.top + y) + area.left, row(y), rowBytes);
    // The old objects are selected back before the DIB is deleted, so it is no longer selected
    // when it goes.
    SelectObject(dc_, oldFont);
    SelectObject(dc_, oldBitmap);
    DeleteObject(dib);
}

int GdiTextService::TextHeight(const TFont& font) {
    // The font is taken at scale 1.0, so the height is in the model's units.
    HGDIOBJ old = SelectObject(dc_, Fonts().Get(font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    SelectObject(dc_, old);
    return static_cast<int>(metrics.tmHeight);
}

int GdiTextService::TextWidth(const TFont& font, const std::string& text) {
    if (text.empty()) return 0;
    HGDIOBJ old = SelectObject(dc_, Fonts().Get(font));
    RECT box{0, 0, 0, 0};
    std::wstring wide = Widen(text);
    // DT_CALCRECT draws nothing; it grows the empty box to the text's extent, so right minus left
    // is the width.
    DrawTextW(dc_, wide.data(), static_cast<int>(wide.size()), &box, DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc_, old);
    return static_cast<int>(box.right - box.left);
}

}  // namespace ui::win32
