#pragma once
// Splits effect text into tokens, skipping white space and C/C++ comments, and hands out the
// raw text of a brace block (GLSL stage code) without interpreting it.
#include <cstdint>
#include <string_view>

namespace Nimbic::gfx {

struct EffectToken {
  enum Kind { End, Identifier, Number, Symbol, Invalid };
  Kind kind = End;
  std::string_view text;
  uint32_t line = 1;
};

class EffectLexer {
 public:
  explicit EffectLexer(std::string_view text);

  const EffectToken& Peek() const { return mNext; }
  EffectToken Next();
  // Called right after a '{' token was taken: reads up to the matching '}', which is consumed.
  // False (at the end of the text) when the block is not closed.
  bool ReadBlock(std::string_view& body, uint32_t& firstLine);

 private:
  EffectToken Scan();
  // False at an unterminated block comment.
  bool SkipSpaceAndComments();

  std::string_view mText;
  std::size_t mPosition = 0;
  uint32_t mLine = 1;
  EffectToken mNext;
  // Where the token last handed out by Next ends, and its line.
  std::size_t mLastEnd = 0;
  uint32_t mLastLine = 1;
};

// True for the characters of an identifier after its first one.
bool IsIdentifierCharacter(char c);
bool IsIdentifierStart(char c);

}  // namespace Nimbic::gfx
