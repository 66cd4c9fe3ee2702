// The few opaque shapes the icon is drawn with, in the drawing's own units. Each knows whether a point
// lies inside it and how to write itself as an SVG element, so the rasterised sizes and the SVG are
// one drawing.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace appicon {

struct Colour {
    uint8_t r, g, b;
};

struct Point {
    double x, y;
};

struct RoundRect {
    double left, top, right, bottom, radius;
};

struct Circle {
    Point centre;
    double radius;
};

// A convex or concave polygon without self-intersections.
struct Polygon {
    std::vector<Point> points;
};

struct Shape {
    std::variant<RoundRect, Circle, Polygon> geometry;
    Colour colour;
};

bool Contains(const Shape& shape, Point p);
std::string SvgElement(const Shape& shape);

}  // namespace appicon
