#include "datafile/Settings.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "model/MidiRouting.h"

namespace tonalix {

namespace {

const std::string kWarning = "Warning";
const std::string kGeneral = "General";
const std::string kPositions = "Positions";
const std::string kApplication = "Application";
const std::string kWindowStates = "Window States";
const std::string kMemory = "Memory";
const std::string kPresets = "Memory Play Presets";
const std::string kChordsEnglish = "Chords - English";
const std::string kChordsGerman = "Chords - German";
const std::string kScalesEnglish = "Scales - English";
const std::string kScalesGerman = "Scales - German";
// Sections newer than the ones above; a file without them reads every
// default, and a reader that does not know them passes them by.
const std::string kSpelling = "Spelling";
const std::string kNotation = "Notation Window";
const std::string kMidiPorts = "MIDI Ports";

// Key names of [Positions], in WindowPositionIndex order: nine characters,
// the window name padded with blanks before the axis letter. The notation
// window's place is kept in its own section.
const std::array<std::string, PosAtFnd + 1> kPositionStems{
    "Edit    ", "Options ", "Solve   ", "Circle  ", "Memsave ",
    "M_GrTon ", "M_Keybd ", "M_Liste ", "M_Memry ", "M_AtFnd "};

std::string presetKey(std::size_t i) { return "Nr" + std::to_string(i); }
std::string slotKey(const char* stem, std::size_t slot) { return stem + std::to_string(slot + 1); }

}  // namespace

void ReadIniFile(const TIniFileExt& ini, AppState& s) {
  // [General]
  s.MidiInstrument = static_cast<std::uint8_t>(ini.ReadInteger(kGeneral, "MidiInstrument", 1));
  s.MidiOctave = static_cast<std::int8_t>(ini.ReadInteger(kGeneral, "MidiOctave", 3));
  const std::int32_t midiIn = ini.ReadInteger(kGeneral, "Midi In Mode", 0);
  if (midiIn >= 0 && midiIn <= 2) s.MidiInMode = static_cast<std::uint8_t>(midiIn);
  s.ShowHints = ini.ReadBool(kGeneral, "Show Hints", true);
  s.LedColorOn = static_cast<std::uint32_t>(ini.ReadInteger(kGeneral, "LED Color (On)", 65280));
  s.LedColorOff = static_cast<std::uint32_t>(ini.ReadInteger(kGeneral, "LED Color (Off)", 32768));
  s.FlashingLeds = ini.ReadBool(kGeneral, "Flashing LEDs", false);
  s.BlinkInterval = static_cast<std::uint16_t>(ini.ReadInteger(kGeneral, "Flashing Interval", 500));
  s.SelectedScale = static_cast<std::int8_t>(ini.ReadInteger(kGeneral, "Selected Scale", 1));
  s.SelectedChord = static_cast<std::int8_t>(ini.ReadInteger(kGeneral, "Selected Chord", 1));
  s.SelectedKey = static_cast<std::uint8_t>(ini.ReadInteger(kGeneral, "Selected Key", 1));
  s.SelectedInversion = static_cast<std::int8_t>(ini.ReadInteger(kGeneral, "Selected Inversion", 0));
  s.KeyMode = ini.ReadBool(kGeneral, "Key Mode", true) ? ChordMode : ScaleMode;
  // Stored inverted: "1" is the circle of fifths (0).
  s.CircleMode = ini.ReadBool(kGeneral, "Circle Mode", true) ? 0 : 1;
  s.Language = ini.ReadString(kGeneral, "Language", "English") == "English" ? LanguageEnglish
                                                                             : LanguageGerman;
  s.WelcomeMessage = ini.ReadBool(kGeneral, "Welcome Message", true);
  s.HideChromaticScale = ini.ReadBool(kGeneral, "Hide Chromatic Scale", false);
  s.BackgroundFrom = static_cast<std::uint32_t>(ini.ReadInteger(kGeneral, "Background From", 255));
  // Asked for with two trailing blanks, as it always was; the name rule
  // finds "Background To".
  s.BackgroundTo = static_cast<std::uint32_t>(ini.ReadInteger(kGeneral, "Background To  ", 0));

  // [Positions]
  for (std::size_t i = 0; i < kPositionStems.size(); ++i) {
    WindowPosition& p = s.WindowPositions[i];
    p.X = static_cast<std::int16_t>(ini.ReadInteger(kPositions, kPositionStems[i] + "X", DefaultWindowPositions[i].X));
    p.Y = static_cast<std::int16_t>(ini.ReadInteger(kPositions, kPositionStems[i] + "Y", DefaultWindowPositions[i].Y));
  }

  // [Window States]
  s.RootWindowVisible = ini.ReadBool(kWindowStates, "M_GrTon", true);
  s.KeyboardWindowVisible = ini.ReadBool(kWindowStates, "M_Keybd", true);
  s.ListWindowVisible = ini.ReadBool(kWindowStates, "M_Liste", true);
  s.MemoryWindowVisible = ini.ReadBool(kWindowStates, "M_Memry", true);
  s.AutoFindWindowVisible = ini.ReadBool(kWindowStates, "M_AtFnd", true);

  // [Memory]
  for (std::size_t n = 0; n < s.Memory.size(); ++n) {
    MemorySlot& m = s.Memory[n];
    m.Mode = ini.ReadBool(kMemory, slotKey("Mode", n), true) ? ChordMode : ScaleMode;
    m.Orig = ini.ReadBool(kMemory, slotKey("Orig", n), true);
    m.Root = static_cast<std::uint8_t>(ini.ReadInteger(kMemory, slotKey("Root", n), 1));
    m.CS = static_cast<std::uint8_t>(ini.ReadInteger(kMemory, slotKey("CS  ", n), 1));
    m.Inv = static_cast<std::int8_t>(ini.ReadInteger(kMemory, slotKey("Inv ", n), 0));
    m.Keys = ini.ReadString(kMemory, slotKey("Keys", n), DefaultMemoryKeys);
  }

  // [Memory Play Presets]
  for (std::size_t i = 0; i < s.OrderPreset.size(); ++i) {
    s.OrderPreset[i] = ini.ReadString(kPresets, presetKey(i), "12345678");
  }
  s.PlayOrder = "12345678";
  s.BlinkPhase = true;

  // [Spelling]
  s.SpellByKey = ini.ReadBool(kSpelling, "By Key", false);
  s.NameTheBass = ini.ReadBool(kSpelling, "Name The Bass", false);

  // [Notation Window]
  s.NotationWindowVisible = ini.ReadBool(kNotation, "M_Notat", false);
  WindowPosition& notation = s.WindowPositions[PosNotat];
  notation.X = static_cast<std::int16_t>(ini.ReadInteger(kNotation, "M_Notat X", DefaultWindowPositions[PosNotat].X));
  notation.Y = static_cast<std::int16_t>(ini.ReadInteger(kNotation, "M_Notat Y", DefaultWindowPositions[PosNotat].Y));

  // [MIDI Ports]
  s.MidiInPort = InputPortFromFile(ini.ReadString(kMidiPorts, "Input Port", FirstKeyboardPort));
  s.MidiOutPort = OutputPortFromFile(ini.ReadString(kMidiPorts, "Output Port", NoMidiPort));
  s.PlayThrough = PlayThroughFromFile(ini.ReadInteger(kMidiPorts, "Play Through", 0));
  s.MidiOutChannel = ChannelFromFile(ini.ReadInteger(kMidiPorts, "Channel", 1));
  s.MidiThru = ini.ReadBool(kMidiPorts, "MIDI Thru", false);
}

void WriteIniFile(TIniFileExt& ini, const AppState& s, const WindowPlacement* placement) {
  ini.WriteString(kWarning, "=***  this is a datafile of Tonalix ***", "");
  ini.WriteString(kWarning, "=***          never edit it         ***", "");

  ini.WriteInteger(kGeneral, "MidiInstrument", s.MidiInstrument);
  ini.WriteInteger(kGeneral, "MidiOctave", s.MidiOctave);
  if (s.MidiInMode <= 2) ini.WriteInteger(kGeneral, "Midi In Mode", s.MidiInMode);
  ini.WriteBool(kGeneral, "Show Hints", s.ShowHints);
  ini.WriteInteger(kGeneral, "LED Color (On)", static_cast<std::int32_t>(s.LedColorOn));
  ini.WriteInteger(kGeneral, "LED Color (Off)", static_cast<std::int32_t>(s.LedColorOff));
  ini.WriteBool(kGeneral, "Flashing LEDs", s.FlashingLeds);
  ini.WriteInteger(kGeneral, "Flashing Interval", s.BlinkInterval);
  ini.WriteInteger(kGeneral, "Selected Scale", s.SelectedScale);
  ini.WriteInteger(kGeneral, "Selected Chord", s.SelectedChord);
  ini.WriteInteger(kGeneral, "Selected Key", s.SelectedKey);
  ini.WriteInteger(kGeneral, "Selected Inversion", s.SelectedInversion);
  ini.WriteBool(kGeneral, "Key Mode", s.KeyMode == ChordMode);
  ini.WriteBool(kGeneral, "Circle Mode", s.CircleMode == 0);
  ini.WriteString(kGeneral, "Language", s.Language == LanguageEnglish ? "English" : "German");
  // The welcome window greets a first start only.
  ini.WriteBool(kGeneral, "Welcome Message", false);
  ini.WriteBool(kGeneral, "Hide Chromatic Scale", s.HideChromaticScale);
  ini.WriteInteger(kGeneral, "Background From", static_cast<std::int32_t>(s.BackgroundFrom));
  ini.WriteInteger(kGeneral, "Background To", static_cast<std::int32_t>(s.BackgroundTo));

  for (std::size_t i = 0; i < kPositionStems.size(); ++i) {
    ini.WriteInteger(kPositions, kPositionStems[i] + "X", s.WindowPositions[i].X);
    ini.WriteInteger(kPositions, kPositionStems[i] + "Y", s.WindowPositions[i].Y);
  }

  if (placement != nullptr) WriteWindowPlacement(ini, kApplication, *placement);

  ini.WriteBool(kWindowStates, "M_GrTon", s.RootWindowVisible);
  ini.WriteBool(kWindowStates, "M_Keybd", s.KeyboardWindowVisible);
  ini.WriteBool(kWindowStates, "M_Liste", s.ListWindowVisible);
  ini.WriteBool(kWindowStates, "M_Memry", s.MemoryWindowVisible);
  ini.WriteBool(kWindowStates, "M_AtFnd", s.AutoFindWindowVisible);

  for (std::size_t n = 0; n < s.Memory.size(); ++n) {
    const MemorySlot& m = s.Memory[n];
    if (m.Mode <= 1) ini.WriteBool(kMemory, slotKey("Mode", n), m.Mode == ChordMode);
    ini.WriteBool(kMemory, slotKey("Orig", n), m.Orig);
    ini.WriteInteger(kMemory, slotKey("Root", n), m.Root);
    ini.WriteInteger(kMemory, slotKey("CS  ", n), m.CS);
    ini.WriteInteger(kMemory, slotKey("Inv ", n), m.Inv);
    ini.WriteString(kMemory, slotKey("Keys", n), m.Keys);
  }

  for (std::size_t i = 0; i < s.OrderPreset.size(); ++i) {
    ini.WriteString(kPresets, presetKey(i), s.OrderPreset[i]);
  }

  ini.WriteBool(kSpelling, "By Key", s.SpellByKey);
  ini.WriteBool(kSpelling, "Name The Bass", s.NameTheBass);

  ini.WriteBool(kNotation, "M_Notat", s.NotationWindowVisible);
  ini.WriteInteger(kNotation, "M_Notat X", s.WindowPositions[PosNotat].X);
  ini.WriteInteger(kNotation, "M_Notat Y", s.WindowPositions[PosNotat].Y);

  ini.WriteString(kMidiPorts, "Input Port", InputPortFromFile(s.MidiInPort));
  ini.WriteString(kMidiPorts, "Output Port", OutputPortFromFile(s.MidiOutPort));
  ini.WriteInteger(kMidiPorts, "Play Through", PlayThroughFromFile(s.PlayThrough));
  ini.WriteInteger(kMidiPorts, "Channel", ChannelFromFile(s.MidiOutChannel));
  ini.WriteBool(kMidiPorts, "MIDI Thru", s.MidiThru);
}

void ReadWindowPlacement(const TIniFileExt& ini, const std::string& section, WindowPlacement& w) {
  // Positions and sizes from a hand-edited file are held within what the
  // window system's rectangle arithmetic (left + width, in int) takes without
  // overflowing.
  w.SetLeft(std::clamp(ini.ReadInteger(section, "Left", w.Left()), -MaxPlacementCoordinate, MaxPlacementCoordinate));
  w.SetTop(std::clamp(ini.ReadInteger(section, "Top", w.Top()), -MaxPlacementCoordinate, MaxPlacementCoordinate));
  // A size below one pixel (a hand-edited file) would hide the window.
  const std::int32_t width = ini.ReadInteger(section, "Width", w.Width());
  if (width >= 1) w.SetWidth(std::min(width, MaxPlacementCoordinate));
  const std::int32_t height = ini.ReadInteger(section, "Height", w.Height());
  if (height >= 1) w.SetHeight(std::min(height, MaxPlacementCoordinate));
  const std::int32_t state = ini.ReadInteger(section, "WindowState", w.WindowState());
  if (state >= WindowPlacement::Normal && state <= WindowPlacement::Maximized) w.SetWindowState(state);
  // A window saved maximized comes back normal and a little smaller than the
  // screen; the first activation maximizes it again.
  if (w.WindowState() == WindowPlacement::Maximized) {
    w.SetWindowState(WindowPlacement::Normal);
    w.SetWidth(std::max(1, w.Width() - 30));
    w.SetHeight(std::max(1, w.Height() - 20));
  }
}

void WriteWindowPlacement(TIniFileExt& ini, const std::string& section, const WindowPlacement& w) {
  ini.WriteInteger(section, "Left", w.Left());
  ini.WriteInteger(section, "Top", w.Top());
  ini.WriteInteger(section, "Width", w.Width());
  ini.WriteInteger(section, "Height", w.Height());
  const int state = w.WindowState();
  ini.WriteInteger(section, "WindowState",
                   state >= WindowPlacement::Normal && state <= WindowPlacement::Maximized
                       ? state
                       : WindowPlacement::Normal);
}

std::string EntrySuffix(int n) {
  std::string digits = std::to_string(n);
  return digits.size() < 2 ? "0" + digits : digits;
}

namespace {
// `value` cut to `width` bytes, without the blanks the cut leaves at its end
// (the next read would drop them).
std::string CutToWidth(std::string value, std::size_t width) {
  if (value.size() <= width) return value;
  value.resize(width);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
  return value;
}
}  // namespace

void ReadTable(const TIniFileExt& ini, const std::string& section, Table& t) {
  int n = 0;
  // The list ends at the first missing name, or a name that is "*"; the
  // entries beyond the 80 slots are ignored.
  while (n < TableCapacity) {
    const std::string suffix = EntrySuffix(n + 1);
    std::string name = CutToWidth(ini.ReadString(section, "Name" + suffix, "*"), MaxNameLength);
    if (name == "*") break;
    DatabaseEntry& e = t.Entries[static_cast<std::size_t>(n)];
    e.Name = std::move(name);
    e.Keys = CutToWidth(ini.ReadString(section, "Keys" + suffix, "*"), static_cast<std::size_t>(EntryKeys));
    ++n;
  }
  t.Count = static_cast<std::uint16_t>(n);
}

void WriteTable(TIniFileExt& ini, const std::string& section, const Table& t) {
  const int count = t.validCount();
  for (int n = 1; n <= count; ++n) {
    const DatabaseEntry& e = t.Entries[static_cast<std::size_t>(n - 1)];
    const std::string suffix = EntrySuffix(n);
    ini.WriteString(section, "Name" + suffix, e.Name);
    ini.WriteString(section, "Keys" + suffix, e.Keys);
  }
}

void ReadChordsFromInifile(const TIniFileExt& ini, AppState& s) {
  ReadTable(ini, kChordsEnglish, s.Db.EnglishChords);
  ReadTable(ini, kChordsGerman, s.Db.GermanChords);
}

void ReadScalesFromInifile(const TIniFileExt& ini, AppState& s) {
  ReadTable(ini, kScalesEnglish, s.Db.EnglishScales);
  ReadTable(ini, kScalesGerman, s.Db.GermanScales);
}

void WriteChordsToInifile(TIniFileExt& ini, const AppState& s) {
  WriteTable(ini, kChordsEnglish, s.Db.EnglishChords);
  WriteTable(ini, kChordsGerman, s.Db.GermanChords);
}

void WriteScalesToInifile(TIniFileExt& ini, const AppState& s) {
  WriteTable(ini, kScalesEnglish, s.Db.EnglishScales);
  WriteTable(ini, kScalesGerman, s.Db.GermanScales);
}

void BringIntoRange(AppState& s) {
  // The root addresses the twelve note names and the keyboard: 1..12, else C.
  if (s.SelectedKey < 1 || s.SelectedKey > 12) s.SelectedKey = 1;
  // Inversion 0..5 or automatic (-1); anything else means none.
  if (s.SelectedInversion < AutomaticInversion || s.SelectedInversion > 5) s.SelectedInversion = 0;
  // The two modes are flags; a value other than 0/1 falls back to its default.
  if (s.KeyMode > 1) s.KeyMode = ChordMode;
  if (s.CircleMode > 1) s.CircleMode = 0;
  // Chord and scale indices stay within the 80 slots of a table; an index
  // behind the count is left alone, it selects nothing.
  if (s.SelectedChord < 1 || s.SelectedChord > TableCapacity) s.SelectedChord = 1;
  if (s.SelectedScale < 1 || s.SelectedScale > TableCapacity) s.SelectedScale = 1;
  // General MIDI programs 1..128 and the five octaves the writers know.
  if (s.MidiInstrument < 1 || s.MidiInstrument > 128) s.MidiInstrument = 1;
  if (s.MidiOctave < 1 || s.MidiOctave > 5) s.MidiOctave = 3;
  if (s.MidiInMode > 2) s.MidiInMode = 0;
  // The blink timer needs a period; below the options dialog's least value
  // of 50 ms (0 would fire without pause) it runs at 50 ms.
  if (s.BlinkInterval < 50) s.BlinkInterval = 50;
  // Memory slots, by the same rules as the selection. Their keys and the play
  // order presets stay as they are: only '1' lights a key, and a play order
  // skips what is not a slot digit.
  for (MemorySlot& m : s.Memory) {
    if (m.Mode > 1) m.Mode = ChordMode;
    if (m.Root < 1 || m.Root > 12) m.Root = 1;
    if (m.CS < 1 || m.CS > TableCapacity) m.CS = 1;
    if (m.Inv < AutomaticInversion || m.Inv > 5) m.Inv = 0;
  }
}

std::string DataFileText(const AppState& s, const WindowPlacement* placement) {
  TIniFileExt ini(s.DataFileName, false);
  WriteIniFile(ini, s, placement);
  WriteChordsToInifile(ini, s);
  WriteScalesToInifile(ini, s);
  return ini.Text();
}

}  // namespace tonalix
