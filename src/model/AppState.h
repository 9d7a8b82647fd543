#pragma once
// The one record of run-time state. The main window owns it for the whole
// run; every other window reads and changes it through that one object.

#include <array>
#include <cstdint>
#include <string>

#include "model/Database.h"
#include "model/KeyPattern.h"
#include "model/NoteNames.h"

namespace tonalix {

inline constexpr std::uint8_t ChordMode = 1;
inline constexpr std::uint8_t ScaleMode = 0;
inline constexpr std::uint8_t LanguageEnglish = 1;
inline constexpr std::uint8_t LanguageGerman = 0;
inline constexpr std::int8_t AutomaticInversion = -1;

enum class MidiInputMode : std::uint8_t { Off = 0, Switch = 1, Toggle = 2 };

// Index into AppState::WindowPositions, in the order they are stored.
enum WindowPositionIndex : int {
  PosEdit = 0,
  PosOptions,
  PosSolve,
  PosCircle,
  PosMemsave,
  PosGrTon,
  PosKeybd,
  PosListe,
  PosMemry,
  PosAtFnd,
  PosNotat,  // the notation window, stored in a section of its own
  WindowPositionCount
};

struct WindowPosition {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  bool operator==(const WindowPosition&) const = default;
};

// Default window positions, in WindowPositionIndex order.
inline constexpr std::array<WindowPosition, WindowPositionCount> DefaultWindowPositions{{
    {130, 130}, {130, 130}, {10, 30}, {10, 30}, {10, 30},
    {100, 100}, {120, 120}, {140, 140}, {160, 160}, {160, 160}, {180, 180}}};

// The MIDI ports chosen by name: these two stand for no name.
inline const std::string FirstKeyboardPort = "<first keyboard>";
inline const std::string NoMidiPort = "<none>";

inline const std::string DefaultMemoryKeys = "100010010000000000000000000000000000";

struct MemorySlot {
  bool Orig = true;              // keys are recomputed from the selection on recall
  std::uint8_t Mode = ChordMode; // KeyMode at storing time
  std::uint8_t Root = 1;
  std::uint8_t CS = 1;           // chord or scale index, per Mode
  std::int8_t Inv = 0;           // -1 = automatic
  KeyPattern Keys = DefaultMemoryKeys;  // up to 255 characters
  bool operator==(const MemorySlot&) const = default;
};

struct AppState {
  // Selection
  std::uint8_t KeyMode = ChordMode;
  std::uint8_t SelectedKey = 1;          // 1..12
  std::int8_t SelectedChord = 1;         // 1..ChordCount
  std::int8_t SelectedScale = 1;         // 1..ScaleCount
  std::int8_t SelectedInversion = 0;     // 0..5, -1 automatic
  std::uint8_t CircleMode = 0;           // 0 fifths, 1 fourths

  // Lit keys (keyboard frame)
  KeyPattern PressedKeys = std::string(KeyboardKeys, '0');
  bool PatternFromSelection = false;

  // Display
  std::uint32_t LedColorOn = 65280;      // 0x00BBGGRR
  std::uint32_t LedColorOff = 32768;
  bool FlashingLeds = false;
  std::uint16_t BlinkInterval = 500;     // ms
  bool BlinkPhase = true;                // not stored
  bool ShowHints = true;
  bool HideChromaticScale = false;
  // Note names spelled by key instead of with sharps, and the bass named
  // after an auto-found chord ("C Major/E"); both off unless asked for.
  bool SpellByKey = false;
  bool NameTheBass = false;
  std::uint8_t Language = LanguageEnglish;
  std::uint16_t ColorDepth = 32;         // not stored
  std::uint32_t BackgroundFrom = 255;    // main window gradient, top
  std::uint32_t BackgroundTo = 0;        // bottom

  // MIDI
  std::uint8_t MidiInstrument = 1;       // GM program + 1, 1..128
  std::int8_t MidiOctave = 3;            // 1..5
  std::uint8_t MidiInMode = 0;           // MidiInputMode
  bool MidiInOpen = false;
  bool PlaybackBusy = false;             // not stored
  // The program's own MIDI ports (section "MIDI Ports"): the port connected
  // to "in" and the one "out" is connected to, by name; where a Play goes
  // (PlayThrough: 0 the internal synthesizer, 1 the MIDI output, 2 both);
  // the output's channel 1..16; MIDI thru from "in" to "out".
  std::string MidiInPort = FirstKeyboardPort;
  std::string MidiOutPort = NoMidiPort;
  std::uint8_t PlayThrough = 0;
  std::uint8_t MidiOutChannel = 1;
  bool MidiThru = false;

  // Windows
  bool RootWindowVisible = true;
  bool KeyboardWindowVisible = true;
  bool ListWindowVisible = true;
  bool MemoryWindowVisible = true;
  bool AutoFindWindowVisible = true;
  bool NotationWindowVisible = false;    // the notation window, hidden until asked for
  std::array<WindowPosition, WindowPositionCount> WindowPositions = DefaultWindowPositions;
  bool WelcomeMessage = true;
  bool FirstActivation = true;

  // Files (built at start from the program directory)
  std::string ProgramDir;                // with trailing separator
  std::string DataFileName;              // ProgramDir + "tonalix.dat"
  std::string CopyFileName;              // ProgramDir + "tona_cop.dat"
  // The start found a data file it could not read: the close keeps it
  // unless the user chooses otherwise.
  bool DataFileUnreadable = false;

  // Note names; entry 12 follows the language
  NoteNameTable NoteNames = EnglishNoteNames;

  // Database
  Database Db;

  // Memory
  std::array<MemorySlot, 8> Memory{};
  std::string PlayOrder = "12345678";    // not stored
  std::array<std::string, 10> OrderPreset{
      "12345678", "12345678", "12345678", "12345678", "12345678",
      "12345678", "12345678", "12345678", "12345678", "12345678"};

  // The active tables and their counts.
  Table& ActiveChords() { return Db.ActiveChords; }
  Table& ActiveScales() { return Db.ActiveScales; }
  const Table& ActiveChords() const { return Db.ActiveChords; }
  const Table& ActiveScales() const { return Db.ActiveScales; }
  int ChordCount() const { return Db.ActiveChords.Count; }
  int ScaleCount() const { return Db.ActiveScales.Count; }
};

// Builds ProgramDir and the two file names from the program's directory
// (with or without a trailing '/').
void SetFileNames(AppState& s, const std::string& programDir);
// The same with the data file and its copy in `dataDir` (with or without a
// trailing '/'); the program's own files (help, instrument lists) stay in
// `programDir`.
void SetFileNames(AppState& s, const std::string& programDir, const std::string& dataDir);

}  // namespace tonalix
