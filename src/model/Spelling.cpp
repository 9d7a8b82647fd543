/*
 * Turns pitch classes into letter-and-alteration names, and those names into text. Callers usually
 * enter through SpellScaleAt or SpellChordAt, which first choose a root name by spelling trial
 * versions and counting double alterations, and then spell from that root. Both routes give each
 * interval a letter step above the root and meet in Transposed and SpellWithLetter, where the
 * alteration is derived from the letter. The spelled notes carry no octave until WithOctaveFor
 * adds one. The functions share only constant tables, so results depend on the arguments alone.
 */
#include "model/Spelling.h"

#include <array>
#include <cstdint>

namespace tonalix {
namespace {

constexpr std::array<int, 7> NaturalPcs{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<char, 7> Letters{'C', 'D', 'E', 'F', 'G', 'A', 'B'};
// The major scale's interval for each letter step above the root.
constexpr std::array<int, 7> MajorSteps{0, 2, 4, 5, 7, 9, 11};

// The second % is needed because C++ keeps the sign of the dividend: -1 % 12 is -1, and adding 12
// makes it 11. Table lookups below rely on the result being non-negative.
int Mod12(int v) { return ((v % 12) + 12) % 12; }
int Mod7(int v) { return ((v % 7) + 7) % 7; }
// A difference of pitch classes as the nearest alteration, -6..+5.
int Signed12(int v) {
  const int m = Mod12(v);
  return m >= 6 ? m - 12 : m;
}
// The interval is folded first, so 15 semitones tests the same bit as 3.
bool Has(PitchMask m, int semitones) { return (m >> Mod12(semitones)) & 1u; }

// Keeps root - 1 a valid index into the two name tables below.
int ClampRoot(int root) { return root >= 1 && root <= 12 ? root : 1; }

// Root spellings by pitch class: letter and alteration.
struct Name {
  int Letter, Alter;
};
// Indexed by root - 1; {1, -1} is letter D with one flat, so Db.
constexpr std::array<Name, 12> MajorKeyNames{{{0, 0}, {1, -1}, {1, 0}, {2, -1}, {2, 0}, {3, 0},
                                              {3, 1}, {4, 0}, {5, -1}, {5, 0}, {6, -1}, {6, 0}}};
// Differs from the major table only at pitch classes 1 and 8, which are C# and G# here instead of
// Db and Ab.
constexpr std::array<Name, 12> MinorKeyNames{{{0, 0}, {0, 1}, {1, 0}, {2, -1}, {2, 0}, {3, 0},
                                              {3, 1}, {4, 0}, {4, 1}, {5, 0}, {6, -1}, {6, 0}}};

SpelledNote FromName(Name n) { return SpelledNote{n.Letter, n.Alter, NoOctave}; }

// A minor third above the root and no major one.
bool MinorThird(PitchMask relative) { return Has(relative, 3) && !Has(relative, 4); }

// Letter and pitch are moved separately, and the alteration is whatever closes the gap. From F
// (letter 3, pitch class 5), step 3 and 5 semitones give letter B and pitch class 10, one below
// natural B, so Bb.
SpelledNote Transposed(const SpelledNote& root, int step, int semitones) {
  const int letter = Mod7(root.Letter + step);
  return SpellWithLetter(Mod12(root.pitchClass() + semitones), letter);
}

// German names: B natural is H, B flat is B; flats add "es" (Es, As: the
// vowel is not doubled), sharps add "is"; B double flat is Heses.
std::string GermanName(const SpelledNote& n) {
  const char letter = Letters[static_cast<std::size_t>(Mod7(n.Letter))];
  // B has irregular names, so it is handled before the general suffix rule.
  if (letter == 'B') {
    switch (n.Alter) {
      case -2: return "Heses";
      case -1: return "B";
      case 0: return "H";
      case 1: return "His";
      default: return "Hisis";
    }
  }
  std::string out(1, letter);
  if (n.Alter < 0) {
    const bool vowel = letter == 'E' || letter == 'A';
    // Only the first flat after a vowel loses its "e": E with two flats becomes "E" + "s" + "es" =
    // "Eses", while D with two becomes "Deses".
    for (int i = 0; i < -n.Alter; ++i) out += (vowel && i == 0) ? "s" : "es";
  } else {
    for (int i = 0; i < n.Alter; ++i) out += "is";
  }
  return out;
}

}  // namespace

int NaturalPitchClass(int letter) { return NaturalPcs[static_cast<std::size_t>(Mod7(letter))]; }

int SpelledNote::pitchClass() const { return Mod12(NaturalPitchClass(Letter) + Alter); }

// The alteration is added after the octave is counted, so it may cross an octave line: B#3 is 4 *
// 12 + 11 + 1 = 60. The note must have an octave, since NoOctave would be calculated with as a
// number.
int MidiOf(const SpelledNote& n) { return (n.Octave + 1) * 12 + NaturalPitchClass(n.Letter) + n.Alter; }

SpelledNote WithOctaveFor(SpelledNote n, int midi) {
  // The letter's natural pitch lies `Alter` semitones from the sounding one;
  // its octave is counted from C-1 (MIDI 0), rounding down below it.
  const int fromC = midi - n.Alter - NaturalPitchClass(n.Letter);
  // Integer division truncates toward zero, so the negative branch adds 11 to round away from it:
  // -12 gives -1 and -1 also gives -1. For B# sounding as 60, fromC is 60 - 1 - 11 = 48, hence
  // octave 4 - 1 = 3.
  n.Octave = (fromC >= 0 ? fromC / 12 : -((-fromC + 11) / 12)) - 1;
  return n;
}

// The returned views point at string literals, so they outlive the call. An alteration outside
// -2..+2 yields an empty view rather than an index out of range.
std::string_view AlterationText(int alter, TextForm form) {
  static constexpr std::array<std::string_view, 5> Screen{"\xF0\x9D\x84\xAB", "\xE2\x99\xAD", "",
                                                         "\xE2\x99\xAF", "\xF0\x9D\x84\xAA"};
  static constexpr std::array<std::string_view, 5> File{"bb", "b", "", "#", "##"};
  static constexpr std::array<std::string_view, 5> Spoken{" double flat", " flat", "", " sharp",
                                                         " double sharp"};
  if (alter < -2 || alter > 2) return {};
  const auto i = static_cast<std::size_t>(alter + 2);
  switch (form) {
    case TextForm::Screen: return Screen[i];
    case TextForm::File: return File[i];
    case TextForm::Spoken: return Spoken[i];
  }
  return {};
}

std::string NoteText(const SpelledNote& n, int language, TextForm form) {
  std::string out;
  if (language == 1) {
    out.assign(1, Letters[static_cast<std::size_t>(Mod7(n.Letter))]);
    out += AlterationText(n.Alter, form);
  } else {
    // The German name is the same in all forms; `form` then affects only the space before the
    // octave.
    out = GermanName(n);
  }
  if (n.hasOctave()) {
    if (form == TextForm::Spoken) out += ' ';
    out += std::to_string(n.Octave);
  }
  return out;
}

std::string NotesText(const std::vector<SpelledNote>& notes, int language, TextForm form,
                      std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i > 0) out += separator;
    out += NoteText(notes[i], language, form);
  }
  return out;
}

