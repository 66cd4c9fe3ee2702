/*
 * Measures and draws text for the core's canvases through the browser's 2D canvas. DrawText copies
 * the clipped device region of the target pixels into RGBA bytes, breaks the text into lines with
 * Lines, which measures through TextWidth, and draws each line over those bytes in script. It then
 * writes the bytes back with FromRgba. CssFont and CssColor turn the model's font and colour into
 * the strings the canvas takes. Measuring shares one cached 2D context, and drawing shares one
 * cached canvas that only ever grows to the largest region asked for.
 */
#include "ui/ws/web/webtext.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/ws/web/webpainting.h"

// clang-format off
EM_JS(double, web_text_width, (const char* font, const char* text), {
    const ctx = Module.uiTextContext || (Module.uiTextContext = document.createElement("canvas").getContext("2d"));
    ctx.font = UTF8ToString(font);
    return ctx.measureText(UTF8ToString(text)).width;
});
// The height is the font's bounding-box ascent plus descent, so it is the same for any string in
// that font.
EM_JS(double, web_text_height, (const char* font), {
    const ctx = Module.uiTextContext || (Module.uiTextContext = document.createElement("canvas").getContext("2d"));
    ctx.font = UTF8ToString(font);
    const m = ctx.measureText("Hg");
    return m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
});
// Draws `text` at (x, y) of a region of width x height device pixels whose RGBA bytes are at `rgba`,
// scaled by `scale`, and leaves the region's pixels there again.
EM_JS(void, web_draw_text_line, (uint8_t* rgba, int width, int height, double x, double y, double scale,
                                  const char* font, const char* color, const char* text, bool underline), {
    const canvas = Module.uiTextCanvas || (Module.uiTextCanvas = document.createElement("canvas"));
    if (canvas.width < width) canvas.width = width;
    if (canvas.height < height) canvas.height = height;
    const ctx = canvas.getContext("2d", { willReadFrequently: true });
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    ctx.putImageData(new ImageData(bytes.slice(), width, height), 0, 0);
    ctx.save();
    ctx.scale(scale, scale);
    ctx.font = UTF8ToString(font);
    ctx.fillStyle = UTF8ToString(color);
    ctx.textBaseline = "top";
    const s = UTF8ToString(text);
    ctx.fillText(s, x, y);
    if (underline) {
        // The underline lies one unit below the ascent, one unit thick and as wide as the line;
        // the context's scale turns these into device pixels.
        const m = ctx.measureText(s);
        ctx.fillRect(x, y + m.fontBoundingBoxAscent + 1, m.width, 1);
    }
    ctx.restore();
    HEAPU8.set(ctx.getImageData(0, 0, width, height).data, rgba);
});
// clang-format on

namespace ui::web {

// Italic comes before bold, as CSS font shorthand puts style before weight.
std::string CssFont(const TFont& font) {
    std::string css;
    if (font.Style & static_cast<TFontStyles>(TFontStyle::Italic)) css += "italic ";
    if (font.Bold()) css += "bold ";
    // Either sign of Height gives its magnitude, so -13 gives "13px"; a zero height falls back to
    // 11px.
    const int pixels = std::abs(font.Height) > 0 ? std::abs(font.Height) : 11;
    return css + std::to_string(pixels) + "px \"" + font.Name + "\", Tahoma, sans-serif";
}

std::string CssColor(TColor c) {
    c = ColorToRGB(c);
    char buffer[8];
    // TColor keeps red in its low byte, so the bytes are printed low first: 0x0000FF gives
    // "#ff0000".
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buffer;
}

namespace {
// The lines `text` shows in `width` units: its own lines, each broken between words where it would be
// wider (a word wider than the width stands alone).
std::vector<std::string> Lines(WebTextService& text, const TFont& font, const std::string& s, int width,
                               bool wordBreak) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The `<=` yields one line after a final newline and one empty line for an empty string: "a\n"
    // gives "a" and "".
    while (start <= s.size()) {
        size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();
        std::string line = s.substr(start, end - start);
        // A CRLF line ending leaves no trailing '\r' to be measured or drawn.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        if (!wordBreak) {
            lines.push_back(line);
            continue;
        }
        std::string current;
        size_t at = 0;
        while (at < line.size()) {
            const size_t space = line.find(' ', at);
            const size_t wordEnd = space == std::string::npos ? line.size() : space;
            const std::string word = line.substr(at, wordEnd - at);
            const std::string tried = current.empty() ? word : current + " " + word;
            // The first word of a line is always kept, so a word wider than `width` stands alone
            // rather than being split.
            if (!current.empty() && text.TextWidth(font, tried) > width) {
                lines.push_back(current);
                current = word;
            } else {
                current = tried;
            }
            at = wordEnd + 1;
        }
        lines.push_back(current);
    }
    return lines;
}
}  // namespace

void WebTextService::DrawText(TCanvas& canvas, const TRect& rect, const std::string& text, const TFont& font,
                              unsigned flags) {
    const TPixels& target = canvas.Target();
    // The rectangle in device pixels, cut to the clip and the target; nothing of it visible means
    // nothing is drawn.
    const TRect region = canvas.ToDevice(rect).Intersect(canvas.DeviceClip()).Intersect(target.Rect());
    if (region.Empty()) return;
    std::string shown = text;
    if (flags & ExpandTabs)
        for (char& c : shown)
            if (c == '\t') c = ' ';
    // The region's pixels go to the browser's canvas and come back with the text drawn over them.
    const int w = region.Width(), h = region.Height();
    std::vector<uint8_t> rgba = ToRgba(target, region);
    const double scale = canvas.Scale();
    const TPoint o = canvas.Origin();
    // The text's rectangle in units, from the region's top-left corner.
    const double left = rect.left - (region.left - o.x) / scale, top = rect.top - (region.top - o.y) / scale;
    const std::string css = CssFont(font), color = CssColor(font.Color);
    const bool underline = font.Style & static_cast<TFontStyles>(TFontStyle::Underline);
    const int lineHeight = TextHeight(font);
    double y = top;
    for (const std::string& line : Lines(*this, font, shown, rect.Width(), flags & WordBreak)) {
        double x = left;
        if (flags & (Right | Center)) {
            const int free = rect.Width() - TextWidth(font, line);
            // Right puts all the free space before the line and Center half of it, rounded down. A
            // line wider than the rectangle gives negative free space and moves left.
            x += (flags & Right) ? free : free / 2;
        }
        web_draw_text_line(rgba.data(), w, h, x, y, scale, css.c_str(), color.c_str(), line.c_str(), underline);
        // Lines are stacked from the top at TextHeight apart, whatever the rectangle's height.
        y += lineHeight;
    }
    FromRgba(rgba, target, region);
}

int WebTextService::TextHeight(const TFont& font) {
    return static_cast<int>(std::lround(web_text_height(CssFont(font).c_str())));
}

int WebTextService::TextWidth(const TFont& font, const std::string& text) {
    // Rounded up, so a box sized by this width never clips the text.
    return static_cast<int>(std::ceil(web_text_width(CssFont(font).c_str(), text.c_str())));
}

}  // namespace ui::web
