// Suggestions for a word of a description that names nothing known: the known names nearest to it in
// spelling, so that a message can say what was probably meant and what there is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The number of letters to insert, delete or replace to turn one word into the other, without regard to case.
size_t EditDistance(std::string_view a, std::string_view b);

// The candidates, nearest to `word` first; equally near ones keep their order.
std::vector<std::string> NearestFirst(std::string_view word, std::vector<std::string> candidates);

// What a message about an unknown `word` goes on with: "; did you mean X?" when a candidate is a likely
// slip of the pen, then " (label: a, b, c)" with the nearest few candidates. Empty without candidates.
std::string Suggestions(std::string_view word, const std::vector<std::string>& candidates, std::string_view label);

}  // namespace ui
