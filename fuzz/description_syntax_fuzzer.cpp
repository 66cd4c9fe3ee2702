// Feeds arbitrary text to the description's lexer and parser alone, building nothing: a mistake must come
// back as EReadError, and text that is accepted must close every object it opens.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/stream/parser.h"

namespace {

class OpenObjects : public ui::DescriptionHandler {
public:
    void Root(const ui::Token&, const ui::Token&) override { ++open; }
    void Child(const ui::Token&, const ui::Token&) override { ++open; }
    void Property(const ui::Token&, const ui::Value&) override {
        if (open == 0) __builtin_trap();
    }
    void End() override {
        if (--open < 0) __builtin_trap();
    }
    int open = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OpenObjects objects;
    try {
        ui::ParseDescription(std::string_view(reinterpret_cast<const char*>(data), size), objects);
        if (objects.open != 0) __builtin_trap();
    } catch (const ui::EReadError&) {
    }
    return 0;
}
