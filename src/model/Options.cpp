/*
 * Converts between the stored options and what the dialog's controls show, and supplies the
 * dialog's lists. LoadOptions and StoreOptions mirror each other: instrument and octave are stored
 * from 1 but listed from 0, and a position of -1 is skipped on the way back. The interval travels
 * as text and returns through ParseFlashingTime, which gives a value within the limits for any
 * input. Instrument names come from the built-in table or from file bytes split by
 * InstrumentLines.
 */
#include "model/Options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace tonalix {
namespace {

// General MIDI programs 1 ... 128 as the built-in list names them.
constexpr std::array<const char*, InstrumentCount> GmNames{
    "Acoustic Grand Piano", "Bright Acoustic Piano", "Electric Grand Piano", "Honky-tonk Piano",
    "Electric Piano 1", "Electric Piano 2", "Harpsichord", "Clavi", "Celesta", "Glockenspiel",
    "Music Box", "Vibraphone", "Marimba", "Xylophon", "Tubular Bells", "Dulcimer", "Drawbar Organ",
    "Percussive Organ", "Rock Organ", "Church Organ", "Reed Organ", "Accordion", "Harmonica",
    "Tango Accordion", "Acoustic Guitar (nylon)", "Acoustic Guitar (steel)", "Electric Guitar (jazz)",
    "Electric Guitar (clean)", "Electric Guitar (muted)", "Overdriven Guitar", "Distortion Guitar",
    "Guitar Harmonics", "Acoustic Bass", "Electric Bass (finger)", "Electric Bass (pick)",
    "Fretless Bass", "Slap Bass 1", "Slap Bass 2", "Synth Bass 1", "Synth Bass 2", "Violin", "Viola",
    "Cello", "Contrabass", "Tremolo Strings", "Pizzicato Strings", "Orchestral Harp", "Timpani",
    "Strings Ensemble 1", "Strings Ensemble 2", "Synth Strings 1", "Synth Strings 2", "Choir Aahs",
    "Voice Oohs", "Synth Voice", "Orchestra Hit", "Trumpet", "Trombone", "Tuba", "Muted Trumpet",
    "French Horn", "Brass Section", "Synth Brass 1", "Synth Brass 2", "Soprano Sax", "Alto Sax",
    "Tenor Sax", "Baritone Sax", "Oboe", "English Horn", "Bassoon", "Clarinet", "Piccolo", "Flute",
    "Recorder", "Pan Flute", "Blown Bottle", "Shakuhachi", "Whistle", "Ocarina", "Square Lead",
    "Sawtooth Lead", "Calliope Lead", "Chiff Lead", "Charang Lead", "Voice Lead", "Fifth Lead",
    "Bass & Lead", "New Age Pad", "Warm Pad", "Polysynth Pad", "Choir Pad", "Bowed Pad",
    "Metallic Pad", "Halo Pad", "Sweep Pad", "Rain", "Soundtrack", "Crystal", "Atmosphere",
    "Brightness", "Goblins", "Echoes", "Sci-Fi", "Sitar", "Banjo", "Shamisen", "Koto", "Kalimba",
    "Bagpipe", "Fiddle", "Shanai", "Tinkle Bell", "Agogo", "Steel Drums", "Woodblock", "Taiko Drum",
    "Melodic Tom", "Synth Drum", "Reverse Cymbal", "Guitar Fret Noise", "Breath Noise", "Seashore",
    "Bird Tweet", "Telephone Ring", "Helicopter", "Applause", "Gunshot"};

constexpr std::size_t MaxLineBytes = 255;

// Every language value other than English gets the German texts, so an unexpected value still
// yields complete lists.
bool English(std::uint8_t language) { return language == LanguageEnglish; }

}  // namespace

OptionsValues LoadOptions(const AppState& s) {
  OptionsValues v;
  // Program 1 is position 0 and program 128 is position 127. A stored 0 shows no selection, and
  // since StoreOptions ignores -1, it stays as it is until the user picks an instrument.
  v.Instrument = s.MidiInstrument >= 1 && s.MidiInstrument <= InstrumentCount ? s.MidiInstrument - 1 : -1;
  v.Octave = s.MidiOctave >= 1 && s.MidiOctave <= OctaveCount ? s.MidiOctave - 1 : -1;
  v.FlashingLeds = s.FlashingLeds;
  v.ShowHints = s.ShowHints;
  v.LedOn = s.LedColorOn;
  v.LedOff = s.LedColorOff;
  v.MidiInMode = s.MidiInMode <= 2 ? s.MidiInMode : -1;
  v.FlashingTime = std::to_string(s.BlinkInterval);
  v.Language = English(s.Language) ? 0 : 1;
  v.BackgroundFrom = s.BackgroundFrom;
  v.BackgroundTo = s.BackgroundTo;
  return v;
}

