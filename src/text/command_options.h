#pragma once

// The command line of either program: its options, named in a table, and
// its other (positional) arguments, kept by their index. Each program adds
// its own rules on top: which positionals it takes, which options clash.

#include "base/error.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// An option's name ("--help", "-h") and the flag, a bit, it sets.
struct OptionName {
  std::string_view Name;
  unsigned Flag;
};

struct OptionRules {
  std::span<const OptionName> Names;
  // The program's usage, the line shown under a usage error.
  std::string_view Usage;
  // Whether the first positional ends the options (options, then a file),
  // rather than options and positionals mixing.
  bool FirstPositionalEnds = false;
};

struct CommandOptions {
  unsigned Flags = 0;
  // The index in the arguments of each positional one, in order.
  std::vector<std::size_t> Positionals;

  bool Has(unsigned Flag) const { return (Flags & Flag) != 0; }
};

// Reads Arguments, the texts after the program's own name. An argument that
// starts with "-" is an option, but for "--", which ends the options: what
// follows it is positional, "--" included; an empty argument is positional.
// Raises the usage error of Say(texts::UnknownOption) and the argument for an
// option the table does not name.
CommandOptions ReadOptions(const std::vector<std::string> &Arguments, const OptionRules &Rules);

// A usage error (Error::Usage): Message, and the usage on the next line.
Error UsageError(std::string_view Message, std::string_view Usage);

} // namespace zandrel
