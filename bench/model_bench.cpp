// Music model timings: the auto-find runs after every key change (MIDI notes
// included), the solve dialog builds both trees on every activation; notes
// spelled by key and the chords of a scale are built on the same changes.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "model/AutoFind.h"
#include "model/ByKey.h"
#include "model/ScaleChords.h"
#include "model/Solve.h"
#include "model/Spelling.h"

namespace {

using namespace tonalix;

// Patterns of common chords and scales, repeated to fill 80 slots.
const std::array<const char*, 10> ChordPatterns{
    "100010010000000000000000", "100100010000000000000000", "100010010010000000000000",
    "100010010001000000000000", "100100010010000000000000", "100100100000000000000000",
    "100010001000000000000000", "100010010010001000000000", "101000010000000000000000",
    "100001010000000000000000"};
const std::array<const char*, 8> ScalePatterns{
    "101011010101000000000000", "101101011010000000000000", "101101011001000000000000",
    "101101010110000000000000", "101010101010000000000000", "111111111111000000000000",
    "101010010100000000000000", "100101010010000000000000"};

template <std::size_t N>
Table fullTable(const std::array<const char*, N>& patterns, const char* stem,
                const char* middle = " number ") {
  Table t;
  for (int i = 0; i < TableCapacity; ++i) {
    // Names longer than a short-string buffer, as real chord names often are.
    t.Entries[static_cast<std::size_t>(i)] = {std::string(stem) + middle + std::to_string(i + 1),
                                              patterns[static_cast<std::size_t>(i) % N]};
  }
  t.Count = TableCapacity;
  return t;
}

const Table Chords = fullTable(ChordPatterns, "Chord name");
const Table Scales = fullTable(ScalePatterns, "Scale name");
// Names that fit a short-string buffer ("Chord 12"): the tree's cost does not
// depend on the length of the names, since a line only views its text.
const Table ShortChords = fullTable(ChordPatterns, "Chord", "");
const Table ShortScales = fullTable(ScalePatterns, "Scale", "");

KeyPattern lit(std::initializer_list<int> positions) {
  KeyPattern p(KeyboardKeys, '0');
  for (int pos : positions) p[static_cast<std::size_t>(pos - 1)] = '1';
  return p;
}

void BM_AutoFind80Chords(benchmark::State& state) {
  const KeyPattern keys = lit({1, 17, 32});  // C E G: eight matches
  for (auto _ : state) {
    std::string text = AutoFindChord(keys, Chords, EnglishNoteNames);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_AutoFind80Chords);

void BM_AutoFind80ChordsNoMatch(benchmark::State& state) {
  const KeyPattern keys = lit({1, 2, 3});
  for (auto _ : state) {
    std::string text = AutoFindChord(keys, Chords, EnglishNoteNames);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_AutoFind80ChordsNoMatch);

// Nothing lit: every entry is part-of at every root, the largest trees
// (about 1 950 lines), names of about 20 characters.
void BM_SolveBothTreesNothingLit(benchmark::State& state) {
  const KeyPattern keys(KeyboardKeys, '0');
  for (auto _ : state) {
    SolveTree chords = Solve(SolveKind::Chords, keys, Chords, EnglishNoteNames, 1, false);
    SolveTree scales = Solve(SolveKind::Scales, keys, Scales, EnglishNoteNames, 1, false);
    benchmark::DoNotOptimize(chords);
    benchmark::DoNotOptimize(scales);
  }
}
BENCHMARK(BM_SolveBothTreesNothingLit)->Unit(benchmark::kMicrosecond);

void BM_SolveBothTreesNothingLitShortNames(benchmark::State& state) {
  const KeyPattern keys(KeyboardKeys, '0');
  for (auto _ : state) {
    SolveTree chords = Solve(SolveKind::Chords, keys, ShortChords, EnglishNoteNames, 1, false);
    SolveTree scales = Solve(SolveKind::Scales, keys, ShortScales, EnglishNoteNames, 1, false);
    benchmark::DoNotOptimize(chords);
    benchmark::DoNotOptimize(scales);
  }
}
BENCHMARK(BM_SolveBothTreesNothingLitShortNames)->Unit(benchmark::kMicrosecond);

// Spelling one chord of seven notes at a black key (the root is chosen
// between its two names), as auto-find by key does for each name.
void BM_SpellChord(benchmark::State& state) {
  const std::string altered = "100010000010010100101000";  // 7alt
  for (auto _ : state) {
    SpelledChord c = SpellChordAt(altered, 2);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_SpellChord);

// Auto-find by key with the bass named: C E G in three octaves over the
// 80-entry table (eight matches, each spelled).
void BM_AutoFindByKeyWithBass(benchmark::State& state) {
  const KeyPattern keys = lit({5, 13, 32});
  for (auto _ : state) {
    std::string text = AutoFindText(keys, Chords, EnglishNoteNames, 1, {true, true}, TextForm::Screen);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_AutoFindByKeyWithBass);

// The chord table of a scale: seven triads and seven sevenths, each looked
// up in the 80-entry table, with their numerals and names as a window
// shows them.
void BM_ScaleChordTable(benchmark::State& state) {
  const std::string harmonicMinor = "101101011001100000000000";
  for (auto _ : state) {
    ScaleChordTable t = ChordsOfScale(harmonicMinor, 9, Chords);
    std::string text;
    for (const ScaleDegree& d : t.Degrees) {
      text += RomanNumeral(d, false, TextForm::Screen);
      text += DegreeChordName(d.Triad, Chords, 1, TextForm::Screen);
      text += RomanNumeral(d, true, TextForm::Screen);
      text += DegreeChordName(d.Seventh, Chords, 1, TextForm::Screen);
    }
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ScaleChordTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
