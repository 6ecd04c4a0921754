/*
 * Checks the catalogues while compiling, converts them once to the platform's narrow encoding, and
 * builds the messages from them. A request goes from Say, Str or Fill through In to TextsIn, which
 * converts every language on its first call and afterwards only indexes the stored arrays. The
 * views handed out point into that store, which is never changed once built, so callers may keep
 * them through the run. The *Text functions add values by placeholder or on lines of their own.
 * The messages about I/O and system errors are fixed English, with WriteHint adding advice in the
 * user's language where a write failed.
 */
#include "base/texts.h"

#include "base/languages.h"

#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace zandrel::texts {
namespace {

// Every text of every language checked while the program is compiled, each
// text on its own (see IsSound).
template <std::size_t Language, std::size_t Text> struct Checked {
  // Each text is compared with the same text of Catalogues[0], the Russian one, which makes that
  // catalogue the reference for the others. Because the assertion sits in a template of its own, a
  // failure shows the numbers of the language and the text in the compiler's message.
  static_assert(IsSound(*Catalogues[Language], *Catalogues[0], Text));
  // Exists to be named: reading Sound instantiates Checked for that pair, and that sets off the
  // assertion above.
  static constexpr bool Sound = true;
};

// Takes one language and unfolds the index sequence into every text number, 0 to Count - 1.
template <std::size_t Language, std::size_t... Text>
constexpr bool IsWhole(std::index_sequence<Text...>) {
  // The fold names Checked for every text, so all of them are instantiated and several bad texts
  // are reported in one build, not just the first.
  return (Checked<Language, Text>::Sound && ...);
}

// The outer half of the check: one IsWhole for each language, each with a fresh sequence of all
// text numbers.
template <std::size_t... Language>
constexpr bool EveryLanguageIsWhole(std::index_sequence<Language...>) {
  return (IsWhole<Language>(std::make_index_sequence<Count>()) && ...);
}
// This line is what makes the templates above run. The number of languages comes from Catalogues
// itself, so a catalogue added there is checked with no change here.
static_assert(EveryLanguageIsWhole(std::make_index_sequence<std::size(Catalogues)>()));
// TextsIn uses a Language's number as an index into Catalogues, so the order of that array
// matters. Swapping the first two would also change which texts the others are checked against.
static_assert(Catalogues[0]->Names[0] == "ru" && Catalogues[1]->Names[0] == "en",
              "Russian first, English second");

// The bound TextsIn tests a Language's number against before it indexes.
constexpr std::size_t LanguageCount = std::size(Catalogues);

using NarrowTexts = std::array<std::string, Count>;

// A language's texts in the platform's narrow encoding; a text the
// system's code page cannot spell is the English one.
NarrowTexts NarrowTextsOf(const Catalogue &Spoken) {
  // Starts as Count empty strings; the loop then sets each one at the position its text has in the
  // catalogue.
  NarrowTexts Narrow;
  for (std::size_t I = 0; I < Count; ++I) {
    // Declared inside the loop so that one text's result cannot carry over to the next.
    bool Exact = false;
    // Exact is the second result of the call: it tells whether the text came through with no
    // letter lost.
    Narrow[I] = platform::NarrowFromUtf8(Spoken.Texts[I].Utf8, Exact);
    // The whole text is replaced, not the single letters, so a run can mix languages. On a code
    // page without Cyrillic, "победа" becomes "victory", while a Russian text that is pure ASCII,
    // such as the WINEPREFIX label, stays as it is. The second Exact is not looked at, as there is
    // nothing further to fall back on.
    if (!Exact)
      Narrow[I] = platform::NarrowFromUtf8(EnglishTexts.Texts[I].Utf8, Exact);
  }
  return Narrow;
}

// Returns a reference into a function-local static. The language rule for such statics lets the
// first callers arrive on several threads: one builds the table, the others wait for it.
const NarrowTexts &TextsIn(Language Which) {
  // Converted once for the run.
  static const std::vector<NarrowTexts> All = [] {
    // Filled in the order of Catalogues, so position N here is language N there. All languages are
    // converted, not just the user's, because In may be asked for another one.
    std::vector<NarrowTexts> Each;
    for (const Catalogue *Spoken : Catalogues)
      Each.push_back(NarrowTextsOf(*Spoken));
    // Afterwards the vector is const: no later growth can move the strings that views already
    // point to.
    return Each;
  }();
  // The enum's number is the index, with no table between the two.
  std::size_t Index = static_cast<std::size_t>(Which);
  // A number with no catalogue gets English instead of reading past the end of All.
  return All[Index < LanguageCount ? Index : static_cast<std::size_t>(Language::English)];
}

} // namespace

// The user's language is asked for on every call and is not remembered here; just the converted
// texts are.
std::string_view Say(Id Which) { return In(Which, platform::UserLanguage()); }

// Gives an owned copy, which the functions below need because they append to it with +, and a view
// has no such operator with a string.
std::string Str(Id Which) { return std::string(Say(Which)); }

