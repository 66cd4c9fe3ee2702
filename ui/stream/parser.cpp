/*
 * Reads a description by recursive descent: Parse reads the outermost "object name: class" header,
 * then ReadBody loops over properties, nested objects and "end", and ReadChild goes back into
 * ReadBody for each nested object. Each piece goes to the handler as soon as it is read, so the
 * handler sees Root, then Child, Property and End calls in text order, and each End closes the
 * object opened last. One token of lookahead (Peek) is used, only to spot an empty set. A syntax
 * mistake throws EReadError at the token where it was found and ends reading.
 */
#include "ui/stream/parser.h"

#include "ui/stream/registry.h"

namespace ui {

namespace {

// Deeper than any real window, and shallow enough that reading never runs out of stack.
constexpr int kMaxNesting = 64;

class Parser {
public:
    Parser(std::string_view text, DescriptionHandler& handler) : lexer_(text), handler_(handler) {}

    void Parse() {
        Expect("object");
        Token name = ExpectIdent("a component name");
        ExpectSymbol(":");
        Token cls = ExpectIdent("a class name");
        handler_.Root(name, cls);
        ReadBody();
        // After the root's "end" only the end of the text may follow, so a second object or a
        // stray token is refused.
        Token rest = lexer_.Next();
        if (rest.kind != Token::Kind::End) throw EReadError(rest.at, "text after the final 'end'");
    }

private:
    Token ExpectIdent(const char* what) {
        Token t = lexer_.Next();
        if (t.kind != Token::Kind::Ident) throw EReadError(t.at, std::string(what) + " expected");
        return t;
    }
    // Keywords are compared with SameText, without case, so "OBJECT" and "End" are accepted.
    void Expect(const char* keyword) {
        Token t = lexer_.Next();
        if (t.kind != Token::Kind::Ident || !SameText(t.text, keyword))
            throw EReadError(t.at, std::string("'") + keyword + "' expected");
    }
    void ExpectSymbol(const char* symbol) {
        Token t = lexer_.Next();
        if (t.kind != Token::Kind::Symbol || t.text != symbol)
            throw EReadError(t.at, std::string("'") + symbol + "' expected");
    }

    // Reads up to and including the "end" of the object opened last; its header has already been
    // reported. The keywords are tested before "=" is expected, so no property can be named "end"
    // or "object".
    void ReadBody() {
        for (;;) {
            Token t = lexer_.Next();
            if (t.kind == Token::Kind::End) throw EReadError(t.at, "'end' expected before the end of the text");
            if (t.kind != Token::Kind::Ident) throw EReadError(t.at, "a property name, 'object' or 'end' expected");
            if (SameText(t.text, "end")) {
                handler_.End();
                return;
            }
            if (SameText(t.text, "object")) {
                ReadChild();
                continue;
            }
            ExpectSymbol("=");
            // ReadValue runs before Property is called, so the handler gets the whole value, with
            // any set or list already closed.
            handler_.Property(t, ReadValue());
        }
    }

    Value ReadValue() {
        Token t = lexer_.Next();
        Value v;
        // A value is placed at its first token; for a set or a list that is the opening bracket.
        v.at = t.at;
        switch (t.kind) {
            case Token::Kind::Integer:
                v.kind = Value::Kind::Integer;
                v.integer = t.integer;
                return v;
            case Token::Kind::String:
                v.kind = Value::Kind::String;
                v.text = t.text;
                return v;
            case Token::Kind::Ident:
                v.kind = Value::Kind::Ident;
                v.text = t.text;
                return v;
            case Token::Kind::Symbol:
                if (t.text == "[") return ReadSet(v);
                if (t.text == "(") return ReadList(v);
                // Any other symbol, or the end of the text, is no value and falls through to the
                // throw below.
                break;
            case Token::Kind::End: break;
        }
        throw EReadError(t.at, "a value expected");
    }

    // Members are identifiers separated by commas; "[]" is empty, while "[a,]" is refused because
    // an identifier is expected after each comma.
    Value ReadSet(Value v) {
        v.kind = Value::Kind::Set;
        if (lexer_.Peek().kind == Token::Kind::Symbol && lexer_.Peek().text == "]") {
            lexer_.Next();
            return v;
        }
        for (;;) {
            v.items.push_back(ExpectIdent("a set member").text);
            Token sep = lexer_.Next();
            if (sep.kind == Token::Kind::Symbol && sep.text == "]") return v;
            if (sep.kind != Token::Kind::Symbol || sep.text != ",") throw EReadError(sep.at, "',' or ']' expected");
        }
    }

    // Strings follow one another without separators: "('a' 'b')" gives two items, and a comma is
    // refused as neither a string nor ")".
    Value ReadList(Value v) {
        v.kind = Value::Kind::List;
        for (;;) {
            Token t = lexer_.Next();
            if (t.kind == Token::Kind::Symbol && t.text == ")") return v;
            if (t.kind != Token::Kind::String) throw EReadError(t.at, "a string or ')' expected");
            v.items.push_back(t.text);
        }
    }

    void ReadChild() {
        Token name = ExpectIdent("a component name");
        // The check comes after the name so that the mistake points at the object that is too
        // deep. At the root's body depth_ is 0, so the root plus 64 levels of children are read
        // and a child one level deeper is refused.
        if (depth_ == kMaxNesting)
            throw EReadError(name.at, "objects nested more than " + std::to_string(kMaxNesting) + " deep");
        ExpectSymbol(":");
        Token cls = ExpectIdent("a class name");
        handler_.Child(name, cls);
        ++depth_;
        ReadBody();
        --depth_;
    }

    Lexer lexer_;
    DescriptionHandler& handler_;
    int depth_ = 0;  // objects open around the one being read
};

}  // namespace

// A fresh Parser for each call, so depth and lookahead never carry over from one description to
// the next.
void ParseDescription(std::string_view text, DescriptionHandler& handler) { Parser(text, handler).Parse(); }

}  // namespace ui
