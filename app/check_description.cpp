// <product>_check <description>: the build's check of a product's description, with the program's own
// reader, classes, pictures and handler names. Prints `file:line:column: message` for every mistake it
// finds and ends with status 1, so that a product with a mistake never becomes a program.
// <product>_check --vocabulary: prints what a description may say, the classes and their properties.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include SETTINGS_PRODUCT_HEADER
#include "ui/stream/reader.h"
#include "ui/stream/vocabulary.h"
#include "ui/ws/headless/headless.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <description> | --vocabulary\n", argv[0]);
        return 2;
    }
    ui::TApplication application(std::make_unique<ui::headless::HeadlessWidgetSet>());
    RegisterTemplate();
    auto* form = new TMainForm(&application, ui::PublishOnly{});
    if (std::string(argv[1]) == "--vocabulary") {
        std::fputs(ui::Vocabulary(ui::Classes(), *form->ClassInfo()).c_str(), stdout);
        return 0;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<ui::EReadError> mistakes = ui::CheckDescription(*form, text, ui::Classes());
    for (const ui::EReadError& m : mistakes)
        std::fprintf(stderr, "%s:%d:%d: %s\n", argv[1], m.Line(), m.Column(), m.Message().c_str());
    return mistakes.empty() ? 0 : 1;
}