void StoreOptions(AppState& s, const OptionsValues& v) {
  if (v.Instrument >= 0 && v.Instrument < InstrumentCount) s.MidiInstrument = static_cast<std::uint8_t>(v.Instrument + 1);
  if (v.Octave >= 0 && v.Octave < OctaveCount) s.MidiOctave = static_cast<std::int8_t>(v.Octave + 1);
  s.FlashingLeds = v.FlashingLeds;
  s.ShowHints = v.ShowHints;
  // Keeps the three colour bytes and clears the top one: 0x0200FF00 is stored as 0x0000FF00.
  s.LedColorOn = v.LedOn & 0xFFFFFF;
  s.LedColorOff = v.LedOff & 0xFFFFFF;
  if (v.MidiInMode >= 0 && v.MidiInMode <= 2) s.MidiInMode = static_cast<std::uint8_t>(v.MidiInMode);
  // The parsed value is at most 9999, so it fits the 16-bit field.
  s.BlinkInterval = static_cast<std::uint16_t>(ParseFlashingTime(v.FlashingTime));
  s.BackgroundFrom = v.BackgroundFrom & 0xFFFFFF;
  s.BackgroundTo = v.BackgroundTo & 0xFFFFFF;
}

// Takes a long long so that the limits apply before narrowing: 5000000000 becomes 9999 instead of
// an arbitrary int.
int ClampFlashingTime(long long value) {
  return static_cast<int>(std::clamp<long long>(value, FlashingTimeMin, FlashingTimeMax));
}

int ParseFlashingTime(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  // Empty or all-blank text ends here, so the sign test below has a character to look at.
  if (b == e) return FlashingTimeMin;
  std::size_t start = b;
  // std::from_chars accepts a minus sign but no plus sign, so "+250" would otherwise count as no
  // number.
  if (text[start] == '+') ++start;
  long long value = 0;
  const char* first = text.data() + start;
  const char* last = text.data() + e;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // Parsing stops at the first character that does not fit, so "500ms" ends short of the end and
  // gives 50. An overflowing number is still read to its last digit and passes on to the next
  // test.
  if (ptr != last) return FlashingTimeMin;  // not a number
  // On overflow value is left at 0, so the sign has to choose the limit: twenty nines give 9999,
  // and the same with a minus gives 50.
  if (ec == std::errc::result_out_of_range) return text[start] == '-' ? FlashingTimeMin : FlashingTimeMax;
  // Catches a lone "+": nothing is left to parse, so ptr equals last although no number was read.
  if (ec != std::errc()) return FlashingTimeMin;
  return ClampFlashingTime(value);
}

std::vector<std::string> OctaveItems(std::uint8_t language) {
  std::vector<std::string> out;
  for (int k = 1; k <= OctaveCount; ++k) out.push_back((English(language) ? "Octave " : "Oktave ") + std::to_string(k));
  return out;
}

std::vector<std::string> MidiInModeItems(std::uint8_t language) {
  if (English(language)) return {"Off", "Switch", "Toggle"};
  return {"Aus", "Einschalter", "Umschalter"};
}

std::vector<std::string> LanguageItems(std::uint8_t language) {
  if (English(language)) return {"English", "German"};
  return {"Englisch", "Deutsch"};
}

const std::vector<std::string>& BuiltInInstruments() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers that hold it.
  static const std::vector<std::string> list = [] {
    std::vector<std::string> out;
    out.reserve(InstrumentCount);
    for (int n = 1; n <= InstrumentCount; ++n) {
      std::string number = std::to_string(n);
      // Pads to two digits only: 7 becomes "07", while 100 keeps its three.
      if (number.size() < 2) number.insert(0, 1, '0');
      out.push_back(number + ' ' + GmNames[static_cast<std::size_t>(n - 1)]);
    }
    return out;
  }();
  return list;
}

const char* InstrumentFileName(std::uint8_t language) { return English(language) ? "instr_e.dat" : "instr_d.dat"; }

std::optional<std::vector<std::string>> InstrumentLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // A line feed at the very end adds no empty line: after "A\nB\n" the position equals the size
  // and two lines result.
  while (lines.size() < static_cast<std::size_t>(InstrumentCount) && at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    at = end + 1;
    // Goes before the length cut, so the carriage return does not count towards the 255 bytes.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > MaxLineBytes) line.resize(MaxLineBytes);
    // Blank lines between others are kept, because dropping one would shift the lines after it to
    // other list positions, and StoreOptions derives the program number from the position.
    lines.push_back(std::move(line));
  }
  // Blank lines at the end of the file are no items.
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos) lines.pop_back();
  // Text made up only of blank lines also ends here, so a returned list has at least one item.
  if (lines.empty()) return std::nullopt;
  return lines;
}

// Position 100 survives a refill with 128 items but becomes -1 with 90; -1 itself stays -1.
int KeepPosition(int position, std::size_t newCount) {
  return position >= 0 && static_cast<std::size_t>(position) < newCount ? position : -1;
}

}  // namespace tonalix
