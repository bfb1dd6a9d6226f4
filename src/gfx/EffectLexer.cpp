/*
 * Turns effect text into tokens with one token of lookahead: the constructor and each Next scan
 * the following token into mNext, and line breaks are counted so every token carries the line it
 * starts on. Tokens are views into the input text, so that text must outlive the lexer and its
 * tokens. ReadBlock leaves the token stream: it rescans raw characters from the end of the last
 * handed-out token, matching braces, then rebuilds the lookahead.
 */
#include "gfx/EffectLexer.h"

#include <cctype>

namespace Nimbic::gfx {
namespace {

// If a comment starts at position, the position after it (counting its line breaks), else
// position itself. An unterminated block comment runs to the end of the text.
std::size_t SkipComment(std::string_view text, std::size_t position, uint32_t& line, bool& unterminated) {
  // A line comment stops at its newline, not after it, so the caller still sees that newline and
  // counts the line.
  if (text.compare(position, 2, "//") == 0) {
    const std::size_t end = text.find('\n', position);
    return end == std::string_view::npos ? text.size() : end;
  }
  if (text.compare(position, 2, "/*") != 0) return position;
  const std::size_t end = text.find("*/", position + 2);
  const std::size_t stop = end == std::string_view::npos ? text.size() : end + 2;
  // Counts the comment's line breaks so later tokens keep correct line numbers.
  for (std::size_t i = position; i < stop; ++i) line += text[i] == '\n';
  unterminated = end == std::string_view::npos;
  return stop;
}

}  // namespace

// The unsigned char cast keeps bytes above 127 valid arguments to the ctype functions.
bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

bool IsIdentifierCharacter(char c) { return IsIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

EffectLexer::EffectLexer(std::string_view text) : mText(text) { mNext = Scan(); }

EffectToken EffectLexer::Next() {
  EffectToken current = mNext;
  // End and Invalid are sticky: they come back on every call without scanning further.
  if (current.kind == EffectToken::End || current.kind == EffectToken::Invalid) return current;
  // The token view's offset within mText gives where it ends, which ReadBlock resumes from.
  mLastEnd = static_cast<std::size_t>(current.text.data() - mText.data()) + current.text.size();
  mLastLine = current.line;
  mNext = Scan();
  return current;
}

bool EffectLexer::SkipSpaceAndComments() {
  while (mPosition < mText.size()) {
    const char c = mText[mPosition];
    if (c == '\n') {
      ++mLine;
      ++mPosition;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++mPosition;
    } else {
      bool unterminated = false;
      const std::size_t after = SkipComment(mText, mPosition, mLine, unterminated);
      if (after == mPosition) break;
      mPosition = after;
      if (unterminated) return false;
    }
  }
  return true;
}

EffectToken EffectLexer::Scan() {
  EffectToken token;
  if (!SkipSpaceAndComments()) {
    token.kind = EffectToken::Invalid;
    token.text = "unterminated comment";
    token.line = mLine;
    return token;
  }
  token.line = mLine;
  // At the end of the text the default End token is returned, with empty text.
  if (mPosition >= mText.size()) return token;

  const std::size_t start = mPosition;
  const char c = mText[mPosition];
  if (IsIdentifierStart(c)) {
    while (mPosition < mText.size() && IsIdentifierCharacter(mText[mPosition])) ++mPosition;
    token.kind = EffectToken::Identifier;
  } else if (std::isdigit(static_cast<unsigned char>(c)) ||
             (c == '.' && mPosition + 1 < mText.size() &&
              std::isdigit(static_cast<unsigned char>(mText[mPosition + 1])))) {
    // Digits, letters (hex digits, exponents, an 'f' suffix), points and exponent signs; the
    // parser decides whether the whole is a number it accepts.
    const bool hex = mText.compare(start, 2, "0x") == 0 || mText.compare(start, 2, "0X") == 0;
    while (mPosition < mText.size()) {
      const char d = mText[mPosition];
      const char previous = mPosition > start ? mText[mPosition - 1] : '\0';
      // A sign continues a number only right after an exponent letter outside hex, so 1.5e-3f is
      // one token, while in 0x1e-2 the scan stops before the minus.
      const bool exponentSign = (d == '+' || d == '-') && (previous == 'e' || previous == 'E') && !hex;
      if (!IsIdentifierCharacter(d) && d != '.' && !exponentSign) break;
      ++mPosition;
    }
    token.kind = EffectToken::Number;
  } else {
    // Every other character is a one-character symbol, so == arrives as two tokens.
    ++mPosition;
    token.kind = EffectToken::Symbol;
  }
  token.text = mText.substr(start, mPosition - start);
  return token;
}

bool EffectLexer::ReadBlock(std::string_view& body, uint32_t& firstLine) {
  // Rescans from just after the '{' token, discarding the lookahead Next had already scanned past
  // it.
  const std::size_t open = mLastEnd;
  const uint32_t line = mLastLine;
  firstLine = line;

  int depth = 1;
  std::size_t i = open;
  uint32_t currentLine = line;
  while (i < mText.size()) {
    const char c = mText[i];
    if (c == '\n') {
      ++currentLine;
      ++i;
    } else {
      bool unterminated = false;
      const std::size_t after = SkipComment(mText, i, currentLine, unterminated);
      if (after != i) {
        i = after;
        continue;
      }
      // Braces inside comments were skipped above and do not count. For { a { b } } the depth goes
      // 2, 1, 0 and the body is " a { b } ".
      if (c == '{') ++depth;
      if (c == '}' && --depth == 0) break;
      ++i;
    }
  }
  if (depth != 0) {
    // An unclosed block leaves the lexer at the end of the text, with End as the next token.
    mPosition = mText.size();
    mLine = currentLine;
    mNext = EffectToken{EffectToken::End, {}, mLine};
    return false;
  }
  body = mText.substr(open, i - open);
  // The closing brace is left out of the body and skipped before the next token is scanned.
  mPosition = i + 1;
  mLine = currentLine;
  mNext = Scan();
  return true;
}

}  // namespace Nimbic::gfx