// Which is used as an index with no range check, so it must be the Id of a text, below Count. The
// view is part of a stored std::string, so its text is also null-terminated at its end.
std::string_view In(Id Which, Language Spoken) { return TextsIn(Spoken)[Which]; }

// The values are views and are read before Fill returns, so temporaries made in the call, such as
// std::to_string results, live long enough.
std::string Fill(Id Which, std::initializer_list<std::string_view> Values) {
  return FillText(Say(Which), Values);
}

// Goes through the text once from left to right and never rereads what it inserted, so a value
// that itself contains "{1}" comes out unchanged. A placeholder has exactly one character between
// its braces, so "{10}" is plain text. With the value "1.2", "none (nearest: {1})" gives "none
// (nearest: 1.2)". The same number may occur more than once, and values no placeholder names are
// ignored.
std::string FillText(std::string_view Text, std::initializer_list<std::string_view> Values) {
  std::string Filled;
  // Works byte by byte. This is sound for UTF-8, where the bytes of a longer character are never
  // equal to a brace or a digit.
  for (std::size_t I = 0; I < Text.size(); ++I) {
    // The length test comes first, so the two characters ahead are read just when they exist. '1'
    // gives index 0 and '2' gives 1. "{0}" gives -1, which as std::size_t is huge and so fails the
    // test below. Values.size() stands for "no placeholder here".
    std::size_t Number = I + 2 < Text.size() && Text[I] == '{' && Text[I + 2] == '}'
                             ? static_cast<std::size_t>(Text[I + 1] - '1')
                             : Values.size();
    // One comparison turns away ordinary characters, numbers with no value given and anything else
    // found between braces.
    if (Number < Values.size()) {
      // An initializer_list has no index operator, hence the step through begin().
      Filled += Values.begin()[Number];
      // Skips the digit and the closing brace; the loop's own step passes the opening one.
      I += 2;
    } else {
      // A placeholder left without a value stays visible in the message, its three characters
      // copied one at a time.
      Filled += Text[I];
    }
  }
  return Filled;
}

// The path is appended after the text and not passed through Fill, so braces in a file name are
// never taken for a placeholder. A line of its own keeps a long path whole and easy to copy.
std::string PathNotInCodePageText(const std::string &Path) {
  return Str(PathNotInCodePage) + "\r\n" + Path;
}

std::string PathTooLongText(const std::string &Path) { return Str(PathTooLong) + "\r\n" + Path; }

std::string RunnerWineNotFoundText(const std::string &Wine) {
  return Str(RunnerWineNotFound) + "\r\n" + Wine;
}

// What chooses just the first line. The path and the system's error follow as given, so an empty
// SystemError leaves the message ending in a line break.
std::string NotStartedText(Id What, const std::string &Path, const std::string &SystemError) {
  return Str(What) + "\r\n" + Path + "\r\n" + SystemError;
}

// Who follows the path in brackets on the same line: the user, or a description of the users, who
// can change the file.
std::string OthersFileText(const std::string &Path, const std::string &Who) {
  return Str(OthersFile) + "\r\n" + Path + " (" + Who + ")";
}

std::string FlatpakNotFoundText(const std::string &Bottle) {
  return Str(FlatpakNotFound) + "\r\n" + Bottle;
}

// Build fills {1} and PrefixBuild {2}. The English text names {2} twice and the Russian once, and
// FillText serves both from the same two values.
std::string PortProtonWineOlderText(const std::string &Build, const std::string &PrefixBuild,
                                    const std::string &Folder) {
  return Fill(PortProtonWineOlder, {Build, PrefixBuild}) + "\r\n" + Folder;
}

// Runtime goes inside the sentence as {1}; Proton, the path, goes below it.
std::string RuntimeMissingText(const std::string &Runtime, const std::string &Proton) {
  return Fill(RuntimeMissing, {Runtime}) + "\r\n" + Proton;
}

// The two versions are of one type, so the compiler cannot catch a swap: {1} is the Proton that
// would run, {2} the one the prefix has.
std::string ProtonOlderText(const std::string &ProtonVersion, const std::string &PrefixVersion,
                            const std::string &Proton) {
  return Fill(ProtonOlder, {ProtonVersion, PrefixVersion}) + "\r\n" + Proton;
}

std::string OtherEditionRowText(std::size_t Line, std::string_view Name, std::string_view Edition,
                                std::size_t Decides) {
  return Fill(ReportRowOtherEdition,
              {std::to_string(Line), Name, Edition, std::to_string(Decides)});
}

// Decides is {3} here but {4} in OtherEditionRowText, since no edition stands before it.
std::string ShadowedRowText(std::size_t Line, std::string_view Name, std::size_t Decides) {
  return Fill(ReportRowShadowed, {std::to_string(Line), Name, std::to_string(Decides)});
}