SpelledNote KeyRoot(int root) { return FromName(MajorKeyNames[static_cast<std::size_t>(ClampRoot(root) - 1)]); }

SpelledNote MinorKeyRoot(int root) {
  return FromName(MinorKeyNames[static_cast<std::size_t>(ClampRoot(root) - 1)]);
}

// Moves to the neighbouring letter and recomputes the alteration so the pitch class stays the
// same: Db goes to letter C, 1 - 0 = +1, so C#. Mod7 lets B# wrap round to C. Notes with a double
// alteration come back unchanged, like naturals.
SpelledNote Enharmonic(const SpelledNote& n) {
  SpelledNote out = n;
  if (n.Alter == 1) {
    out.Letter = Mod7(n.Letter + 1);
    out.Alter = Signed12(n.pitchClass() - NaturalPitchClass(out.Letter));
  } else if (n.Alter == -1) {
    out.Letter = Mod7(n.Letter - 1);
    out.Alter = Signed12(n.pitchClass() - NaturalPitchClass(out.Letter));
  }
  return out;
}

// Signed12 takes the short way round the octave, so pitch class 0 on letter B is 0 - 11 = -11,
// read as +1: B#. When the letter is too far away the result has a different letter, as pitch
// class 6 on C is -6 and becomes F#; callers cannot assume the requested letter was kept.
SpelledNote SpellWithLetter(int pitchClass, int letter) {
  const int alter = Signed12(pitchClass - NaturalPitchClass(letter));
  if (alter >= -2 && alter <= 2) return SpelledNote{Mod7(letter), alter, NoOctave};
  return KeyRoot(Mod12(pitchClass) + 1);
}

