// ioboardphoto: draws the example I/O board and writes it as its product's photograph.
//   ioboardphoto <out.jpg>
#include <cstdio>

#include "tools/boardphoto/photograph.h"
#include "tools/ioboardphoto/ioboard.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ioboardphoto <out.jpg>\n");
        return 2;
    }
    return boardphoto::WritePhotograph(ioboardphoto::DrawIoBoard(), argv[1]) ? 0 : 1;
}
