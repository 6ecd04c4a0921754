/*
 * Gives tests temporary folders, a working directory and environment variables that destructors
 * clean up or put back, and reads and writes whole files as raw bytes.
 */
#include "support/test_support.h"

#include "base/language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace zandrel::test {
namespace {

// Removes the variable when Value is nullopt. On Windows _putenv_s removes it for an empty string
// too, so there the two cases come to the same.
void SetVariable(const std::string &Name, const std::optional<std::string> &Value) {
#ifdef _WIN32
  _putenv_s(Name.c_str(), Value ? Value->c_str() : "");
#else
  if (Value)
    setenv(Name.c_str(), Value->c_str(), 1);
  else
    unsetenv(Name.c_str());
#endif
}

} // namespace

ScopedTempDir::ScopedTempDir() {
  std::random_device Random;
  Dir = std::filesystem::temp_directory_path() /
        ("zandrel-test-" + std::to_string(Random()) + std::to_string(Random()));
  std::filesystem::create_directories(Dir);
}

ScopedTempDir::~ScopedTempDir() {
  if (::testing::Test::HasFailure()) {
    std::fprintf(stderr, "kept for inspection: %s\n", Dir.string().c_str());
    return;
  }
  std::error_code Ignored;
  // The error_code overload keeps a failed removal, such as a file still open on Windows, from
  // throwing out of the destructor, which would end the whole test program.
  std::filesystem::remove_all(Dir, Ignored);
}

ScopedWorkingDir::ScopedWorkingDir(const std::filesystem::path &Dir)
    : Previous(std::filesystem::current_path()) {
  std::filesystem::current_path(Dir);
}

ScopedWorkingDir::~ScopedWorkingDir() {
  std::error_code Ignored;
  std::filesystem::current_path(Previous, Ignored);
}

ScopedEnvironment::~ScopedEnvironment() {
  for (const auto &[Name, Value] : Saved)
    SetVariable(Name, Value);
}

void ScopedEnvironment::Remember(const std::string &Name) {
  // Only the first change of a name saves its value: after Set to "1" and then to "2", the
  // destructor still restores what stood before "1". Saving again here would put back the test's
  // own value.
  if (Saved.count(Name))
    return;
  const char *Value = std::getenv(Name.c_str());
  Saved[Name] = Value ? std::optional<std::string>(Value) : std::nullopt;
}

void ScopedEnvironment::Set(const std::string &Name, const std::string &Value) {
  Remember(Name);
  SetVariable(Name, Value);
}

void ScopedEnvironment::Unset(const std::string &Name) {
  Remember(Name);
  SetVariable(Name, std::nullopt);
}

std::string ReadBytes(const std::string &Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

void WriteBytes(const std::string &Path, std::string_view Bytes) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

std::string NarrowText(std::string_view Utf8) {
  bool Exact = false;
  return platform::NarrowFromUtf8(Utf8, Exact);
}

} // namespace zandrel::test
