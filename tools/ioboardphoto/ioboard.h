// The drawing of the example multi-port I/O board seen from above, 600 x 288, with its parts where the
// example product's circles mark them: four port headers along the top, a direction jumper block beside
// each pair of ports, the address DIP switch, the IRQ jumper, the A/D converter, the reference trimmer and
// four LEDs.
#pragma once

#include "tools/boardphoto/canvas.h"

namespace ioboardphoto {

boardphoto::Canvas DrawIoBoard();

}  // namespace ioboardphoto