namespace {

// Each interval's names as a scale degree: the letter step and how much less
// it is preferred. The first is the harmonic chromatic scale's.
struct StepOption {
  int Step, Dislike;
};
// Indexed by semitones above the root. A second step of -1 means the interval has no other name.
const std::array<std::array<StepOption, 2>, 12> IntervalSteps{{
    {{{0, 0}, {-1, 0}}},  // 1
    {{{1, 0}, {-1, 0}}},  // b2
    {{{1, 0}, {-1, 0}}},  // 2
    {{{2, 0}, {1, 1}}},   // b3, #2
    {{{2, 0}, {-1, 0}}},  // 3
    {{{3, 0}, {-1, 0}}},  // 4
    {{{3, 0}, {4, 1}}},   // #4, b5
    {{{4, 0}, {-1, 0}}},  // 5
    {{{5, 0}, {4, 2}}},   // b6, #5
    {{{5, 0}, {-1, 0}}},  // 6
    {{{6, 0}, {5, 2}}},   // b7, #6
    {{{6, 0}, {-1, 0}}},  // 7
}};

// Accidentals a note carries; a double one counts as three.
int AccidentalCost(const SpelledNote& n) {
  const int a = n.Alter < 0 ? -n.Alter : n.Alter;
  return a == 2 ? 3 : a;
}

// The letter steps of a scale that is not of seven notes: of the names each
// interval can take, those that use the fewest letters twice, then carry the
// fewest accidentals, then are the most usual. The twelve-note scale is the
// harmonic chromatic scale.
std::vector<int> ChromaticScaleSteps(const std::vector<int>& semitones, const SpelledNote& root) {
  // Starts from the first name of each interval. With all twelve notes `choices` stays empty, so
  // the loop below runs once and keeps those names.
  std::vector<int> steps;
  std::vector<std::size_t> choices;  // notes with two names
  for (std::size_t k = 0; k < semitones.size(); ++k) {
    const auto& options = IntervalSteps[static_cast<std::size_t>(semitones[k])];
    steps.push_back(options[0].Step);
    if (options[1].Step >= 0 && semitones.size() < 12) choices.push_back(k);
  }
  std::vector<int> best = steps;
  long bestCost = -1;
  // Each bit of `pick` selects the second name for one ambiguous note. Only four intervals have
  // two names, so there are at most 16 trials.
  for (unsigned pick = 0; pick < (1u << choices.size()); ++pick) {
    std::vector<int> trial = steps;
    int dislike = 0;
    for (std::size_t c = 0; c < choices.size(); ++c) {
      if (((pick >> c) & 1u) == 0) continue;
      const StepOption& o = IntervalSteps[static_cast<std::size_t>(semitones[choices[c]])][1];
      trial[choices[c]] = o.Step;
      dislike += o.Dislike;
    }
    std::array<int, 7> used{};
    int twice = 0, accidentals = 0;
    for (std::size_t k = 0; k < trial.size(); ++k) {
      // Counts every repeat of a letter, so a letter used three times adds two.
      if (used[static_cast<std::size_t>(trial[k])]++ > 0) ++twice;
      accidentals += AccidentalCost(Transposed(root, trial[k], semitones[k]));
    }
    // The weights keep the criteria in strict order: at most 11 notes of cost 3 reach 3300, below
    // one repeated letter, and dislikes sum to at most 6, below one accidental. For C with
    // semitones 0 3 4 7 8 11, Eb beside E costs 10000 + 200 = 10200, while D# costs 200 + 1 = 201
    // and wins. Larger tables or dislikes would need new weights.
    const long cost = twice * 10000L + accidentals * 100L + dislike;
    // The strict comparison keeps the earlier trial on a tie, and trial 0 has all the first names.
    if (bestCost < 0 || cost < bestCost) {
      bestCost = cost;
      best = std::move(trial);
    }
  }
  return best;
}

}  // namespace

// ---- Scales ---------------------------------------------------------------

namespace {
template <typename Notes>
int DoubleAlterations(const Notes& notes) {
  int n = 0;
  for (const SpelledNote& note : notes) n += note.Alter == 2 || note.Alter == -2;
  return n;
}
}  // namespace

