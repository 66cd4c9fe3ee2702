/*
 * Splits form-description text into string, integer, identifier and one-character symbol tokens,
 * tracking line and column for errors. Peek scans one token ahead and holds it until Next takes
 * it. Scan skips blanks and // comments, then chooses the kind of token by its first character.
 * Malformed input throws EReadError with a position, usually where the token began. At the end of
 * input a default-constructed Token is returned, carrying only its position.
 */
#include "ui/stream/lexer.h"

#include <cctype>

#include "ui/core/utf8.h"

namespace ui {

namespace {
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
}  // namespace

const Token& Lexer::Peek() {
    // The token is scanned once and cached, so repeated Peek calls neither advance nor rescan.
    if (!peeked_) {
        peek_ = Scan();
        peeked_ = true;
    }
    return peek_;
}

Token Lexer::Next() {
    if (peeked_) {
        peeked_ = false;
        return peek_;
    }
    return Scan();
}

TextPosition Lexer::Here() const {
    // Columns count code points, not bytes. After "aé" (three bytes) the position is column 3.
    int column = 1;
    for (size_t i = lineStart_; i < pos_; ++i)
        if ((static_cast<unsigned char>(src_[i]) & 0xC0) != 0x80) ++column;  // UTF-8 continuation bytes add none
    return {line_, column};
}

void Lexer::SkipBlanks() {
    while (pos_ < src_.size()) {
        char c = src_[pos_];
        // Only '\n' starts a new line. The '\r' of a CRLF ending is skipped as an ordinary blank.
        if (c == '\n') {
            ++line_;
            ++pos_;
            lineStart_ = pos_;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++pos_;
        } else if (c == '/' && pos_ + 1 < src_.size() && src_[pos_ + 1] == '/') {
            while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
        } else {
            break;
        }
    }
}

// One run of quoted text and #N codes, e.g. 'It''s'#13#10'ok'.
std::string Lexer::ScanStringPart() {
    std::string out;
    // Quoted runs and #codes may touch with nothing between them, and this loop joins them into
    // one text.
    while (pos_ < src_.size() && (src_[pos_] == '\'' || src_[pos_] == '#')) {
        const TextPosition start = Here();
        if (src_[pos_] == '\'') {
            ++pos_;
            for (;;) {
                // A string may not span lines. The error points at the opening quote of the run.
                if (pos_ >= src_.size() || src_[pos_] == '\n') throw EReadError(start, "unterminated string");
                if (src_[pos_] == '\'') {
                    // Two quotes inside a string stand for one, as in 'It''s'.
                    if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '\'') {
                        out += '\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                out += src_[pos_++];
            }
        } else {
            ++pos_;
            uint32_t code = 0;
            size_t digits = 0;
            // At most six digits are read, so code cannot overflow. For example, #65 is 'A';
            // #1234567 reads 123456, which is above 0xFFFF and is refused.
            while (pos_ < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_])) && digits < 6) {
                code = code * 10 + static_cast<uint32_t>(src_[pos_++] - '0');
                ++digits;
            }
            if (digits == 0 || code > 0xFFFF) throw EReadError(start, "bad character code after #");
            AppendUtf8(out, code);
        }
    }
    return out;
}

Token Lexer::Scan() {
    SkipBlanks();
    Token t;
    t.at = Here();
    if (pos_ >= src_.size()) return t;
    char c = src_[pos_];
    if (c == '\'' || c == '#') {
        t.kind = Token::Kind::String;
        t.text = ScanStringPart();
        // 'a' + 'b' continues a string across lines.
        for (;;) {
            // The position and line are saved so that, when no '+' follows, the blanks just
            // skipped are given back and the next token gets its own position.
            const size_t save = pos_, saveLineStart = lineStart_;
            const int saveLine = line_;
            SkipBlanks();
            if (pos_ < src_.size() && src_[pos_] == '+') {
                ++pos_;
                SkipBlanks();
                if (pos_ < src_.size() && (src_[pos_] == '\'' || src_[pos_] == '#')) {
                    t.text += ScanStringPart();
                    continue;
                }
                // A '+' after a string must be followed by another string; anything else there is
                // an error.
                throw EReadError(Here(), "a string must follow '+'");
            }
            pos_ = save;
            line_ = saveLine;
            lineStart_ = saveLineStart;
            break;
        }
        return t;
    }
    // A '-' starts a number only when a digit follows it directly. In "- 5" the '-' reaches the
    // final error.
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '-' && pos_ + 1 < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_ + 1])))) {
        t.kind = Token::Kind::Integer;
        bool negative = c == '-';
        if (negative) ++pos_;
        int64_t v = 0;
        while (pos_ < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_]))) {
            v = v * 10 + (src_[pos_++] - '0');
            // The check is on the magnitude after each digit, so v stays well inside int64. It
            // also means -2147483647 is accepted while -2147483648 is refused.
            if (v > INT32_MAX) throw EReadError(t.at, "number out of range");
        }
        t.integer = negative ? -v : v;
        return t;
    }
    if (c == '$') {
        ++pos_;
        t.kind = Token::Kind::Integer;
        int64_t v = 0;
        size_t digits = 0;
        while (pos_ < src_.size() && std::isxdigit(static_cast<unsigned char>(src_[pos_]))) {
            char d = static_cast<char>(std::tolower(static_cast<unsigned char>(src_[pos_++])));
            v = v * 16 + (d <= '9' ? d - '0' : d - 'a' + 10);
            // Up to eight digits are allowed, so $FFFFFFFF gives 4294967295, a value decimals
            // could not reach.
            if (++digits > 8) throw EReadError(t.at, "number out of range");
        }
        if (digits == 0) throw EReadError(t.at, "hexadecimal digits expected after $");
        t.integer = v;
        return t;
    }
    if (IsIdentChar(c)) {
        t.kind = Token::Kind::Ident;
        while (pos_ < src_.size() && (IsIdentChar(src_[pos_]) || src_[pos_] == '.')) t.text += src_[pos_++];
        return t;
    }
    // Each of these characters is a token of its own, so ":=" comes out as two symbols.
    if (std::string_view(":=[](),").find(c) != std::string_view::npos) {
        t.kind = Token::Kind::Symbol;
        t.text = std::string(1, c);
        ++pos_;
        return t;
    }
    throw EReadError(t.at, std::string("unexpected character '") + c + "'");
}

}  // namespace ui
