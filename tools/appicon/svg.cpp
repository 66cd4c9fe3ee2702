/*
 * Writes one element per shape in list order, so later shapes paint over earlier ones as in
 * Render. The viewBox equals the design size, so coordinates pass through unscaled.
 */
#include "tools/appicon/svg.h"

namespace appicon {

std::string Svg(const std::vector<Shape>& shapes, int designSize) {
    const std::string size = std::to_string(designSize);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
                      "\" viewBox=\"0 0 " + size + " " + size + "\">\n";
    for (const Shape& shape : shapes) svg += "  " + SvgElement(shape) + "\n";
    return svg + "</svg>\n";
}

}  // namespace appicon
