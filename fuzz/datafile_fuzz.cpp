// libFuzzer target over the data file and the rules that run on what it
// holds: arbitrary bytes are read as a data file (settings, memory, presets,
// database), brought into range, and the keys to light, auto-find and both
// solve trees with their text run on the result. The file is then saved as
// text and read again: the second read must give the same settings and
// tables as the first (one save changes nothing).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "datafile/Settings.h"
#include "model/AutoFind.h"
#include "model/Keys.h"
#include "model/Solve.h"

namespace {

using namespace tonalix;

AppState ReadAll(const std::string& text) {
  TIniFileExt ini("tonalix.dat", false);
  ini.LoadText(text);
  AppState s;
  ReadIniFile(ini, s);
  ReadChordsFromInifile(ini, s);
  ReadScalesFromInifile(ini, s);
  return s;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "load -> save -> load changed: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  AppState s = ReadAll(text);

  // One save and one read give the same state.
  const std::string saved = DataFileText(s, nullptr);
  const AppState again = ReadAll(saved);
  Check(again.Db.EnglishChords == s.Db.EnglishChords, "English chords");
  Check(again.Db.GermanChords == s.Db.GermanChords, "German chords");
  Check(again.Db.EnglishScales == s.Db.EnglishScales, "English scales");
  Check(again.Db.GermanScales == s.Db.GermanScales, "German scales");
  Check(again.Memory == s.Memory, "memory");
  Check(again.OrderPreset == s.OrderPreset, "presets");
  Check(again.SelectedKey == s.SelectedKey && again.SelectedChord == s.SelectedChord &&
            again.SelectedScale == s.SelectedScale && again.SelectedInversion == s.SelectedInversion &&
            again.KeyMode == s.KeyMode && again.CircleMode == s.CircleMode && again.Language == s.Language,
        "selection");
  Check(again.WindowPositions == s.WindowPositions, "positions");
  Check(DataFileText(again, nullptr) == saved, "file text");

  // The rules on what was read.
  BringIntoRange(s);
  ActivateLanguageTables(s, s.Language);
  setNoteNamesLanguage(s.NoteNames, s.Language);
  PressedKeysBerechnen(s);
  LowerInversionToLitKeys(s);
  for (int k = 0; k <= 5; ++k) (void)InversionButtonEnabled(s, k);
  (void)AutomaticInversionButtonEnabled(s);
  (void)AutoFindChord(s.PressedKeys, s.ActiveChords(), s.NoteNames);
  for (SolveKind kind : {SolveKind::Chords, SolveKind::Scales}) {
    const Table& table = kind == SolveKind::Chords ? s.ActiveChords() : s.ActiveScales();
    const SolveTree tree = Solve(kind, s.PressedKeys, table, s.NoteNames, s.Language, s.HideChromaticScale);
    (void)SolveTreeToText(tree);
    for (std::size_t i = 0; i < tree.size(); i += 7) (void)SolvePath(tree, i);
  }
  // Every entry at every root and inversion, as the list and the memory use them.
  for (const Table* t : {&s.ActiveChords(), &s.ActiveScales()}) {
    for (int n = 0; n < t->validCount(); ++n) {
      const std::string& keys = t->Entries[static_cast<std::size_t>(n)].Keys;
      for (int root = 1; root <= 12; root += 5)
        for (int inv = -1; inv <= 5; inv += 3) (void)ComputeKeysToLight(keys, root, t == &s.ActiveChords(), inv);
    }
  }
  return 0;
}
