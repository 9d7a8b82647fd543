#pragma once
// The options dialog's rules as plain data: what its controls show when it
// opens, how OK writes them back, the flashing interval's limits, the items
// of its lists in both languages and the instrument lists.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/AppState.h"

namespace tonalix {

inline constexpr int FlashingTimeMin = 50;
inline constexpr int FlashingTimeMax = 9999;
inline constexpr int FlashingTimeStep = 50;
inline constexpr int FlashingTimeDigits = 4;

inline constexpr int InstrumentCount = 128;
inline constexpr int OctaveCount = 5;

// The default LED colours of the "Default" button (0x00BBGGRR).
inline constexpr std::uint32_t DefaultLedColorOn = 0x00FF00;   // 0,255,0
inline constexpr std::uint32_t DefaultLedColorOff = 0x008000;  // 0,128,0

// The values of the dialog's controls. A list position of -1 is a list with
// nothing selected.
struct OptionsValues {
  int Instrument = 0;  // CBInstrument position
  int Octave = 2;      // CBOktave position
  bool FlashingLeds = false;
  bool ShowHints = true;
  std::uint32_t LedOn = DefaultLedColorOn;
  std::uint32_t LedOff = DefaultLedColorOff;
  int MidiInMode = 0;              // CBMidiInMode position
  std::string FlashingTime = "500";  // the spin field's text
  int Language = 0;                // CBLanguage position: 0 English, 1 German
  std::uint32_t BackgroundFrom = 255;
  std::uint32_t BackgroundTo = 0;
  bool operator==(const OptionsValues&) const = default;
};

// Opening: every control from the state, in the dialog's order (instrument
// and octave, the two check boxes, the LED colours, the input mode, the
// interval, the language, the background sample). A MidiInMode beyond 2
// selects nothing.
OptionsValues LoadOptions(const AppState& s);

// OK: the values into the state in the same order. A list with nothing
// selected keeps the stored value; the interval is clamped (ParseFlashingTime);
// the language is not written here (it took effect when it was chosen).
void StoreOptions(AppState& s, const OptionsValues& v);

// The interval a typed text stands for: a text that is not a number counts
// as the minimum, and a number outside 50 ... 9999 is clamped to the limits
// (0 would stop the flashing for good).
int ParseFlashingTime(const std::string& text);
int ClampFlashingTime(long long value);

// The list items of a language (LanguageEnglish or LanguageGerman).
std::vector<std::string> OctaveItems(std::uint8_t language);
std::vector<std::string> MidiInModeItems(std::uint8_t language);
std::vector<std::string> LanguageItems(std::uint8_t language);

// The built-in English instrument list: "01 Acoustic Grand Piano" ...
// "128 Gunshot".
const std::vector<std::string>& BuiltInInstruments();

// "instr_e.dat" or "instr_d.dat".
const char* InstrumentFileName(std::uint8_t language);

// The lines of an instrument list file's bytes (Windows-1252, line ends LF
// or CR LF, at most the first 128 lines, each cut to 255 bytes); nothing when
// they hold no line. A file larger than MaxInstrumentFileSize is not read.
inline constexpr std::size_t MaxInstrumentFileSize = 1u << 20;
std::optional<std::vector<std::string>> InstrumentLines(std::string_view text);

// A list position kept across a refill: the same position when the new list
// has it, else nothing selected (-1).
int KeepPosition(int position, std::size_t newCount);

}  // namespace tonalix
