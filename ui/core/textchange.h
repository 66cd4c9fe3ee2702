// How a text field takes new text without losing its place: only the span that changed is replaced, so
// the user's scroll position and selection stay where they were (a list rewritten ten times a second
// stays readable, and a line can be selected and copied from it). Each widgetset applies the span with
// its own control's replace operation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace ui {

// `before` becomes `after` by replacing `removed` characters at `at` with `after`'s characters
// [at, at + inserted); what precedes and follows the span is the same in both.
struct TextChange {
    size_t at = 0, removed = 0, inserted = 0;
    bool operator==(const TextChange&) const = default;
};

// The smallest such span, in UTF-16 code units, never splitting a surrogate pair.
template <class Char>
TextChange ChangeBetween(std::basic_string_view<Char> before, std::basic_string_view<Char> after) {
    static_assert(sizeof(Char) == 2, "UTF-16 code units");
    const auto isHigh = [](Char c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto isLow = [](Char c) { return c >= 0xDC00 && c <= 0xDFFF; };
    const size_t shorter = std::min(before.size(), after.size());
    size_t front = 0;
    while (front < shorter && before[front] == after[front]) ++front;
    if (front > 0 && front < shorter && isHigh(before[front - 1])) --front;
    size_t back = 0;
    while (back < shorter - front && before[before.size() - 1 - back] == after[after.size() - 1 - back]) ++back;
    if (back > 0 && back < shorter - front && isLow(before[before.size() - back])) --back;
    return {front, before.size() - front - back, after.size() - front - back};
}

// Where a position of the old text stands in the new one: before the span it stays, after it it moves
// with the text, inside it it goes to the end of what was inserted.
inline size_t PositionAfter(const TextChange& change, size_t position) {
    if (position <= change.at) return position;
    if (position >= change.at + change.removed) return position - change.removed + change.inserted;
    return change.at + change.inserted;
}

}  // namespace ui
