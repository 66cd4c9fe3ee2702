// Text measured and drawn by the browser's canvas, in the fonts the page carries (Tahoma's
// metric-compatible face as a web font), so that text measures as on the desktops.
#pragma once

#include "ui/core/graphics.h"

namespace ui::web {

// The CSS font of a model's font, and the CSS colour of a model's colour.
std::string CssFont(const TFont& font);
std::string CssColor(TColor color);

class WebTextService : public TextService {
public:
    void DrawText(TCanvas& canvas, const TRect& rect, const std::string& text, const TFont& font,
                  unsigned flags) override;
    int TextHeight(const TFont& font) override;
    int TextWidth(const TFont& font, const std::string& text) override;
};

}  // namespace ui::web
