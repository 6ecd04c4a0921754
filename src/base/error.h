#pragma once

#include <stdexcept>
#include <string>

namespace zandrel {

// The one error type of the program. what() is the final text the user sees,
// in the platform's narrow encoding; the run's trap prints it unchanged.
class Error : public std::runtime_error {
public:
  explicit Error(const std::string &Message) : std::runtime_error(Message) {}
};

} // namespace zandrel
