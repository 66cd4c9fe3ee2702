// The program with another photograph, read from a file, and its board sized to it: how start-up memory
// grows with the picture.
//   settings_photo <photograph.jpg>
#include <fstream>
#include <iterator>
#include <vector>

#include "products/usbserial/template.h"
#include "ui/core/resources.h"
#include "ui/ws/qt6/qtwidgetset.h"

int main(int argc, char** argv) {
    TApplication application(ui::CreateQtWidgetSet(argc, argv));
    RegisterTemplate();
    if (argc < 2) return 2;
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<uint8_t> photo{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ui::RegisterResource("board.jpg", photo);
    auto* form = application.CreateForm<TMainForm>();
    TBoardImage* board = form->BoardImage1;
    board->SetBounds(board->Left(), board->Top(), board->Picture().Width(), board->Picture().Height());
    application.Run();
    return 0;
}
