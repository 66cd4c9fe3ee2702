/*
 * Answers point-in-shape queries for the rasteriser and writes SVG elements for the same shapes.
 * Contains and SvgElement each visit the variant and dispatch to the overload for its geometry
 * type.
 */
#include "tools/appicon/shapes.h"

#include <algorithm>
#include <cstdio>

namespace appicon {

namespace {

bool Inside(const RoundRect& r, Point p) {
    // The bounds are half-open, so a point exactly on the right or bottom edge counts as outside.
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) return false;
    // In a corner's square, the point must also lie within the corner's quarter circle.
    const double cx = std::clamp(p.x, r.left + r.radius, r.right - r.radius);
    const double cy = std::clamp(p.y, r.top + r.radius, r.bottom - r.radius);
    const double dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= r.radius * r.radius;
}

bool Inside(const Circle& c, Point p) {
    const double dx = p.x - c.centre.x, dy = p.y - c.centre.y;
    return dx * dx + dy * dy <= c.radius * c.radius;
}

// Even-odd crossing test; for a simple polygon it agrees with SVG's non-zero rule.
bool Inside(const Polygon& polygon, Point p) {
    bool inside = false;
    const std::vector<Point>& v = polygon.points;
    // j trails i by one and starts at the last vertex, so each edge, including the closing one, is
    // tested once.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        // The first test excludes horizontal edges, so the division never sees two equal y values.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < v[j].x + (p.y - v[j].y) * (v[i].x - v[j].x) / (v[i].y - v[j].y))
            inside = !inside;
    }
    return inside;
}

// Shortest decimal form, so the file reads as it was drawn: 12, 7.5.
std::string Number(double v) {
    char text[32];
    // %g keeps six significant digits, so values with more digits are rounded.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string Hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

std::string Element(const RoundRect& r, const std::string& fill) {
    return "<rect x=\"" + Number(r.left) + "\" y=\"" + Number(r.top) + "\" width=\"" + Number(r.right - r.left) +
           "\" height=\"" + Number(r.bottom - r.top) + "\" rx=\"" + Number(r.radius) + "\" fill=\"" + fill + "\"/>";
}

std::string Element(const Circle& c, const std::string& fill) {
    return "<circle cx=\"" + Number(c.centre.x) + "\" cy=\"" + Number(c.centre.y) + "\" r=\"" + Number(c.radius) +
           "\" fill=\"" + fill + "\"/>";
}

std::string Element(const Polygon& polygon, const std::string& fill) {
    std::string points;
    for (const Point& p : polygon.points) {
        if (!points.empty()) points += ' ';
        points.append(Number(p.x)).append(",").append(Number(p.y));
    }
    return "<polygon points=\"" + points + "\" fill=\"" + fill + "\"/>";
}

}  // namespace

bool Contains(const Shape& shape, Point p) {
    return std::visit([p](const auto& geometry) { return Inside(geometry, p); }, shape.geometry);
}

std::string SvgElement(const Shape& shape) {
    return std::visit([&shape](const auto& geometry) { return Element(geometry, Hex(shape.colour)); }, shape.geometry);
}

}  // namespace appicon
