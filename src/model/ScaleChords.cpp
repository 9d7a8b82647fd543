/*
 * Builds the table of chords for one scale and turns its entries into text. ChordsOfScale spells
 * the scale, then fills one ScaleDegree per note: seven-note scales go through Stacked, other
 * sizes through TriadOn, and both end in Finish, which derives keys, mask and table entry from the
 * semitones. The text functions work from those finished chords: RomanNumeral and ChordSymbol
 * reduce a chord to a Shape, and fall back to IntervalList for shapes they have no symbol for. The
 * chord table passed to DegreeChordName must be the one the chord was built with, because Entry is
 * an index into it.
 */
#include "model/ScaleChords.h"

#include <array>

namespace tonalix {
namespace {

constexpr std::array<int, 7> MajorSteps{0, 2, 4, 5, 7, 9, 11};

// The second modulo is needed because % keeps the sign in C++: -9 % 12 is -9, which becomes 3.
int Mod12(int v) { return ((v % 12) + 12) % 12; }
// The result lies in -6..5, so 11 reads as -1 (a flat) and 6 as -6.
int Signed12(int v) {
  const int m = Mod12(v);
  return m >= 6 ? m - 12 : m;
}
bool Has(PitchMask m, int semitones) { return (m >> Mod12(semitones)) & 1u; }

// Completes a chord from its notes: pitch classes, the keys in root position
// and the first table entry with the same pitch classes at its root.
void Finish(DegreeChord& c, const Table& chords) {
  c.RootKey = c.Root.pitchClass() + 1;
  c.Keys.assign(KeyboardKeys, '0');
  PitchMask relative = 0;
  for (int semis : c.Semitones) {
    // Intervals of an octave or more fold to one bit here, while the key position below keeps the
    // octave.
    relative = static_cast<PitchMask>(relative | (1u << Mod12(semis)));
    const int position = c.RootKey + semis;
    // A note past the last key is left out of Keys but still counts in the mask.
    if (position <= KeyboardKeys) c.Keys[static_cast<std::size_t>(position - 1)] = '1';
  }
  // The relative set moves up to the root: {0, 4, 7} on D (RootKey 3) moves by 2 and becomes {2,
  // 6, 9}.
  c.Mask = rotateUp(relative, c.RootKey - 1);
  c.Entry = 0;
  // Entries are compared at their own root, hence with the relative set and not with c.Mask. Table
  // order decides between entries of equal pitch classes.
  for (int j = 1; j <= chords.validCount(); ++j) {
    if (chords.Entries[static_cast<std::size_t>(j - 1)].Keys.mask() == relative) {
      c.Entry = j;
      break;
    }
  }
}

// The chord of scale notes `picks` (indices into the scale, the first the
// root), spelled as the scale spells them.
DegreeChord Stacked(const SpelledScale& scale, const std::vector<std::size_t>& picks, const Table& chords) {
  DegreeChord c;
  c.Root = scale.Notes[picks[0]];
  int previous = 0;
  for (std::size_t i = 0; i < picks.size(); ++i) {
    const std::size_t k = picks[i];
    // Picks that wrapped past the end of the scale come out negative and are folded up: on the
    // seventh degree of major, 2 - 11 = -9 gives 3.
    int semis = Mod12(scale.Semitones[k] - scale.Semitones[picks[0]]);
    while (i > 0 && semis <= previous) semis += 12;
    previous = semis;
    c.Notes.push_back(scale.Notes[k]);
    c.Semitones.push_back(semis);
    // Counts two letters per pick, which holds only while the picks are every second note of a
    // seven-note scale.
    c.Steps.push_back(static_cast<int>(2 * i));
  }
  Finish(c, chords);
  return c;
}

// The triad on `root` of a scale of pitch classes `absolute`, spelled as a
// chord from the root; false when the scale holds none.
bool TriadOn(const SpelledNote& root, PitchMask absolute, const Table& chords, DegreeChord& out) {
  // Third and fifth in order of preference. A scale with both thirds and a perfect fifth above the
  // note gets the major triad.
  static constexpr std::array<std::array<int, 2>, 4> Shapes{{{4, 7}, {3, 7}, {3, 6}, {4, 8}}};
  const int pc = root.pitchClass();
  for (const auto& shape : Shapes) {
    if (!Has(absolute, pc + shape[0]) || !Has(absolute, pc + shape[1])) continue;
    const PitchMask relative = static_cast<PitchMask>(1u | (1u << shape[0]) | (1u << shape[1]));
    const SpelledChord spelled = SpellChordMask(relative, root);
    DegreeChord c;
    c.Root = root;
    for (const ChordTone& t : spelled.Tones) {
      c.Notes.push_back(t.Note);
      c.Semitones.push_back(t.Semitones);
      c.Steps.push_back(t.Step);
    }
    Finish(c, chords);
    // The output is written only on success, so a caller's chord stays as it was when no shape
    // fits.
    out = std::move(c);
    return true;
  }
  return false;
}

// The intervals above the root of a chord, as chord symbols name them,
// without the root: "bb3 b5".
std::string IntervalList(const DegreeChord& c, TextForm form) {
  std::string out;
  for (std::size_t i = 1; i < c.Semitones.size(); ++i) {
    ChordTone t;
    t.Semitones = c.Semitones[i];
    t.Step = c.Steps[i];
    // The alteration is measured against the major scale's interval at that letter: 9 semitones at
    // step 6 give 9 - 11 = -2, a double-flat seventh, not a sixth.
    t.Alter = Signed12(t.Semitones - MajorSteps[static_cast<std::size_t>(t.Step % 7)]);
    if (!out.empty()) out += ' ';
    out += DegreeText(t, form);
  }
  return out;
}

// Signs that are not note alterations: "°" and "ø" (UTF-8 on the screen,
// Windows-1252 bytes in files).
std::string_view Diminished(TextForm form) { return form == TextForm::File ? "\xB0" : "\xC2\xB0"; }
std::string_view HalfDiminished(TextForm form) { return form == TextForm::File ? "\xF8" : "\xC3\xB8"; }

// The chord's shape: the semitones of its third, fifth and seventh (-1 for
// a triad).
struct Shape {
  int Third, Fifth, Seventh;
  // With the default s, only a chord without a seventh matches.
  bool is(int t, int f, int s = -1) const { return Third == t && Fifth == f && Seventh == s; }
};
// Relies on Semitones being ordered root, third, fifth, seventh.
Shape ShapeOf(const DegreeChord& c) {
  return {c.Semitones.size() > 1 ? c.Semitones[1] : -1, c.Semitones.size() > 2 ? c.Semitones[2] : -1,
          c.Semitones.size() > 3 ? c.Semitones[3] : -1};
}

}  // namespace

ScaleChordTable ChordsOfScale(PitchMask relative, int root, const Table& chords) {
  ScaleChordTable t;
  t.Scale = SpellScaleAt(relative, root >= 1 && root <= 12 ? root : 1);
  t.Heptatonic = t.Scale.Heptatonic;
  const SpelledScale& s = t.Scale;
  const std::size_t n = s.Notes.size();
  PitchMask absolute = 0;
  // TriadOn tests notes by absolute pitch class, so the set is gathered from the spelled notes.
  for (const SpelledNote& note : s.Notes) absolute = static_cast<PitchMask>(absolute | (1u << note.pitchClass()));

  for (std::size_t k = 0; k < n; ++k) {
    ScaleDegree d;
    d.Number = static_cast<int>(k) + 1;
    d.Note = s.Notes[k];
    d.Step = s.Steps[k];
    // The third of natural minor gives 3 - 4 = -1, a flat before the numeral.
    d.Accidental = Signed12(s.Semitones[k] - MajorSteps[static_cast<std::size_t>(d.Step)]);
    if (t.Heptatonic) {
      d.HasTriad = true;
      // The modulo carries the stack into the next octave: k = 6 picks notes 6, 1 and 3.
      d.Triad = Stacked(s, {k, (k + 2) % 7, (k + 4) % 7}, chords);
      d.HasSeventh = true;
      d.Seventh = Stacked(s, {k, (k + 2) % 7, (k + 4) % 7, (k + 6) % 7}, chords);
    } else {
      d.HasTriad = TriadOn(d.Note, absolute, chords, d.Triad);
    }
    t.Degrees.push_back(std::move(d));
  }
  return t;
}

ScaleChordTable ChordsOfScale(const std::string& scaleKeys, int root, const Table& chords) {
  return ChordsOfScale(foldEntry(scaleKeys), root, chords);
}

std::string RomanNumeral(const ScaleDegree& degree, bool seventh, TextForm form) {
  static constexpr std::array<const char*, 7> Upper{"I", "II", "III", "IV", "V", "VI", "VII"};
  static constexpr std::array<const char*, 7> Lower{"i", "ii", "iii", "iv", "v", "vi", "vii"};
  if (form == TextForm::Spoken) form = TextForm::Screen;
  const bool has = seventh ? degree.HasSeventh : degree.HasTriad;
  const DegreeChord& c = seventh ? degree.Seventh : degree.Triad;
  // A degree without the requested chord borrows the major shape, giving an upper-case numeral
  // with no suffix.
  const Shape sh = has ? ShapeOf(c) : Shape{4, 7, -1};

  std::string out(AlterationText(degree.Accidental, form));
  const auto step = static_cast<std::size_t>(degree.Step % 7);
  out += sh.Third >= 4 ? Upper[step] : Lower[step];
  if (!has) return out;

  const std::string_view dim = Diminished(form);
  if (!seventh) {
    // Major and minor need no suffix, since the case of the numeral already tells them apart.
    if (sh.is(4, 7) || sh.is(3, 7)) return out;
    if (sh.is(3, 6)) return out += dim;
    if (sh.is(4, 8)) return out += "+";
    return out += "(" + IntervalList(c, form) + ")";
  }
  const std::string flat5 = std::string(AlterationText(-1, form)) + "5";
  const std::string sharp5 = std::string(AlterationText(1, form)) + "5";
  if (sh.is(4, 7, 11) || sh.is(3, 7, 11)) return out += "maj7";
  if (sh.is(4, 7, 10) || sh.is(3, 7, 10)) return out += "7";
  if (sh.is(3, 6, 10)) return (out += HalfDiminished(form)) += "7";
  if (sh.is(3, 6, 9)) return (out += dim) += "7";
  if (sh.is(3, 6, 11)) return (out += dim) += "maj7";
  if (sh.is(4, 8, 11)) return out += "+maj7";
  if (sh.is(4, 8, 10)) return out += "+7";
  // Two shapes share this line, and the fifth picks the sign: 6 semitones is flat, 8 is sharp.
  if (sh.is(4, 6, 10) || sh.is(3, 8, 10)) return out += "7" + (sh.Fifth == 6 ? flat5 : sharp5);
  if (sh.is(4, 6, 11)) return out += "maj7" + flat5;
  return out += "(" + IntervalList(c, form) + ")";
}

std::string ChordSymbol(const DegreeChord& chord, TextForm form) {
  if (form == TextForm::Spoken) form = TextForm::Screen;
  const Shape sh = ShapeOf(chord);
  const std::string flat5 = std::string(AlterationText(-1, form)) + "5";
  const std::string sharp5 = std::string(AlterationText(1, form)) + "5";
  struct Named {
    Shape S;
    std::string Symbol;
  };
  // Built on each call because the altered fifths depend on the text form. No shape occurs twice,
  // so the order of rows doesn't affect the result.
  const Named named[] = {
      {{4, 7, -1}, "maj"},          {{3, 7, -1}, "min"},           {{3, 6, -1}, "dim"},
      {{4, 8, -1}, "aug"},          {{4, 6, -1}, "maj" + flat5},   {{3, 8, -1}, "min" + sharp5},
      {{4, 7, 11}, "maj7"},         {{4, 7, 10}, "7"},             {{3, 7, 10}, "m7"},
      {{3, 6, 10}, "m7" + flat5},   {{3, 6, 9}, "dim7"},           {{3, 7, 11}, "m(maj7)"},
      {{4, 8, 11}, "maj7" + sharp5}, {{4, 8, 10}, "7" + sharp5},   {{4, 6, 10}, "7" + flat5},
      {{4, 6, 11}, "maj7" + flat5}, {{3, 6, 11}, "dim(maj7)"},     {{3, 8, 10}, "m7" + sharp5},
  };
  for (const Named& n : named)
    if (sh.is(n.S.Third, n.S.Fifth, n.S.Seventh)) return n.Symbol;
  // Reached, for example, by 3, 8, 11, which has no row above.
  return "(" + IntervalList(chord, form) + ")";
}

std::string DegreeChordName(const DegreeChord& chord, const Table& chords, int language, TextForm form) {
  std::string out = NoteText(chord.Root, language, form);
  out += ' ';
  if (const DatabaseEntry* e = chords.entry(chord.Entry)) {
    // Entry names are held in Windows-1252, so they go to files unchanged and are converted for
    // the other forms.
    out += form == TextForm::File ? e->Name : Cp1252ToUtf8(e->Name);
  } else {
    out += ChordSymbol(chord, form);
  }
  return out;
}

}  // namespace tonalix
