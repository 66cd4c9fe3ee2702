// boardphoto: draws the serial board and writes it as the program's photograph (photograph.h).
//   boardphoto <out.jpg>
#include <cstdio>

#include "tools/boardphoto/board.h"
#include "tools/boardphoto/photograph.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: boardphoto <out.jpg>\n");
        return 2;
    }
    return boardphoto::WritePhotograph(boardphoto::DrawBoard(), argv[1]) ? 0 : 1;
}
