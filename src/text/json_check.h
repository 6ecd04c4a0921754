#pragma once

// Whether bytes make one whole JSON object, read as they arrive, piece by
// piece, so that the text is never held whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zandrel {

class JsonObjectCheck {
public:
  // The next bytes, in order. Once the object has closed, only the white
  // space right after it is counted; the rest is not looked at.
  void Feed(std::string_view Bytes);

  // True when the bytes fed so far hold one whole object, white space
  // allowed before it: its grammar (RFC 8259, bytes above 127 taken as they
  // are), nested no deeper than MaxDepth.
  bool Closed() const { return State == Mode::Done; }
  // The bytes up to the object's closing brace, and up to the end of the
  // white space that follows it; meaningful once Closed.
  std::uint64_t End() const { return ObjectEnd; }
  std::uint64_t EndOfSpace() const { return SpaceEnd; }

  // Deeper than any real replay header (under ten), and little to keep.
  static constexpr std::size_t MaxDepth = 256;

private:
  enum class Mode : unsigned char {
    Start,        // white space, then '{'
    Value,        // a value must come
    ValueOrClose, // after '[': a value or ']'
    Key,          // after ',' in an object: a key
    KeyOrClose,   // after '{': a key or '}'
    Colon,        // after a key
    After,        // after a value: ',' or the closing bracket
    String,
    Escape,
    Hex,
    Literal,
    Number,
    Done,
    Failed
  };
  // Within a number: what came last.
  enum class NumberPart : unsigned char { Minus, Zero, Whole, Dot, Fraction, E, ESign, Exponent };

  bool Step(char C);
  bool StartValue(char C);
  bool StepNumber(char C);
  bool Close(char C);

  Mode State = Mode::Start;
  NumberPart Part = NumberPart::Minus;
  bool StringIsKey = false;
  int HexLeft = 0;
  std::string_view LiteralRest;
  std::string Open; // '{' and '[' not yet closed, innermost last
  std::uint64_t Fed = 0;
  std::uint64_t ObjectEnd = 0;
  std::uint64_t SpaceEnd = 0;
  bool SpaceEnded = false;
};

} // namespace zandrel
