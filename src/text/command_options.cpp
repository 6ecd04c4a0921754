/*
 * Sorts a command line in one pass into option bits, OR-ed together so that repeating an option
 * changes nothing, and the indexes of the other arguments; an option the table lacks ends the pass
 * by throwing.
 */
#include "text/command_options.h"

#include "base/texts.h"

namespace zandrel {
namespace {

unsigned FlagNamed(const std::string &Argument, const OptionRules &Rules) {
  for (const OptionName &Option : Rules.Names)
    if (Argument == Option.Name)
      return Option.Flag;
  throw UsageError(Str(texts::UnknownOption) + Argument, Rules.Usage);
}

} // namespace

CommandOptions ReadOptions(const std::vector<std::string> &Arguments, const OptionRules &Rules) {
  CommandOptions Result;
  bool OptionsEnded = false;
  for (std::size_t Index = 0; Index < Arguments.size(); ++Index) {
    const std::string &Argument = Arguments[Index];
    // The empty test must come before Argument[0]. A lone "-" counts as an option, so it raises
    // the usage error unless the table names it.
    if (OptionsEnded || Argument.empty() || Argument[0] != '-') {
      Result.Positionals.push_back(Index);
      OptionsEnded = OptionsEnded || Rules.FirstPositionalEnds;
    } else if (Argument == "--") {
      OptionsEnded = true;
    } else {
      Result.Flags |= FlagNamed(Argument, Rules);
    }
  }
  return Result;
}

Error UsageError(std::string_view Message, std::string_view Usage) {
  return Error::Usage(std::string(Message) + "\r\n" + std::string(Usage));
}

} // namespace zandrel