// Tries the usual key name first and looks at the other only when double alterations appear.
// Semitones 0 1 3 5 6 8 10 on root 4 start as Eb, whose fifth note is Bbb; D# gives D# E F# G# A B
// C# with none, so D# is returned. A tie keeps the usual name.
SpelledNote ScaleRoot(PitchMask relative, int root) {
  const SpelledNote first = MinorThird(relative) ? MinorKeyRoot(root) : KeyRoot(root);
  // Enharmonic leaves a natural as it is, so there is no second name to compare.
  if (first.Alter == 0) return first;
  const SpelledScale scale = SpellScale(relative, first);
  const int doubles = DoubleAlterations(scale.Notes);
  if (doubles == 0) return first;
  // A seven-note scale keeps its key's name with the one double sharp the
  // raised seventh of a minor key may need (G# harmonic minor: F##).
  if (scale.Heptatonic && doubles == 1) {
    // The exception covers a double sharp only; a single double flat still goes on to the
    // comparison.
    bool doubleSharp = false;
    for (const SpelledNote& note : scale.Notes) doubleSharp = doubleSharp || note.Alter == 2;
    if (doubleSharp) return first;
  }
  const SpelledNote other = Enharmonic(first);
  return DoubleAlterations(SpellScale(relative, other).Notes) < doubles ? other : first;
}

// Takes the root name as given and does not call ScaleRoot, which itself calls this function for
// its trials. Notes, Semitones and Steps are filled in parallel, so index k means the same note in
// all three.
SpelledScale SpellScale(PitchMask relative, const SpelledNote& root) {
  SpelledScale s;
  s.Root = root;
  relative = static_cast<PitchMask>(relative | 1u);
  for (int i = 0; i < 12; ++i)
    if (Has(relative, i)) s.Semitones.push_back(i);
  const std::size_t n = s.Semitones.size();
  s.Heptatonic = n == 7;

  if (s.Heptatonic) {
    // Seven notes take letter steps 0 to 6 in order, whatever their intervals, which is what uses
    // each letter once.
    for (std::size_t k = 0; k < n; ++k) s.Steps.push_back(static_cast<int>(k));
  } else {
    s.Steps = ChromaticScaleSteps(s.Semitones, root);
  }
  for (std::size_t k = 0; k < n; ++k) s.Notes.push_back(Transposed(root, s.Steps[k], s.Semitones[k]));
  return s;
}

SpelledScale SpellScaleAt(PitchMask relative, int root) {
  return SpellScale(relative, ScaleRoot(relative, root));
}

// ---- Chords ---------------------------------------------------------------

namespace {

// The letter step of a chord tone `semitones` above the root, in a chord of
// pitch classes `m` (bit 0 = the root), by the rules of the header.
int ChordStep(int semitones, PitchMask m) {
  // Picks the one interval that counts as the fifth: perfect, else diminished, else augmented. The
  // cases for 6 and 8 compare against it, so with 7 present 6 is a raised fourth and 8 a sixth.
  const int fifth = Has(m, 7) ? 7 : Has(m, 6) ? 6 : Has(m, 8) ? 8 : -1;
  switch (Mod12(semitones)) {
    case 0: return 0;
    case 1:
    case 2: return 1;
    // With semitone 4 in the chord the third's letter is taken, so 3 moves to the second's letter
    // and becomes a #9.
    case 3: return Has(m, 4) ? 1 : 2;
    case 4: return 2;
    case 5: return 3;
    case 6: return fifth == 6 ? 4 : 3;
    case 7: return 4;
    case 8: return fifth == 8 ? 4 : 5;
    case 9: {
      const bool diminishedSeventh =
          Has(m, 3) && !Has(m, 4) && fifth == 6 && !Has(m, 10) && !Has(m, 11);
      return diminishedSeventh ? 6 : 5;
    }
    default: return 6;  // 10, 11
  }
}

SpelledChord SpellChordTones(const std::vector<int>& semitones, PitchMask m, const SpelledNote& root) {
  SpelledChord c;
  c.Root = root;
  for (int semis : semitones) {
    ChordTone t;
    t.Semitones = semis;
    t.Step = ChordStep(semis, m);
    // This alteration is against the major-scale degree and serves DegreeText, while t.Note.Alter
    // is against the plain letter. The minor third of C# has -1 here, yet its note is E with no
    // alteration.
    t.Alter = Signed12(semis - MajorSteps[static_cast<std::size_t>(t.Step)]);
    t.Note = Transposed(root, t.Step, semis);
    c.Tones.push_back(t);
  }
  return c;
}

// Keeps the position within two octaves rather than folding it, so a ninth stays 14 and DegreeText
// can tell it from a second.
std::vector<int> EntrySemitones(const std::string& entryKeys) {
  std::vector<int> out;
  const std::size_t n = std::min<std::size_t>(entryKeys.size(), 24);
  for (std::size_t i = 0; i < n; ++i)
    if (entryKeys[i] == '1') out.push_back(static_cast<int>(i));
  return out;
}

// Being a non-template, this overload is preferred for a SpelledChord; the template above iterates
// its argument directly, which a chord does not support.
int DoubleAlterations(const SpelledChord& c) {
  int n = 0;
  for (const ChordTone& t : c.Tones) n += t.Note.Alter == 2 || t.Note.Alter == -2;
  return n;
}

}  // namespace

