// Reading the leading block and running the matchers: bytes per second on
// a real 75 KB header (one of our own of that size when the real replays
// are absent) and on a 64 MiB block without a zero byte.

#include "platform/platform.h"
#include "replay/block_scanner.h"
#include "replay/header.h"
#include "support/quoted_date.h"
#include "support/real_replays.h"
#include "support/replay_fixtures.h"
#include "text/patterns.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>

namespace zandrel {
namespace {

// The path is worked out once, on the first call, and kept for the rest of the run. Without the
// real replays, the fixture is written to the temporary folder and its path is returned instead.
const std::string &RealReplay() {
  static const std::string Path = [] {
    if (std::optional<std::string> Dir = test::RealReplaysDir())
      return *Dir + "/rajesh-rahul__1-1_26_0_0-112_eiffel_tower_ctf-EU-full.wotreplay";
    std::string Made = platform::GetTempPath() + "zandrel-bench-75kb.wotreplay";
    // The unnamed stream is closed at the end of its statement, so the bytes are in the file
    // before the path is handed out.
    for (const test::ReplayShape &Shape : test::ReplayShapes())
      if (Shape.FileName == "huge block.wotreplay")
        std::ofstream(Made, std::ios::binary)
            .write(Shape.Bytes.data(), static_cast<std::streamsize>(Shape.Bytes.size()));
    return Made;
  }();
  return Path;
}

// Replays whose block runs to the end of a 64 MiB file. Random bytes from
// 1 to 255; and JSON-like text dense with quotes and dates that almost
// match, the scan's worst case.
std::string MakeHuge(const char *Name, const std::string &Chunk) {
  std::string Path = platform::GetTempPath() + Name;
  // A file left under this name by an earlier run is emptied first.
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  // The length is given as 12 because the head holds zero bytes, at which a plain C string would
  // end. The block starts after these bytes, so their zeros do not close it.
  Out.write("\x12\x32\x34\x11\x01\x00\x00\x00\xff\xff\xff\xff", 12);
  // Whole chunks are written, so the 1 MiB chunks used below take 64 passes and give a file of 64
  // MiB and 12 bytes. An empty chunk would never end the loop.
  for (std::size_t Written = 0; Written < (64u << 20); Written += Chunk.size())
    Out.write(Chunk.data(), static_cast<std::streamsize>(Chunk.size()));
  return Path;
}

const std::string &HugeReplay() {
  static const std::string Path = [] {
    // The fixed seed gives the same bytes in every run, so timings can be compared.
    std::mt19937 Random(1);
    std::string Chunk(1 << 20, ' ');
    // The remainder is 0 to 254, so adding 1 leaves out zero, which would end the block early.
    for (char &C : Chunk)
      C = static_cast<char>(1 + Random() % 255);
    return MakeHuge("zandrel-bench-64mib-random.wotreplay", Chunk);
  }();
  return Path;
}

const std::string &DenseReplay() {
  static const std::string Path = [] {
    const std::string Piece =
        "{\"a\": \"05.07.2012 22:53\", \"b\": 12345, \"clientVersion\": \"x\"} ";
    std::string Chunk;
    // A piece is 60 bytes, so the loop overshoots 1 MiB and the text is then cut. The last 16
    // bytes are a broken piece that stops within the year, and the next chunk starts right after
    // it.
    while (Chunk.size() < (1 << 20))
      Chunk += Piece;
    Chunk.resize(1 << 20);
    return MakeHuge("zandrel-bench-64mib-dense.wotreplay", Chunk);
  }();
  return Path;
}

// Joins the pieces into one string, so the whole block, up to 64 MiB here, is held in memory.
std::string BlockOf(const std::string &Path) {
  platform::InputFile Replay(Path, platform::Sharing::ReadWrite);
  std::string Block;
  ReadLeadingBlock(Replay, [&Block](std::string_view Piece) { Block += Piece; });
  return Block;
}

// The block is read once for each path and its size is remembered, as the library may call a
// benchmark function several times while it settles the number of iterations.
std::int64_t BlockSize(const std::string &Path) {
  static std::map<std::string, std::int64_t> Sizes;
  auto [It, New] = Sizes.try_emplace(Path, 0);
  if (New)
    It->second = static_cast<std::int64_t>(BlockOf(Path).size());
  return It->second;
}

// Reading the block alone, and reading it with the scan for the version and
// the date, as a run does.
void Read(benchmark::State &State, const std::string &Path, bool Scan) {
  for (auto _ : State) {
    // Opening the file is part of the measured time. The scanner carries state from piece to
    // piece, so each iteration needs a new one.
    platform::InputFile Replay(Path, platform::Sharing::ReadWrite);
    BlockScanner Scanner;
    ReadLeadingBlock(Replay, [&](std::string_view Piece) {
      if (Scan)
        Scanner.Feed(Piece);
    });
    // Using the result keeps the compiler from dropping the work that leads to it.
    benchmark::DoNotOptimize(Scanner.Stamp());
  }
  // Asked for after the loop, so the extra read on a first call is not timed.
  State.SetBytesProcessed(State.iterations() * BlockSize(Path));
}

// The block is read before the loop, so only the matcher is timed, and it gets the whole block as
// a single piece.
template <typename Matcher>
void Match(benchmark::State &State, const std::string &Path, Matcher M) {
  std::string Block = BlockOf(Path);
  for (auto _ : State)
    benchmark::DoNotOptimize(M(Block));
  State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(Block.size()));
}

// The path is an argument, so a file that must be generated is finished before the timed loop in
// Read begins.
void BM_ReadReal(benchmark::State &S) { Read(S, RealReplay(), false); }
void BM_ReadHuge(benchmark::State &S) { Read(S, HugeReplay(), false); }
void BM_ReadAndScanReal(benchmark::State &S) { Read(S, RealReplay(), true); }
void BM_ReadAndScanHuge(benchmark::State &S) { Read(S, HugeReplay(), true); }
void BM_ReadAndScanDense(benchmark::State &S) { Read(S, DenseReplay(), true); }
BENCHMARK(BM_ReadReal);
BENCHMARK(BM_ReadHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndScanReal);
BENCHMARK(BM_ReadAndScanHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndScanDense)->Unit(benchmark::kMillisecond);

// Both answers go into the result, so neither can be left out of the measurement.
auto Scan = [](std::string_view T) {
  BlockScanner Scanner;
  Scanner.Feed(T);
  return Scanner.Stamp() + Scanner.ClientVersion();
};
// What a dry run adds: the battle's keys, in one more pass.
auto Battle = [](std::string_view T) {
  BattleScanner Scanner;
  Scanner.Feed(T);
  return Scanner.Value(BattleKey::DateTime).has_value();
};
auto QuotedDate = [](std::string_view T) { return test::FindQuotedDateTime(T).has_value(); };
auto DateRowLine = [](std::string_view T) { return MatchDateRow(T).has_value(); };
auto LeadingDateText = [](std::string_view T) { return MatchLeadingDate(T).has_value(); };

void BM_ScannerReal(benchmark::State &S) { Match(S, RealReplay(), Scan); }
void BM_ScannerHuge(benchmark::State &S) { Match(S, HugeReplay(), Scan); }
void BM_QuotedDateReal(benchmark::State &S) { Match(S, RealReplay(), QuotedDate); }
void BM_QuotedDateHuge(benchmark::State &S) { Match(S, HugeReplay(), QuotedDate); }
void BM_DateRowHuge(benchmark::State &S) { Match(S, HugeReplay(), DateRowLine); }
void BM_LeadingDateHuge(benchmark::State &S) { Match(S, HugeReplay(), LeadingDateText); }
void BM_BattleScannerReal(benchmark::State &S) { Match(S, RealReplay(), Battle); }
void BM_BattleScannerHuge(benchmark::State &S) { Match(S, HugeReplay(), Battle); }
void BM_BattleScannerDense(benchmark::State &S) { Match(S, DenseReplay(), Battle); }
BENCHMARK(BM_BattleScannerReal);
BENCHMARK(BM_BattleScannerHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleScannerDense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScannerReal);
BENCHMARK(BM_ScannerHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuotedDateReal);
BENCHMARK(BM_QuotedDateHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateRowHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeadingDateHuge)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zandrel
