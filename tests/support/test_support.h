#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel::test {

// A fresh folder for one test, removed afterwards unless the test failed
// (then it is kept for inspection and named on standard error).
class ScopedTempDir {
public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir &) = delete;
  ScopedTempDir &operator=(const ScopedTempDir &) = delete;
  const std::filesystem::path &Path() const { return Dir; }
  std::string File(std::string_view Name) const { return (Dir / Name).string(); }

private:
  std::filesystem::path Dir;
};

// Enters a folder for the life of the object, then returns to the one the
// test was in.
class ScopedWorkingDir {
public:
  explicit ScopedWorkingDir(const std::filesystem::path &Dir);
  ~ScopedWorkingDir();
  ScopedWorkingDir(const ScopedWorkingDir &) = delete;
  ScopedWorkingDir &operator=(const ScopedWorkingDir &) = delete;

private:
  std::filesystem::path Previous;
};

// Changes environment variables for the life of the object, then puts back
// each one as it was, set or unset.
class ScopedEnvironment {
public:
  ScopedEnvironment() = default;
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment &) = delete;
  ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;
  void Set(const std::string &Name, const std::string &Value);
  void Unset(const std::string &Name);

private:
  void Remember(const std::string &Name);
  std::map<std::string, std::optional<std::string>> Saved;
};

std::string ReadBytes(const std::string &Path);
void WriteBytes(const std::string &Path, std::string_view Bytes);

// A text of UTF-8 as the platform's narrow text, as the program converts
// its own: in the system's ANSI code page on Windows.
std::string NarrowText(std::string_view Utf8);

} // namespace zandrel::test
