/*
 * Makes a randomly named temporary folder for a test, deletes it in the destructor unless the test
 * has failed, and reads and writes whole files as raw bytes.
 */
#include "test_support.h"

#include <gtest/gtest.h>

namespace zandrel::test {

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
  std::filesystem::remove_all(Dir, Ignored);
}

std::string ReadBytes(const std::string &Path) {
  // Binary mode keeps "\r\n" as two bytes on Windows, so comparisons see the exact contents.
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

void WriteBytes(const std::string &Path, std::string_view Bytes) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

std::string ReplaysDir() { return ZANDREL_REPLAYS_DIR; }

} // namespace zandrel::test
