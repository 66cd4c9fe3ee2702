#include "ui/core/rtf.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <unordered_map>
#include <vector>

#include "ui/core/utf8.h"

namespace ui {

namespace {

// Bounds the stack of saved states, so deeply nested input ends in ERtfError instead of growing
// memory without limit.
constexpr int kMaxDepth = 256;

// Bytes 0x80–0x9F go through the table. Every other byte is taken as the code point of the same
// number, which Windows-1252 and Unicode share.
uint32_t FromCp1252(uint8_t b) {
    static const uint16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    return b >= 0x80 && b < 0xA0 ? high[b - 0x80] : b;
}

// Where plain bytes go: into text, into a font's name, into the colour table, or nowhere.
enum class Destination { Text, FontTable, ColorTable, Skip };

// The control words the reader acts on; every other one is passed over.
// clang-format off
enum class Word {
    FontTable, ColorTable, SkippedDestination, Symbol, Paragraph, Bold, FontSize, Color, Font, Plain, Red, Green,
    Blue, UnicodeSkip, Unicode
};
// clang-format on
struct WordMeaning {
    Word word;
    uint32_t symbol = 0;  // the character a Symbol stands for
};

// The table is laid out by hand, several words a line.
// clang-format off
const std::unordered_map<std::string_view, WordMeaning>& Words() {
    // The keys are views of string literals, so the static map can be searched with a view into
    // the source text.
    static const std::unordered_map<std::string_view, WordMeaning> words = {
        {"fonttbl", {Word::FontTable}}, {"colortbl", {Word::ColorTable}},
        {"emdash", {Word::Symbol, 0x2014}}, {"endash", {Word::Symbol, 0x2013}}, {"bullet", {Word::Symbol, 0x2022}},
        {"lquote", {Word::Symbol, 0x2018}}, {"rquote", {Word::Symbol, 0x2019}}, {"ldblquote", {Word::Symbol, 0x201C}},
        {"rdblquote", {Word::Symbol, 0x201D}}, {"tab", {Word::Symbol, '\t'}}, {"emspace", {Word::Symbol, 0x2003}},
        {"enspace", {Word::Symbol, 0x2002}}, {"par", {Word::Paragraph}}, {"line", {Word::Paragraph}},
        {"b", {Word::Bold}}, {"fs", {Word::FontSize}}, {"cf", {Word::Color}}, {"f", {Word::Font}},
        {"plain", {Word::Plain}}, {"red", {Word::Red}}, {"green", {Word::Green}}, {"blue", {Word::Blue}},
        {"uc", {Word::UnicodeSkip}}, {"u", {Word::Unicode}},
        {"info", {Word::SkippedDestination}}, {"stylesheet", {Word::SkippedDestination}},
        {"pict", {Word::SkippedDestination}}, {"header", {Word::SkippedDestination}},
        {"footer", {Word::SkippedDestination}}, {"object", {Word::SkippedDestination}},
        {"fldinst", {Word::SkippedDestination}}, {"themedata", {Word::SkippedDestination}},
        {"colorschememapping", {Word::SkippedDestination}}, {"latentstyles", {Word::SkippedDestination}},
        {"generator", {Word::SkippedDestination}}, {"listtable", {Word::SkippedDestination}},
        {"listoverridetable", {Word::SkippedDestination}}, {"rsidtbl", {Word::SkippedDestination}},
        {"xmlnstbl", {Word::SkippedDestination}}, {"mmathPr", {Word::SkippedDestination}},
        {"datastore", {Word::SkippedDestination}}};
    return words;
}
// clang-format on

struct State {
    Destination dest = Destination::Text;
    int font = 0;
    // Font size in half points: 24 is 12 pt, which \fs without a number and \plain return to.
    int halfPoints = 24;
    bool bold = false;
    int color = -1;  // -1: automatic
    int unicodeSkip = 1;
};

class Reader {
public:
    explicit Reader(std::string_view src) : src_(src) {}

