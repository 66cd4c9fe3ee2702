#include "tools/appicon/drawing.h"

namespace appicon {

namespace {

constexpr Colour kBoardEdge{18, 84, 46}, kBoard{34, 128, 70}, kChip{34, 36, 40}, kChipLeg{176, 180, 186},
    kChipMark{92, 96, 104}, kLed{232, 60, 44}, kFlange{196, 202, 210}, kFlangeShade{150, 158, 168}, kScrew{84, 90, 98},
    kShell{122, 130, 140}, kInsulator{30, 42, 56}, kPin{236, 190, 70};

}  // namespace

std::vector<Shape> DrawIcon() {
    std::vector<Shape> shapes;
    auto add = [&shapes](auto geometry, Colour colour) { shapes.push_back({geometry, colour}); };

    // The board, with a darker edge so it stands out on light and dark backgrounds alike.
    add(RoundRect{16, 24, 240, 176, 20}, kBoardEdge);
    add(RoundRect{24, 32, 232, 168, 14}, kBoard);
    // The interface chip with its legs along the long sides.
    for (double x = 140; x <= 204; x += 16) add(RoundRect{x - 4, 48, x + 4, 120, 2}, kChipLeg);
    add(RoundRect{128, 56, 216, 112, 6}, kChip);
    add(Circle{{142, 70}, 5}, kChipMark);
    // The power LED.
    add(Circle{{56, 60}, 14}, kLed);

    // The 9-pin connector: its flange with two screws, the D-shaped shell, the insulator and the pins.
    add(RoundRect{24, 128, 232, 232, 14}, kFlangeShade);
    add(RoundRect{28, 128, 228, 226, 12}, kFlange);
    for (double x : {52.0, 204.0}) {
        add(Circle{{x, 180}, 14}, kScrew);
        add(Circle{{x, 180}, 6}, kFlangeShade);
    }
    add(Polygon{{{72, 144}, {184, 144}, {172, 216}, {84, 216}}}, kShell);
    add(Polygon{{{82, 154}, {174, 154}, {164, 206}, {92, 206}}}, kInsulator);
    for (double x = 96; x <= 160; x += 16) add(Circle{{x, 170}, 6}, kPin);
    for (double x = 104; x <= 152; x += 16) add(Circle{{x, 191}, 6}, kPin);
    return shapes;
}

}  // namespace appicon
