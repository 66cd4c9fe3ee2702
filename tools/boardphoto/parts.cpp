/*
 * Draws the parts shared by the board pictures onto a Canvas, in board units of 600 x 288 while
 * the pixel buffer is kScale times larger on each axis. Each part lays its shadow first and its
 * body over it, so the shadow shows only round the body's edges. BareBoard makes the canvas a
 * board starts from, and the part functions then draw onto it, later calls covering earlier ones.
 * Both boards shown call FinishAsPhotograph last, after every part is drawn.
 */
#include "tools/boardphoto/parts.h"

#include <string>

namespace boardphoto {

Canvas BareBoard(float top, float bottom, Rgb mask) {
    // The buffer is kScale times the board size on each axis, while every drawing call takes board
    // units; WritePhotograph divides the size by kScale again.
    Canvas c(600 * Canvas::kScale, 288 * Canvas::kScale);
    c.Rect(0, 0, 600, 288, {210, 206, 198});
    c.Shadow(0, top, 600, bottom, 6, 0.5f);
    // The mask runs from x -10 to 610, past both sides, so its rounded corners fall outside the
    // picture.
    c.RoundRect(-10, top, 610, bottom, 8, mask);
    c.Weave(2.5f, mask);
    return c;
}

void Chip(Canvas& c, float x0, float y0, float x1, float y1, int pinsPerSide, bool fourSides, const char* mark) {
    c.Shadow(x0, y0, x1, y1, 5, 0.45f);
    // Dividing by pinsPerSide + 1 leaves a gap at each end; for ADC12, 8 pins over 60 units gives
    // a pitch of 7.5, so pins sit at 7.5 to 60 in steps of 7.5 from x0. The short sides use the
    // same count.
    const float pitchX = (x1 - x0) / (pinsPerSide + 1), pitchY = (y1 - y0) / (pinsPerSide + 1);
    for (int i = 1; i <= pinsPerSide; ++i) {
        c.Rect(x0 + i * pitchX - 1.2f, y0 - 5, x0 + i * pitchX + 1.2f, y0, kPin);
        c.Rect(x0 + i * pitchX - 1.2f, y1, x0 + i * pitchX + 1.2f, y1 + 5, kPin);
        if (fourSides) {
            c.Rect(x0 - 5, y0 + i * pitchY - 1.2f, x0, y0 + i * pitchY + 1.2f, kPin);
            c.Rect(x1, y0 + i * pitchY - 1.2f, x1 + 5, y0 + i * pitchY + 1.2f, kPin);
        }
    }
    c.RoundRect(x0, y0, x1, y1, 1.5f, {26, 26, 30});
    // The pin-1 dot sits 4 units in from the upper left corner.
    c.Circle(x0 + 4, y0 + 4, 1.5f, {60, 60, 64});
    c.Text(x0 + 4, (y0 + y1) / 2 - 3, mark, 0.9f, {120, 120, 124});
}

void Header(Canvas& c, float x, float y, int columns, int rows) {
    const float pitch = 10;
    c.Shadow(x, y, x + columns * pitch, y + rows * pitch, 3, 0.4f);
    c.Rect(x, y, x + columns * pitch, y + rows * pitch, {26, 26, 30});
    // Each pin is a 4 x 4 square inset 3 units in its 10 x 10 cell.
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            c.Rect(x + i * pitch + 3, y + j * pitch + 3, x + i * pitch + 7, y + j * pitch + 7, kPin);
}

void Shunt(Canvas& c, float x, float y) {
    c.Shadow(x, y, x + 10, y + 20, 2, 0.35f);
    // At 10 x 20 the shunt covers one column and two rows of a header's 10-unit pitch.
    c.RoundRect(x, y, x + 10, y + 20, 1.5f, {36, 36, 150});
}

void Trimmer(Canvas& c, float x, float y) {
    c.Shadow(x - 14, y - 14, x + 14, y + 14, 3, 0.4f);
    c.RoundRect(x - 14, y - 14, x + 14, y + 14, 2, {60, 90, 200});
    c.Circle(x, y, 9, {240, 240, 236});
    c.Line(x - 6, y, x + 6, y, 2.5f, {90, 90, 90});
}

void Led(Canvas& c, float x, float y, Rgb tint, const char* label) {
    c.Shadow(x - 7, y - 4, x + 7, y + 4, 3, 0.35f);
    c.Rect(x - 7, y - 4, x - 4, y + 4, kPin);
    c.Rect(x + 4, y - 4, x + 7, y + 4, kPin);
    c.Rect(x - 4, y - 4, x + 4, y + 4, tint);
    c.Rect(x - 2, y - 2, x + 2, y + 1, {250, 250, 240}, 0.5f);
    // Text is taken as 6 units per character at scale 0.9, so "BUSY" is 21.6 wide and starts 10.8
    // left of the centre.
    const float labelWidth = 6 * 0.9f * static_cast<float>(std::char_traits<char>::length(label));
    c.Text(x - labelWidth / 2, y + 9, label, 0.9f, kSilk);
}

void FinishAsPhotograph(Canvas& c, uint32_t grainSeed) {
    c.Light(0.22f);
    c.Vignette(0.18f);
    c.Soften();
    // Each board passes its own fixed seed.
    c.Grain(grainSeed, 7);
}

}  // namespace boardphoto
