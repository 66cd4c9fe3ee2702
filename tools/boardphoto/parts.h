// Parts that stand on more than one drawn board, and the finish that makes a drawing look photographed.
#pragma once

#include <cstdint>

#include "tools/boardphoto/canvas.h"

namespace boardphoto {

// The silver of pins and leads.
constexpr Rgb kPin{190, 190, 186};
constexpr Rgb kSilk{236, 238, 230};

// A bare board, 600 x 288, on a grey table: solder mask of `mask` with its weave from `top` to `bottom`,
// wider than the picture so that only its upper and lower edges show.
Canvas BareBoard(float top, float bottom, Rgb mask);
// A black chip with pins on its long sides (on all four with `fourSides`), its pin-1 dot and its marking.
void Chip(Canvas& c, float x0, float y0, float x1, float y1, int pinsPerSide, bool fourSides, const char* mark);
// A row-by-column block of square pins in a black housing, 10 pixels apart, its upper left at (x, y).
void Header(Canvas& c, float x, float y, int columns, int rows);
// A jumper shunt over two pins of a header, one above the other.
void Shunt(Canvas& c, float x, float y);
// A square trimming potentiometer centred at (x, y), 28 pixels wide.
void Trimmer(Canvas& c, float x, float y);
// A surface-mount LED centred at (x, y) in its colour, with its label in silk screen below it.
void Led(Canvas& c, float x, float y, Rgb tint, const char* label);
// Light from the upper left, a fall-off towards the edges, a lens's softness and the sensor's grain.
void FinishAsPhotograph(Canvas& c, uint32_t grainSeed);

}  // namespace boardphoto
