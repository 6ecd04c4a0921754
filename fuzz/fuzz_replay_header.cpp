// The replay's leading block and what is read from it. The block must be
// the bytes the layout defines; the date matchers must agree with PCRE2;
// the streaming readers must give the same answers whatever the pieces.

#include "platform/platform.h"
#include "replay/block_scanner.h"
#include "replay/header.h"
#include "support/pcre2_oracle.h"
#include "support/whole_block.h"
#include "text/json_check.h"

#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// What the layout says the block is: after the 12-byte head (unless it
// holds the old marker), up to and including the first zero byte.
std::string ExpectedBlock(std::string_view File) {
  if (File.size() < 12 || File.substr(0, 4) == std::string_view("\x10\x32\x34\x12", 4))
    return {};
  std::string_view Rest = File.substr(12);
  std::size_t Zero = Rest.find('\0');
  return std::string(Zero == std::string_view::npos ? Rest : Rest.substr(0, Zero + 1));
}

std::string ReadThroughAFile(std::string_view Bytes) {
  int Fd = memfd_create("replay", 0);
  if (Fd < 0 || write(Fd, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size()))
    std::abort();
  std::string Block = zandrel::test::WholeBlock("/proc/self/fd/" + std::to_string(Fd));
  close(Fd);
  return Block;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size) {
  static const zandrel::test::Oracle QuotedDate(zandrel::test::QuotedDateTimePattern);
  static const zandrel::test::Oracle LeadingDate(zandrel::test::LeadingDatePattern);
  std::string_view File(reinterpret_cast<const char *>(Data), Size);

  std::string Block = ReadThroughAFile(File);
  if (Block != ExpectedBlock(File))
    std::abort();
  if (zandrel::test::OurSpans(0, Block) != QuotedDate.Match(Block))
    std::abort();
  if (zandrel::test::OurSpans(1, File) != LeadingDate.Match(File))
    std::abort();

  // The streaming scanner, fed in uneven pieces, against the whole block.
  zandrel::BlockScanner Scanner;
  for (std::size_t At = 0, Piece = 1; At < Block.size(); At += Piece, Piece = Piece * 3 % 17 + 1)
    Scanner.Feed(std::string_view(Block).substr(At, Piece));
  if (Scanner.ClientVersion() != zandrel::test::ExtractClientVersion(Block) ||
      Scanner.Stamp() != zandrel::test::WholeBlockStamp(Block))
    std::abort();
  zandrel::JsonObjectCheck Whole, Pieces;
  Whole.Feed(Block);
  for (std::size_t At = 0, Piece = 1; At < Block.size(); At += Piece, Piece = Piece * 5 % 23 + 1)
    Pieces.Feed(std::string_view(Block).substr(At, Piece));
  if (Whole.Closed() != Pieces.Closed() ||
      (Whole.Closed() &&
       (Whole.End() != Pieces.End() || Whole.EndOfSpace() != Pieces.EndOfSpace())))
    std::abort();
  return 0;
}