// Works like ScaleRoot but has no exception for a single double sharp. Semitones 0 3 6 9 on root 4
// start as Eb with two double flats, and D# needs none, so D# wins.
SpelledNote ChordRoot(PitchMask relative, int root) {
  const SpelledNote first = MinorThird(relative) ? MinorKeyRoot(root) : KeyRoot(root);
  if (first.Alter == 0) return first;
  std::vector<int> semis;
  for (int i = 0; i < 12; ++i)
    if (Has(relative, i) || i == 0) semis.push_back(i);
  const int doubles = DoubleAlterations(SpellChordTones(semis, relative, first));
  if (doubles == 0) return first;
  const SpelledNote other = Enharmonic(first);
  return DoubleAlterations(SpellChordTones(semis, relative, other)) < doubles ? other : first;
}

SpelledChord SpellChord(const std::string& entryKeys, const SpelledNote& root) {
  // The folded mask decides which letter each tone gets, while the unfolded semitones keep its
  // octave.
  return SpellChordTones(EntrySemitones(entryKeys), foldEntry(entryKeys), root);
}

SpelledChord SpellChordAt(const std::string& entryKeys, int root) {
  return SpellChord(entryKeys, ChordRoot(foldEntry(entryKeys), root));
}

// Unlike SpellScale, this does not add the root when bit 0 is clear.
SpelledChord SpellChordMask(PitchMask relative, const SpelledNote& root) {
  std::vector<int> semis;
  for (int i = 0; i < 12; ++i)
    if (Has(relative, i)) semis.push_back(i);
  return SpellChordTones(semis, relative, root);
}

std::string DegreeText(const ChordTone& tone, TextForm form) {
  const bool upper = tone.Semitones >= 12;
  int number = tone.Step + 1;
  // Only steps 1, 3 and 5 have compound names: 14 semitones on step 1 reads 9, but a third, fifth
  // or seventh above the octave keeps its number. The next test requires !upper, so 7 is added at
  // most once.
  if (upper && (tone.Step == 1 || tone.Step == 3 || tone.Step == 5)) number += 7;
  // Altered seconds, fourths and sixths are tensions: b9, #9, #11, b13.
  if (!upper && (tone.Step == 1 || tone.Step == 3 || tone.Step == 5) && tone.Alter != 0) number += 7;
  // Spoken alterations are words with a leading space, made to follow a letter, so the signs are
  // used before a number.
  std::string out(AlterationText(tone.Alter, form == TextForm::Spoken ? TextForm::Screen : form));
  out += std::to_string(number);
  return out;
}

std::vector<SpelledNote> ChordNotes(const SpelledChord& chord) {
  std::vector<SpelledNote> out;
  out.reserve(chord.Tones.size());
  for (const ChordTone& t : chord.Tones) out.push_back(t.Note);
  return out;
}

// ---- Text encodings -------------------------------------------------------

std::string Cp1252ToUtf8(std::string_view bytes) {
  static constexpr std::array<std::uint16_t, 32> High{
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and miss
    // the table range.
    const auto b = static_cast<unsigned char>(ch);
    // Only 0x80..0x9F differ from their code points; other bytes pass through. For example 0xE9
    // becomes the two bytes C3 A9. No value exceeds 0xFFFF, so three bytes are enough.
    const unsigned u = (b >= 0x80 && b <= 0x9F) ? High[b - 0x80] : b;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

std::string CutToCharacters(std::string text, std::size_t maxChars, TextForm form) {
  if (form != TextForm::Screen) {
    if (text.size() > maxChars) text.resize(maxChars);
    return text;
  }
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
    // Tested only on a byte that starts a character, so the cut falls between characters. "E♭4"
    // cut to 2 stops at the "4", byte index 4, and keeps all three bytes of the flat sign.
    if (chars == maxChars) {
      text.resize(i);
      break;
    }
    ++chars;
  }
  return text;
}

}  // namespace tonalix
