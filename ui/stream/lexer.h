// Tokens of the description format: identifiers (dotted paths allowed), integers, quoted strings with
// ''-escapes and #N character codes, and the punctuation : = [ ] ( ) , +.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/core/classes.h"

namespace ui {

// A place in a description: line and column, both from 1; a column counts characters, not bytes.
struct TextPosition {
    int line = 1;
    int column = 1;
};

class EReadError : public Exception {
public:
    EReadError(TextPosition at, const std::string& message)
            : Exception("Description line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " +
                        message),
              at_(at),
              message_(message) {}
    int Line() const { return at_.line; }
    int Column() const { return at_.column; }
    // The message without the place.
    const std::string& Message() const { return message_; }

private:
    TextPosition at_;
    std::string message_;
};

struct Token {
    enum class Kind { End, Ident, Integer, String, Symbol } kind = Kind::End;
    std::string text;  // identifier, decoded string, or the symbol character
    int64_t integer = 0;
    TextPosition at;  // where the token starts
};

class Lexer {
public:
    explicit Lexer(std::string_view source) : src_(source) {}
    Token Next();
    const Token& Peek();

private:
    Token Scan();
    void SkipBlanks();
    std::string ScanStringPart();
    TextPosition Here() const;
    std::string_view src_;
    size_t pos_ = 0;
    int line_ = 1;
    size_t lineStart_ = 0;  // where line_ begins in src_
    bool peeked_ = false;
    Token peek_;
};

}  // namespace ui
