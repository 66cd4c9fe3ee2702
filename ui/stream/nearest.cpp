#include "ui/stream/nearest.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace ui {

namespace {
// Enough to choose from on one line of a message.
constexpr size_t kListedCandidates = 8;
constexpr size_t kSuggestedCandidates = 3;

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// A slip of the pen: a letter or two wrong in a short word, about one in three in a long one.
size_t SlipDistance(std::string_view word) { return std::max<size_t>(1, word.size() / 3); }
}  // namespace

size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the distance table at a time: row[j] is the distance between the prefix of `a` read so
    // far and the first j letters of `b`.
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (SameLetter(a[i - 1], b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::vector<std::string> NearestFirst(std::string_view word, std::vector<std::string> candidates) {
    std::stable_sort(candidates.begin(), candidates.end(), [word](const std::string& a, const std::string& b) {
        return EditDistance(word, a) < EditDistance(word, b);
    });
    return candidates;
}

std::string Suggestions(std::string_view word, const std::vector<std::string>& candidates, std::string_view label) {
    if (candidates.empty()) return {};
    const std::vector<std::string> nearest = NearestFirst(word, candidates);
    std::string text;
    const size_t least = EditDistance(word, nearest.front());
    if (least <= SlipDistance(word)) {
        text = "; did you mean ";
        for (size_t i = 0; i < kSuggestedCandidates && i < nearest.size() && EditDistance(word, nearest[i]) == least;
             ++i)
            text += (i ? " or " : "") + nearest[i];
        text += "?";
    }
    text += " (";
    text += label;
    text += ": ";
    for (size_t i = 0; i < nearest.size() && i < kListedCandidates; ++i) text += (i ? ", " : "") + nearest[i];
    if (nearest.size() > kListedCandidates) text += ", ...";
    text += ")";
    return text;
}

}  // namespace ui