    TRichDocument Read() {
        // When the text is all whitespace, find_first_not_of gives npos. Clamping start to the
        // size makes the check below fail with the offset at the end.
        const size_t start = std::min(src_.find_first_not_of(" \t\r\n"), src_.size());
        if (src_.substr(start, 5) != "{\\rtf") throw ERtfError(start, "not an RTF document ('{\\rtf' expected)");
        pos_ = start;
        // Text always has a current paragraph to append to; Finish drops it if it stays empty.
        doc_.Paragraphs.emplace_back();
        while (pos_ < src_.size()) {
            const char c = src_[pos_++];
            switch (c) {
                case '{':
                    // The limit is checked before pushing, so at most kMaxDepth states are saved,
                    // the outermost brace taking one.
                    if (stack_.size() >= kMaxDepth)
                        throw ERtfError(pos_ - 1, "groups nested more than " + std::to_string(kMaxDepth) + " deep");
                    stack_.push_back(state_);
                    skipChars_ = 0;  // a \u's fallback ends with the group it stands in
                    break;
                case '}':
                    // A '}' with no open group stops the reading there, and anything after it is
                    // ignored.
                    if (stack_.empty()) return Finish();  // the document's closing brace
                    // EndOfGroup runs while state_ is still the inner group's, so a font entry
                    // never ended by ';' is stored before the outer state comes back.
                    EndOfGroup();
                    state_ = stack_.back();
                    stack_.pop_back();
                    skipChars_ = 0;
                    break;
                case '\\': ControlWord(); break;
                case '\r':
                case '\n': break;
                default: Char(static_cast<uint8_t>(c));
            }
        }
        return Finish();
    }

private:
    TRichDocument Finish() {
        // Example: "{\rtf1 a\par}" leaves "a" followed by an empty paragraph, which is dropped,
        // giving one paragraph. A document with no text gives none.
        if (!doc_.Paragraphs.empty() && doc_.Paragraphs.back().empty()) doc_.Paragraphs.pop_back();
        return std::move(doc_);
    }

    void EndOfGroup() {
        // pendingFont_ >= 0 means a \f number has been read whose name no ';' has ended yet.
        if (state_.dest == Destination::FontTable && pendingFont_ >= 0) {
            fonts_[pendingFont_] = fontName_;
            pendingFont_ = -1;
        }
    }

    // True when the character or control word just read is one that a \u's fallback skips.
    bool SkippedAsFallback() {
        if (skipChars_ == 0) return false;
        --skipChars_;
        return true;
    }

    void Char(uint8_t c) {
        if (SkippedAsFallback()) return;
        switch (state_.dest) {
            case Destination::Text: Text(FromCp1252(c)); break;
            case Destination::FontTable:
                // Example: "{\f0\fswiss Arial;}" stores fonts_[0] = "Arial". The space after
                // \fswiss is taken as that word's delimiter, so it is not part of the name.
                if (c == ';') {
                    if (pendingFont_ >= 0) fonts_[pendingFont_] = fontName_;
                    pendingFont_ = -1;
                } else {
                    AppendUtf8(fontName_, FromCp1252(c));
                }
                break;
            case Destination::ColorTable:
                // Each ';' adds the colour gathered so far and starts the next one at black. So
                // "{\colortbl;\red255\green0\blue0;}" gives entry 0 black and entry 1 red, and
                // \cf1 selects red.
                if (c == ';') {
                    colors_.push_back(RGB(red_, green_, blue_));
                    red_ = green_ = blue_ = 0;
                }
                break;
            case Destination::Skip: break;
        }
    }

    void Text(uint32_t code) {
        if (state_.dest != Destination::Text) return;
        TRichParagraph& p = doc_.Paragraphs.back();
        static const std::string noFont;
        auto font = fonts_.find(state_.font);
        const std::string& fontName = font == fonts_.end() ? noFont : font->second;
        // A colour index outside the table, or -1 for automatic, paints black.
        const TColor color =
            state_.color >= 0 && state_.color < static_cast<int>(colors_.size()) ? colors_[state_.color] : clBlack;
        // Text joins the last run only while font, size, weight and colour all match; any change
        // starts a new run.
        if (p.empty() || p.back().HalfPoints != state_.halfPoints || p.back().Bold != state_.bold ||
            p.back().Color != color || p.back().FontName != fontName)
            p.push_back({"", fontName, state_.halfPoints, state_.bold, color});
        AppendUtf8(p.back().Text, code);
    }

