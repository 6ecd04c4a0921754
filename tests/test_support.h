#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace zandrel::test {

// A fresh folder for one test, removed afterwards unless the test failed.
class ScopedTempDir {
public:
  ScopedTempDir();
  ~ScopedTempDir();
  const std::filesystem::path &Path() const { return Dir; }
  std::string File(std::string_view Name) const { return (Dir / Name).string(); }

private:
  std::filesystem::path Dir;
};

std::string ReadBytes(const std::string &Path);
void WriteBytes(const std::string &Path, std::string_view Bytes);

// The folder of real replays; a test that needs it fails when it is missing.
std::string ReplaysDir();

} // namespace zandrel::test
