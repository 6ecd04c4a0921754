// Reading the leading block and running the matchers: bytes per second on
// a real 75 KB header and on a 64 MiB block without a zero byte.

#include "platform/platform.h"
#include "replay/header.h"
#include "text/patterns.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace zandrel {
namespace {

const std::string RealReplay =
    std::string(ZANDREL_REPLAYS_DIR) +
    "/rajesh-rahul__1-1_26_0_0-112_eiffel_tower_ctf-EU-full.wotreplay";

// A replay whose block runs to the end of a 64 MiB file: JSON-like text with
// quotes, digits and dates that almost match, and no zero byte.
const std::string &HugeReplay() {
  static const std::string Path = [] {
    std::string Name = platform::GetTempPath() + "zandrel-bench-64mib.wotreplay";
    std::ofstream Out(Name, std::ios::binary | std::ios::trunc);
    Out.write("\x12\x32\x34\x11\x01\x00\x00\x00\xff\xff\xff\xff", 12);
    const std::string Piece = "{\"a\": \"05.07.2012 22:53\", \"b\": 12345, \"clientVersion\": \"x\"} ";
    std::string Chunk;
    while (Chunk.size() < (1 << 20))
      Chunk += Piece;
    Chunk.resize(1 << 20);
    for (int I = 0; I < 64; ++I)
      Out.write(Chunk.data(), static_cast<std::streamsize>(Chunk.size()));
    return Name;
  }();
  return Path;
}

std::string BlockOf(const std::string &Path) {
  platform::InputFile Replay(Path, platform::Sharing::ReadWrite);
  return std::string(ReadLeadingBlock(Replay).View());
}

void ReadBlock(benchmark::State &State, const std::string &Path) {
  std::size_t Size = 0;
  for (auto _ : State) {
    platform::InputFile Replay(Path, platform::Sharing::ReadWrite);
    Size = ReadLeadingBlock(Replay).View().size();
  }
  State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(Size));
}

template <typename Matcher>
void Match(benchmark::State &State, const std::string &Path, Matcher M) {
  std::string Block = BlockOf(Path);
  for (auto _ : State)
    benchmark::DoNotOptimize(M(Block));
  State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(Block.size()));
}

void BM_ReadBlockReal(benchmark::State &S) { ReadBlock(S, RealReplay); }
void BM_ReadBlockHuge(benchmark::State &S) { ReadBlock(S, HugeReplay()); }
BENCHMARK(BM_ReadBlockReal);
BENCHMARK(BM_ReadBlockHuge)->Unit(benchmark::kMillisecond);

auto QuotedDate = [](std::string_view T) { return FindQuotedDateTime(T).has_value(); };
auto Version = [](std::string_view T) { return ExtractClientVersion(T); };
auto DateRowLine = [](std::string_view T) { return MatchDateRow(T).has_value(); };
auto LeadingDateText = [](std::string_view T) { return MatchLeadingDate(T).has_value(); };

void BM_QuotedDateReal(benchmark::State &S) { Match(S, RealReplay, QuotedDate); }
void BM_QuotedDateHuge(benchmark::State &S) { Match(S, HugeReplay(), QuotedDate); }
void BM_ClientVersionReal(benchmark::State &S) { Match(S, RealReplay, Version); }
void BM_ClientVersionHuge(benchmark::State &S) { Match(S, HugeReplay(), Version); }
void BM_DateRowHuge(benchmark::State &S) { Match(S, HugeReplay(), DateRowLine); }
void BM_LeadingDateHuge(benchmark::State &S) { Match(S, HugeReplay(), LeadingDateText); }
BENCHMARK(BM_QuotedDateReal);
BENCHMARK(BM_QuotedDateHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientVersionReal);
BENCHMARK(BM_ClientVersionHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateRowHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeadingDateHuge)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zandrel
