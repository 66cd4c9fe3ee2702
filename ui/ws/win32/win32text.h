// Canvas text drawn with GDI into the model's bitmaps, in the model's fonts.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

// The GDI font of each model font at each scale (device pixels to the model's unit), made once and kept
// for the life of the process.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();
    HFONT Get(const TFont& font, double scale = 1.0);

private:
    std::map<std::tuple<std::string, int, TFontStyles>, HFONT> fonts_;
};
FontCache& Fonts();

class GdiTextService : public TextService {
public:
    GdiTextService();
    ~GdiTextService() override;
    void DrawText(TCanvas& canvas, const TRect& rect, const std::string& text, const TFont& font,
                  unsigned flags) override;
    int TextHeight(const TFont& font) override;
    int TextWidth(const TFont& font, const std::string& text) override;

private:
    HDC dc_;  // a memory device context, for measuring and drawing
};

}  // namespace ui::win32
