// appicon: draws the program's icon and writes it into a folder as settings.ico (for Windows),
// settings-<size>.png at each size and settings.svg (for desktops that scale it themselves).
//   appicon <out-folder>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/appicon/drawing.h"
#include "tools/appicon/ico.h"
#include "tools/appicon/png.h"
#include "tools/appicon/svg.h"

namespace {

// The sizes the system and desktops ask for: small and large icons at 100 to 200 percent scaling,
// and Explorer's extra-large view.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

void Write(const std::string& path, const void* data, size_t size) {
    FILE* out = std::fopen(path.c_str(), "wb");
    const bool written = out && std::fwrite(data, 1, size, out) == size;
    if (out && std::fclose(out) != 0) throw std::runtime_error("cannot write " + path);
    if (!written) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: appicon <out-folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    try {
        const std::vector<appicon::Shape> shapes = appicon::DrawIcon();
        std::vector<appicon::IconEntry> entries;
        for (int size : kSizes) {
            appicon::Image image = appicon::Render(shapes, appicon::kDesignSize, size);
            std::vector<uint8_t> png = appicon::EncodePng(image);
            Write(folder + "settings-" + std::to_string(size) + ".png", png.data(), png.size());
            entries.push_back({std::move(image), std::move(png)});
        }
        const std::vector<uint8_t> ico = appicon::IcoFile(entries);
        Write(folder + "settings.ico", ico.data(), ico.size());
        const std::string svg = appicon::Svg(shapes, appicon::kDesignSize);
        Write(folder + "settings.svg", svg.data(), svg.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "appicon: %s\n", e.what());
        return 1;
    }
    return 0;
}
