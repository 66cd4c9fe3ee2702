/*
 * Lays out the example I/O board on a blue BareBoard, putting the shared parts from parts.h at
 * fixed board coordinates beside its own DIP switch and LED row. Parts are drawn in order, so each
 * Shunt follows its Header and sits over its pins. FinishAsPhotograph runs last, over everything
 * drawn.
 */
#include "tools/ioboardphoto/ioboard.h"

#include "tools/boardphoto/parts.h"

namespace ioboardphoto {

using boardphoto::Canvas;
using boardphoto::Header;
using boardphoto::kSilk;
using boardphoto::Rgb;
using boardphoto::Shunt;
using boardphoto::Trimmer;

namespace {

constexpr Rgb kMask{30, 72, 120};
constexpr Rgb kGold{196, 160, 80};

void DipSwitch(Canvas& c, float x, float y, int positions) {
    // Each position takes 10 units plus 4 of margin, so 8 positions make it 84 wide, from 178 to
    // 262.
    const float w = positions * 10.f + 4;
    c.Shadow(x, y, x + w, y + 30, 3, 0.45f);
    c.RoundRect(x, y, x + w, y + 30, 2, {200, 40, 36});
    for (int i = 0; i < positions; ++i) {
        const float sx = x + 4 + i * 10.f;
        c.Rect(sx + 1, y + 5, sx + 7, y + 25, {60, 20, 20});
        // Every third switch is drawn on: positions 0, 3 and 6 up, the others down.
        const bool on = (i % 3) == 0;
        // The white knob fills the upper half of its slot when on and the lower half when off.
        c.Rect(sx + 1, on ? y + 5 : y + 15, sx + 7, on ? y + 15 : y + 25, {240, 240, 236});
    }
    c.Text(x, y - 12, "ON", 0.9f, kSilk);
}

void Leds(Canvas& c) {
    const char* labels[] = {"PWR", "RUN", "ERR", "BUSY"};
    const Rgb tint[] = {{150, 210, 120}, {150, 210, 120}, {226, 120, 110}, {240, 200, 90}};
    // LED centres fall 40 apart at 120, 160, 200 and 240, all at y 246.
    for (int i = 0; i < 4; ++i) boardphoto::Led(c, 120 + 40.f * i, 246, tint[i], labels[i]);
}

}  // namespace

Canvas DrawIoBoard() {
    Canvas c = boardphoto::BareBoard(4, 270, kMask);
    // 26 fingers, 7 wide on a 10-unit pitch from x 300, the last ending at 557; they run to 288,
    // below the mask's edge at 270.
    for (int i = 0; i < 26; ++i) c.Rect(300 + 10.f * i, 268, 307 + 10.f * i, 288, kGold);  // bus edge fingers
    const char* ports[] = {"PORT A", "PORT B", "PORT C", "PORT D"};
    for (int i = 0; i < 4; ++i) {
        // Headers start 135 apart, at 40, 175, 310 and 445, and each 10 x 2 block is 100 wide.
        const float x = 40 + 135.f * i;
        Header(c, x, 16, 10, 2);
        c.Text(x + 24, 42, ports[i], 1, kSilk);
    }
    Header(c, 62, 80, 3, 3);  // J5: direction of ports A and B
    // With columns at 62, 72 and 82, these shunts cover the first column's upper two pins and the
    // third column's lower two.
    Shunt(c, 62, 80);
    Shunt(c, 82, 90);
    c.Text(62, 114, "J5", 1, kSilk);
    Header(c, 452, 80, 3, 3);  // J6: direction of ports C and D
    Shunt(c, 462, 80);
    Shunt(c, 472, 90);
    c.Text(452, 114, "J6", 1, kSilk);
    DipSwitch(c, 178, 148, 8);
    c.Text(178, 184, "SW1 BASE", 1, kSilk);
    Header(c, 322, 148, 5, 2);  // J7: the interrupt line
    // Covers both rows of the third column of the 5 x 2 block.
    Shunt(c, 342, 148);
    c.Text(322, 174, "J7 IRQ", 1, kSilk);
    boardphoto::Chip(c, 232, 72, 292, 108, 8, false, "ADC12");
    Trimmer(c, 470, 180);
    c.Text(456, 198, "R12", 1, kSilk);
    Leds(c);
    c.Text(300, 214, "EXAMPLE QIO4", 2, kSilk);
    c.Text(302, 234, "EXAMPLE PRODUCT", 1, kSilk);
    boardphoto::FinishAsPhotograph(c, 20261212);
    return c;
}

}  // namespace ioboardphoto
