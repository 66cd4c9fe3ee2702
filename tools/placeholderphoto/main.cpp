// placeholderphoto: draws the placeholder photograph of a new product (scripts/new_product.sh).
//   placeholderphoto <out.jpg> <maker> <card>
#include <cstdio>

#include "tools/boardphoto/photograph.h"
#include "tools/placeholderphoto/placeholder.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: placeholderphoto <out.jpg> <maker> <card>\n");
        return 2;
    }
    return boardphoto::WritePhotograph(placeholderphoto::DrawPlaceholder(argv[2], argv[3]), argv[1]) ? 0 : 1;
}