    void ControlWord() {
        if (pos_ >= src_.size()) return;
        const char c = src_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            switch (c) {
                case '\'': {
                    int value = 0, digits = 0;
                    // At most two hex digits are read. Example: \'e9 gives 0xE9, which FromCp1252
                    // passes through as U+00E9.
                    while (digits < 2 && pos_ < src_.size() && std::isxdigit(static_cast<unsigned char>(src_[pos_]))) {
                        const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(src_[pos_++])));
                        value = value * 16 + (h <= '9' ? h - '0' : h - 'a' + 10);
                        ++digits;
                    }
                    Char(static_cast<uint8_t>(value));
                    break;
                }
                // \* marks an optional destination. The rest of its group is skipped, and the
                // saved state returns at the group's '}'.
                case '*': state_.dest = Destination::Skip; break;
                default: ControlSymbol(c);
            }
            return;
        }
        const size_t start = pos_;
        while (pos_ < src_.size() && std::isalpha(static_cast<unsigned char>(src_[pos_])) && pos_ - start < 32) ++pos_;
        const std::string_view word = src_.substr(start, pos_ - start);
        bool hasParam = false, negative = false;
        long param = 0;
        if (pos_ < src_.size() && src_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        while (pos_ < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_]))) {
            hasParam = true;
            // Digits past 100000000 are still consumed but no longer added, so the value cannot
            // overflow.
            if (param < 100000000) param = param * 10 + (src_[pos_] - '0');
            ++pos_;
        }
        if (negative) param = -param;
        if (pos_ < src_.size() && src_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
        if (word == "bin") {
            // Binary data is taken by its count, whatever bytes it holds, braces included.
            if (param > 0) pos_ += std::min(static_cast<size_t>(param), src_.size() - pos_);
        } else if (!SkippedAsFallback()) {
            // A word read while a fallback is pending counts as one dropped character and is not
            // applied.
            Apply(word, hasParam, static_cast<int>(param));
        }
    }

    void ControlSymbol(char c) {
        // '\r' and '\n' after a backslash end a paragraph, as \par does.
        if (std::string_view("~-_\r\n").find(c) == std::string_view::npos)
            return Char(static_cast<uint8_t>(c));  // \\ \{ \} and the like stand for themselves
        // Only the symbols handled here count against a pending fallback at this point; the others
        // are counted inside Char.
        if (SkippedAsFallback()) return;
        switch (c) {
            case '~': Text(0xA0); break;
            case '_': Text(0x2011); break;
            case '-': break;  // optional hyphen
            default: Paragraph();
        }
    }

    void Apply(std::string_view word, bool hasParam, int param) {
        const auto known = Words().find(word);
        if (known == Words().end()) return;
        switch (known->second.word) {
            case Word::FontTable: state_.dest = Destination::FontTable; break;
            case Word::ColorTable: state_.dest = Destination::ColorTable; break;
            case Word::SkippedDestination: state_.dest = Destination::Skip; break;
            case Word::Symbol: Text(known->second.symbol); break;
            case Word::Paragraph: Paragraph(); break;
            // \b and \b1 turn bold on; \b0 turns it off.
            case Word::Bold: state_.bold = !hasParam || param != 0; break;
            // Example: \fs20 is 10 pt. A missing or non-positive size returns to 24.
            case Word::FontSize: state_.halfPoints = hasParam && param > 0 ? param : 24; break;
            // \cf with no number returns to the automatic colour.
            case Word::Color: state_.color = hasParam ? param : -1; break;
            case Word::Font:
                // Inside the font table, \f starts an entry numbered by its parameter; elsewhere
                // it selects the font for the text that follows. A missing number means font 0.
                if (state_.dest == Destination::FontTable) {
                    pendingFont_ = param;
                    fontName_.clear();
                } else {
                    state_.font = param;
                }
                break;
            // \plain resets weight, size and colour but keeps the current font.
            case Word::Plain:
                state_.bold = false;
                state_.halfPoints = 24;
                state_.color = -1;
                break;
            case Word::Red: red_ = static_cast<uint8_t>(param); break;
            case Word::Green: green_ = static_cast<uint8_t>(param); break;
            case Word::Blue: blue_ = static_cast<uint8_t>(param); break;
            // A missing or negative count falls back to 1.
            case Word::UnicodeSkip: state_.unicodeSkip = hasParam && param >= 0 ? param : 1; break;
            case Word::Unicode:
                Text(static_cast<uint32_t>(param < 0 ? param + 65536 : param) & 0xFFFF);
                skipChars_ = state_.unicodeSkip;
                break;
        }
    }

    void Paragraph() {
        // Paragraph marks inside tables or skipped destinations add nothing.
        if (state_.dest == Destination::Text) doc_.Paragraphs.emplace_back();
    }

    std::string_view src_;
    size_t pos_ = 0;
    TRichDocument doc_;
    State state_;
    // The states saved at each '{', restored at the matching '}'.
    std::vector<State> stack_;
    // Font numbers mapped to names, filled as each font table entry ends.
    std::map<int, std::string> fonts_;
    // Colour table entries in order, indexed by \cf.
    std::vector<TColor> colors_;
    int pendingFont_ = -1;
    std::string fontName_;
    // Components of the colour being gathered until its ';'.
    uint8_t red_ = 0, green_ = 0, blue_ = 0;
    int skipChars_ = 0;
};

}  // namespace

TRichDocument ReadRtf(std::string_view rtf) { return Reader(rtf).Read(); }

}  // namespace ui
