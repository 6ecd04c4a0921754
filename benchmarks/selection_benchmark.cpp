// Choosing a client from large paths files: the cost must grow linearly
// with the number of rows. The worst case scans every row.

#include "base/case_fold.h"
#include "selection/paths_file.h"

#include <benchmark/benchmark.h>

#include <string>

namespace zandrel {
namespace {

std::string PathsFile(std::int64_t Rows) {
  std::string Text = "# generated\r\n";
  for (std::int64_t I = 0; I < Rows; ++I) {
    std::string Key = std::to_string(2000000000 + I);
    Text += (I % 2 ? Key : "1." + std::to_string(I) + ".0.0") +
            "=g:\\Games\\World_of_Tanks\\WorldOfTanks.exe\r\n";
  }
  return Text;
}

void BM_ChooseByDateScansAllRows(benchmark::State &State) {
  std::string Text = PathsFile(State.range(0));
  // The empty version leaves the choice to the stamp, which is above every generated key, the
  // highest being 2000999999, so no row ends the scan early.
  for (auto _ : State)
    benchmark::DoNotOptimize(ChooseClient(Text, "9999999999", "", EqualIgnoringCase1251));
  State.SetComplexityN(State.range(0));
  State.SetItemsProcessed(State.iterations() * State.range(0));
  State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(Text.size()));
}
// Runs with 1000, 10000, 100000 and 1000000 rows, and Complexity fits a growth curve to the times.
BENCHMARK(BM_ChooseByDateScansAllRows)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();

void BM_ChooseByMissingVersionScansAllRowsTwice(benchmark::State &State) {
  std::string Text = PathsFile(State.range(0));
  for (auto _ : State)
    benchmark::DoNotOptimize(ChooseClient(Text, "9999999999", "9.9", EqualIgnoringCase1251));
  State.SetComplexityN(State.range(0));
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ChooseByMissingVersionScansAllRowsTwice)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity();

} // namespace
} // namespace zandrel
