#include "tools/placeholderphoto/placeholder.h"

#include <cctype>

#include "tools/boardphoto/parts.h"

namespace placeholderphoto {

using boardphoto::kSilk;

namespace {

// The silk-screen font has capitals only.
std::string Capitals(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

}  // namespace

boardphoto::Canvas DrawPlaceholder(const std::string& maker, const std::string& card) {
    boardphoto::Canvas c = boardphoto::BareBoard(4, 270, {28, 92, 58});
    boardphoto::Header(c, 40, 40, 10, 2);  // J1, the connector: the Options circle
    c.Text(40, 66, "J1", 1, kSilk);
    boardphoto::Header(c, 280, 120, 3, 3);  // J2, a jumper block: the Settings circle
    boardphoto::Shunt(c, 290, 120);
    c.Text(280, 154, "J2", 1, kSilk);
    boardphoto::Trimmer(c, 480, 150);  // R1, a trimmer: the Calibration circle
    c.Text(470, 170, "R1", 1, kSilk);
    c.Text(40, 196, Capitals(card), 2, kSilk);
    c.Text(40, 216, Capitals(maker), 1, kSilk);
    c.Text(40, 240, "PLACEHOLDER - REPLACE WITH THE PHOTOGRAPH OF THE BOARD - 600 X 288", 1, kSilk);
    boardphoto::FinishAsPhotograph(c, 20261213);
    return c;
}

}  // namespace placeholderphoto