// Compares Code with each row of a short table and falls back to the bare number. 3 gives "Invalid
// filename"; 105, which has a name in the header but no row here, gives "I/O error 105".
std::string IoErrorText(unsigned long Code) {
  struct Message {
    unsigned long Code;
    const char *Text;
  };
  // The table is searched from the top, so its order has no effect as long as no code appears
  // twice. The codes with a name use it, which keeps them in step with the header.
  static constexpr Message Messages[] = {{IoFileNotFound, "File not found"},
                                         {3, "Invalid filename"},
                                         {IoTooManyOpenFiles, "Too many open files"},
                                         {IoAccessDenied, "File access denied"},
                                         {100, "Read beyond end of file"},
                                         {IoDiskFull, "Disk full"},
                                         {106, "Invalid numeric input"}};
  for (const Message &M : Messages)
    if (M.Code == Code)
      return M.Text;
  return "I/O error " + std::to_string(Code);
}

// An empty text, or one of nothing but spaces, control characters and full stops, comes back
// empty. "Access is denied.\r\n" becomes "Access is denied", ready for callers that put their own
// punctuation or line break after it.
std::string TrimOsMessage(std::string Text) {
  // The cut comes before the trimming, so a space or full stop that the cut leaves at the end is
  // removed too. The length is counted in bytes.
  if (Text.size() > 256)
    Text.resize(256);
  // The cast matters: where char is signed, a byte of a non-English letter is negative, would pass
  // as <= 32 and would be eaten from the end of the message. The test for empty must stay first,
  // as back() on an empty string is undefined.
  while (!Text.empty() && (static_cast<unsigned char>(Text.back()) <= 32 || Text.back() == '.'))
    Text.pop_back();
  return Text;
}

// OsText closes the message with nothing after it, so the result has no final full stop when the
// text was trimmed.
std::string OpenErrorText(const std::string &FullPath, const std::string &OsText) {
  return "Cannot open file \"" + FullPath + "\". " + OsText;
}

// The result mixes languages on purpose of its parts: the first line is English plus the system's
// words, the last is the hint in the user's language. Fault only affects that hint.
std::string CreateErrorText(const std::string &FullPath, const std::string &OsText,
                            FileFault Fault) {
  return "Cannot create file \"" + FullPath + "\". " + OsText + "\r\n" +
         std::string(WriteHint(Fault, platform::UserLanguage()));
}

// Takes no system text, unlike CreateErrorText: Fault alone tells the user the likely cause.
std::string StreamWriteErrorText(const std::string &FullPath, FileFault Fault) {
  return std::string(StreamWriteError) + "\r\n" + FullPath + "\r\n" +
         std::string(WriteHint(Fault, platform::UserLanguage()));
}

// The language is a parameter, so a caller can have the hint in one that is not the user's. The
// view comes from the stored texts and needs no copy to outlive the call.
std::string_view WriteHint(FileFault Fault, Language Which) {
  switch (Fault) {
  case FileFault::NoSpace:
    return In(WriteHintNoSpace, Which);
  case FileFault::NoRight:
    return In(WriteHintNoRight, Which);
  // A path that was not found has no advice of its own and shares the general hint. Both cases are
  // listed, with no default, so that a compiler that warns about unhandled enumerators can point
  // here when FileFault grows.
  case FileFault::NotFound:
  case FileFault::Other:
    break;
  }
  // Stands after the switch so that a value outside the enumerators also gets a hint and the
  // function returns on every path.
  return In(WriteHintOther, Which);
}

// With code 5 and "Access is denied" the result is "System Error.  Code: 5.", then the system's
// words on the next line.
std::string SystemErrorText(unsigned long Code, const std::string &OsText) {
  // OsText is ignored here: for code 0 the system's words would describe success or nothing at
  // all.
  if (Code == 0)
    return "A call to an OS function failed";
  // Two spaces after "Error.", as the run-time library writes it.
  return "System Error.  Code: " + std::to_string(Code) + ".\r\n" + OsText;
}

// Has no colon or full stop, so it can take the place of a trimmed system message inside the texts
// above.
std::string UnknownSystemError(unsigned long Code) { return "Error " + std::to_string(Code); }

// Message is taken by value because it is changed here. The result ends with a line break of its
// own, which the other messages leave to their callers.
std::string EscapedErrorText(const std::string &Class, const std::string &Module,
                             std::string Message) {
  // Tests for empty before back(). A message that already ends in a full stop gets no second one,
  // and an empty one becomes a lone full stop.
  if (Message.empty() || Message.back() != '.')
    Message += '.';
  return "Exception " + Class + " in module " + Module + " at 00000000.\r\n" + Message + "\r\n";
}

// ZANDREL_VERSION is a macro, so the version is fixed when this source is compiled. The view is
// made a string first because + needs one.
std::string VersionLine(std::string_view Program) {
  return std::string(Program) + " " + ZANDREL_VERSION;
}

} // namespace zandrel::texts
