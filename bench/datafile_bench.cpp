// Reading and writing a full data file: every setting and 4 x 80 database
// entries, in memory (the target: 0.5 ms) and through the disk with its
// flushes (reported apart, since the disk sets that time).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "datafile/Settings.h"

namespace {

using namespace tonalix;

struct Placement : WindowPlacement {
  int Left() const override { return 10; }
  int Top() const override { return 20; }
  int Width() const override { return 1024; }
  int Height() const override { return 768; }
  int WindowState() const override { return Normal; }
  void SetLeft(int) override {}
  void SetTop(int) override {}
  void SetWidth(int) override {}
  void SetHeight(int) override {}
  void SetWindowState(int) override {}
};

AppState fullState() {
  AppState s;
  Table* tables[] = {&s.Db.EnglishChords, &s.Db.GermanChords, &s.Db.EnglishScales, &s.Db.GermanScales};
  for (Table* t : tables) {
    t->Count = TableCapacity;
    for (int i = 0; i < TableCapacity; ++i) {
      DatabaseEntry& e = t->Entries[static_cast<std::size_t>(i)];
      e.Name = "Dur\xE4 verminderte Septime " + std::to_string(i);
      e.Keys = "100100100100000000000000";
    }
  }
  for (MemorySlot& m : s.Memory) m.Keys = std::string(36, '0');
  return s;
}

// Parse the file text and read everything, then build the new file text.
void BM_ReadAndWriteDataFileText(benchmark::State& state) {
  const AppState source = fullState();
  Placement p;
  const std::string text = DataFileText(source, &p);
  for (auto _ : state) {
    TIniFileExt ini("tonalix.dat", false);
    ini.LoadText(text);
    AppState s;
    ReadIniFile(ini, s);
    ReadChordsFromInifile(ini, s);
    ReadScalesFromInifile(ini, s);
    BringIntoRange(s);
    std::string out = DataFileText(s, &p);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()) * 2);
}
BENCHMARK(BM_ReadAndWriteDataFileText)->Unit(benchmark::kMicrosecond);

// The durable close alone, on disk: the new file written and flushed, the
// copy made, both moved into place, the folder flushed. The disk sets its
// time, not the program.
void BM_SaveDataFileDurably(benchmark::State& state) {
  std::string t = (std::filesystem::temp_directory_path() / "tonalix_bench_XXXXXX").string();
  const std::string dir = ::mkdtemp(t.data());
  AppState s = fullState();
  SetFileNames(s, dir);
  Placement p;
  if (SaveDataFile(s, &p)) state.SkipWithError("cannot write the data file");
  for (auto _ : state) {
    auto err = SaveDataFile(s, &p);
    benchmark::DoNotOptimize(err);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SaveDataFileDurably)->Unit(benchmark::kMicrosecond);

// The same through the files: read tonalix.dat from disk, then the close
// sequence (new file flushed to disk, copy, move into place).
void BM_ReadAndSaveDataFileOnDisk(benchmark::State& state) {
  std::string t = (std::filesystem::temp_directory_path() / "tonalix_bench_XXXXXX").string();
  const std::string dir = ::mkdtemp(t.data());
  AppState source = fullState();
  SetFileNames(source, dir);
  Placement p;
  if (SaveDataFile(source, &p)) state.SkipWithError("cannot write the data file");
  for (auto _ : state) {
    AppState s;
    SetFileNames(s, dir);
    TIniFileExt ini(s.DataFileName);
    ReadIniFile(ini, s);
    ReadChordsFromInifile(ini, s);
    ReadScalesFromInifile(ini, s);
    BringIntoRange(s);
    auto err = SaveDataFile(s, &p);
    benchmark::DoNotOptimize(err);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ReadAndSaveDataFileOnDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
