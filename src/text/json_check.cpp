/*
 * Runs a state machine over the bytes of a JSON text, keeping the open brackets and the place
 * within the current token. Feed counts each byte and hands it to Step, which moves State and
 * returns false on a byte the grammar forbids; Feed then sets Failed, which is final. The state
 * stays in the object between calls, so a piece may end inside a word, a number or an escape.
 */
#include "text/json_check.h"

#include "base/utf8.h"

namespace zandrel {
namespace {

bool IsJsonSpace(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

} // namespace

void JsonObjectCheck::Feed(std::string_view Bytes) {
  for (char C : Bytes) {
    if (State == Mode::Failed || SpaceEnded)
      return;
    ++Fed;
    if (State == Mode::Done) {
      if (IsJsonSpace(C))
        SpaceEnd = Fed;
      else
        SpaceEnded = true;
    } else if (!Step(C)) {
      State = Mode::Failed;
    } else if (State == Mode::Done) {
      // Fed already counts the closing brace: for {} and two spaces ObjectEnd is 2, and SpaceEnd
      // goes on to 4.
      ObjectEnd = SpaceEnd = Fed;
    }
  }
}

bool JsonObjectCheck::Step(char C) {
  switch (State) {
  case Mode::Start:
    if (IsJsonSpace(C))
      return true;
    return C == '{' && StartValue(C);
  case Mode::Value:
  case Mode::ValueOrClose:
    if (IsJsonSpace(C))
      return true;
    if (C == ']' && State == Mode::ValueOrClose)
      return Close(C);
    return StartValue(C);
  case Mode::Key:
  case Mode::KeyOrClose:
    if (IsJsonSpace(C))
      return true;
    if (C == '}' && State == Mode::KeyOrClose)
      return Close(C);
    // State may change before C is checked, since a false return makes Feed overwrite it with
    // Failed.
    StringIsKey = true;
    State = Mode::String;
    return C == '"';
  case Mode::Colon:
    if (IsJsonSpace(C))
      return true;
    State = Mode::Value;
    return C == ':';
  case Mode::After:
    if (IsJsonSpace(C))
      return true;
    if (C == ',') {
      // Open is not empty here, as Close goes to Done with the last bracket. The modes chosen do
      // not accept a closing bracket, so [1,] fails.
      State = Open.back() == '{' ? Mode::Key : Mode::Value;
      return true;
    }
    return Close(C);
  case Mode::String:
    if (C == '"')
      State = StringIsKey ? Mode::Colon : Mode::After;
    else if (C == '\\')
      State = Mode::Escape;
    return static_cast<unsigned char>(C) >= 0x20;
  case Mode::Escape:
    State = C == 'u' ? Mode::Hex : Mode::String;
    HexLeft = 4;
    return std::string_view("\"\\/bfnrtu").find(C) != std::string_view::npos;
  case Mode::Hex:
    if (--HexLeft == 0)
      State = Mode::String;
    return IsHexDigit(C);
  case Mode::Literal:
    if (LiteralRest.empty() || C != LiteralRest.front())
      return false;
    LiteralRest.remove_prefix(1);
    if (LiteralRest.empty())
      State = Mode::After;
    return true;
  case Mode::Number:
    return StepNumber(C);
  case Mode::Done:
  case Mode::Failed:
    break;
  }
  return false;
}

bool JsonObjectCheck::StartValue(char C) {
  if (C == '{' || C == '[') {
    if (Open.size() == MaxDepth)
      return false;
    Open += C;
    State = C == '{' ? Mode::KeyOrClose : Mode::ValueOrClose;
    return true;
  }
  if (C == '"') {
    StringIsKey = false;
    State = Mode::String;
    return true;
  }
  for (std::string_view Word : {"true", "false", "null"}) {
    if (C == Word.front()) {
      // The words are string literals, so this view stays valid between calls of Feed.
      LiteralRest = Word.substr(1);
      State = Mode::Literal;
      return true;
    }
  }
  if (C != '-' && !IsDigit(C))
    return false;
  State = Mode::Number;
  Part = C == '-' ? NumberPart::Minus : C == '0' ? NumberPart::Zero : NumberPart::Whole;
  return true;
}

bool JsonObjectCheck::StepNumber(char C) {
  bool Digit = IsDigit(C);
  bool Exp = C == 'e' || C == 'E';
  switch (Part) {
  case NumberPart::Minus:
    Part = C == '0' ? NumberPart::Zero : NumberPart::Whole;
    return Digit;
  case NumberPart::Dot:
    Part = NumberPart::Fraction;
    return Digit;
  case NumberPart::E:
    Part = Digit ? NumberPart::Exponent : NumberPart::ESign;
    return Digit || C == '+' || C == '-';
  case NumberPart::ESign:
    Part = NumberPart::Exponent;
    return Digit;
  case NumberPart::Zero:
  case NumberPart::Whole:
  case NumberPart::Fraction:
  case NumberPart::Exponent:
    break;
  }
  // A digit after a leading zero falls through to After, where Close refuses it, so 01 fails.
  if (Digit && Part != NumberPart::Zero)
    return true;
  if (C == '.' && (Part == NumberPart::Zero || Part == NumberPart::Whole)) {
    Part = NumberPart::Dot;
    return true;
  }
  if (Exp && Part != NumberPart::Exponent) {
    Part = NumberPart::E;
    return true;
  }
  // The number is whole; the byte belongs to what follows it.
  State = Mode::After;
  // A number has no end mark of its own: in [1] the bracket both ends the number and closes the
  // array. State is After by now, so this call cannot come back here.
  return Step(C);
}

bool JsonObjectCheck::Close(char C) {
  if (Open.empty() || C != (Open.back() == '{' ? '}' : ']'))
    return false;
  Open.pop_back();
  State = Open.empty() ? Mode::Done : Mode::After;
  return true;
}

} // namespace zandrel
