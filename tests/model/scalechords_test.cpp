// The chords of a scale: triads and seventh chords on each degree, their
// Roman numerals, names and keys.
//
// The numerals are those of common harmony textbooks: major I ii iii IV V vi
// vii° (Imaj7 ii7 iii7 IVmaj7 V7 vi7 viiø7); natural minor i ii° ♭III iv v
// ♭VI ♭VII; harmonic minor i ii° ♭III+ iv V ♭VI vii° with V7 and vii°7; the
// modes as the major scale's degrees from another note (Dorian i ii ♭III IV
// v vi° ♭VII, Mixolydian I ii iii° IV v vi ♭VII, Lydian I II iii ♯iv° V vi
// vii).

#include <gtest/gtest.h>

#include <sstream>

#include "ModelFixtures.h"
#include "model/Keys.h"
#include "model/ScaleChords.h"

namespace tonalix {
namespace {

const std::string Major = "101011010101100000000000";
const std::string NaturalMinor = "101101011010100000000000";
const std::string HarmonicMinor = "101101011001100000000000";
const std::string MelodicMinor = "101101010101100000000000";
const std::string Dorian = "101101010110100000000000";
const std::string Mixolydian = "101011010110100000000000";
const std::string Lydian = "101010110101100000000000";

std::string Numerals(const ScaleChordTable& t, bool seventh) {
  std::string out;
  for (const ScaleDegree& d : t.Degrees) out += (out.empty() ? "" : " ") + RomanNumeral(d, seventh, TextForm::Screen);
  return out;
}

std::string Names(const ScaleChordTable& t, const Table& chords, bool seventh, int language = 1) {
  std::string out;
  for (const ScaleDegree& d : t.Degrees)
    out += (out.empty() ? "" : ", ") + DegreeChordName(seventh ? d.Seventh : d.Triad, chords, language, TextForm::Screen);
  return out;
}

TEST(ScaleChords, RomanNumeralsOfMajorMinorAndModes) {
  const Table none;
  struct Case {
    const std::string& scale;
    int root;
    const char* triads;
    const char* sevenths;
  };
  const Case cases[] = {
      {Major, 1, "I ii iii IV V vi vii°", "Imaj7 ii7 iii7 IVmaj7 V7 vi7 viiø7"},
      {Major, 4, "I ii iii IV V vi vii°", "Imaj7 ii7 iii7 IVmaj7 V7 vi7 viiø7"},
      {NaturalMinor, 10, "i ii° ♭III iv v ♭VI ♭VII", "i7 iiø7 ♭IIImaj7 iv7 v7 ♭VImaj7 ♭VII7"},
      {NaturalMinor, 9, "i ii° ♭III iv v ♭VI ♭VII", "i7 iiø7 ♭IIImaj7 iv7 v7 ♭VImaj7 ♭VII7"},
      {HarmonicMinor, 1, "i ii° ♭III+ iv V ♭VI vii°", "imaj7 iiø7 ♭III+maj7 iv7 V7 ♭VImaj7 vii°7"},
      {HarmonicMinor, 9, "i ii° ♭III+ iv V ♭VI vii°", "imaj7 iiø7 ♭III+maj7 iv7 V7 ♭VImaj7 vii°7"},
      {MelodicMinor, 1, "i ii ♭III+ IV V vi° vii°", "imaj7 ii7 ♭III+maj7 IV7 V7 viø7 viiø7"},
      {Dorian, 3, "i ii ♭III IV v vi° ♭VII", "i7 ii7 ♭IIImaj7 IV7 v7 viø7 ♭VIImaj7"},
      {Dorian, 2, "i ii ♭III IV v vi° ♭VII", "i7 ii7 ♭IIImaj7 IV7 v7 viø7 ♭VIImaj7"},
      {Mixolydian, 8, "I ii iii° IV v vi ♭VII", "I7 ii7 iiiø7 IVmaj7 v7 vi7 ♭VIImaj7"},
      {Mixolydian, 11, "I ii iii° IV v vi ♭VII", "I7 ii7 iiiø7 IVmaj7 v7 vi7 ♭VIImaj7"},
      {Lydian, 6, "I II iii ♯iv° V vi vii", "Imaj7 II7 iii7 ♯ivø7 Vmaj7 vi7 vii7"},
  };
  for (const Case& c : cases) {
    const ScaleChordTable t = ChordsOfScale(c.scale, c.root, none);
    ASSERT_TRUE(t.Heptatonic);
    EXPECT_EQ(Numerals(t, false), c.triads) << c.scale << " at " << c.root;
    EXPECT_EQ(Numerals(t, true), c.sevenths) << c.scale << " at " << c.root;
  }
  // The file form: Windows-1252 "b" and the degree sign 0xB0.
  const ScaleChordTable h = ChordsOfScale(HarmonicMinor, 1, none);
  EXPECT_EQ(RomanNumeral(h.Degrees[2], false, TextForm::File), "bIII+");
  EXPECT_EQ(RomanNumeral(h.Degrees[6], true, TextForm::File), "vii\xB0" "7");
  EXPECT_EQ(RomanNumeral(ChordsOfScale(Major, 1, none).Degrees[6], true, TextForm::File), "vii\xF8" "7");
}

TEST(ScaleChords, ChordsNamedFromTheTableOrByTheirIntervals) {
  const Table chords = test::shippedTable("Chords - English");
  const ScaleChordTable eb = ChordsOfScale(Major, 4, chords);
  EXPECT_EQ(NotesText(eb.Scale.Notes, 1, TextForm::File, " "), "Eb F G Ab Bb C D");
  EXPECT_EQ(Names(eb, chords, false),
            "E♭ Major, F Minor, G Minor, A♭ Major, B♭ Major, C Minor, D Diminished");
  EXPECT_EQ(Names(eb, chords, true),
            "E♭ maj7, F m7, G m7, A♭ maj7, B♭ 7, C m7, D m7b5 (half-diminished)");
  EXPECT_EQ(eb.Degrees[0].Triad.Entry, 1);
  EXPECT_EQ(eb.Degrees[6].Triad.Entry, 6);
  EXPECT_EQ(eb.Degrees[6].Seventh.Entry, 16);

  // Without such entries: the short symbols.
  const Table few = test::makeTable({{"Major", test::MajorKeys}});
  EXPECT_EQ(Names(eb, few, false), "E♭ Major, F min, G min, A♭ Major, B♭ Major, C min, D dim");
  const ScaleChordTable h = ChordsOfScale(HarmonicMinor, 1, few);
  EXPECT_EQ(Names(h, few, false), "C min, D dim, E♭ aug, F min, G Major, A♭ Major, B dim");
  EXPECT_EQ(Names(h, few, true), "C m(maj7), D m7♭5, E♭ maj7♯5, F m7, G 7, A♭ maj7, B dim7");
  EXPECT_EQ(DegreeChordName(h.Degrees[6].Seventh, few, 1, TextForm::File), "B dim7");
  EXPECT_EQ(DegreeChordName(h.Degrees[2].Seventh, few, 1, TextForm::File), "Eb maj7#5");
  EXPECT_EQ(h.Degrees[0].Seventh.Entry, 0);

  // German: German roots and the German table.
  const Table german = test::shippedTable("Chords - German");
  EXPECT_EQ(Names(ChordsOfScale(Major, 11, german), german, false, 0).substr(0, 26), "B Dur, C Moll, D Moll, Es ");
  // A seven-note scale whose third stacking is no triad: its intervals.
  const ScaleChordTable hungarian = ChordsOfScale("101100111001100000000000", 1, few);
  EXPECT_EQ(NotesText(hungarian.Degrees[3].Triad.Notes, 1, TextForm::File, " "), "F# Ab C");
  EXPECT_EQ(ChordSymbol(hungarian.Degrees[3].Triad, TextForm::File), "(bb3 b5)");
  EXPECT_EQ(RomanNumeral(hungarian.Degrees[3], false, TextForm::File), "#iv(bb3 b5)");
}

// A chord's keys are what the selection of its entry at its root with
// inversion 0 lights, in the keyboard frame.
TEST(ScaleChords, KeysInRootPositionAsTheSelectionLightsThem) {
  const Table chords = test::shippedTable("Chords - English");
  for (const std::string* scale : {&Major, &HarmonicMinor, &Dorian}) {
    for (int root = 1; root <= 12; ++root) {
      const ScaleChordTable t = ChordsOfScale(*scale, root, chords);
      for (const ScaleDegree& d : t.Degrees) {
        for (const DegreeChord* c : {&d.Triad, &d.Seventh}) {
          ASSERT_NE(c->Entry, 0) << "the shipped table names every triad and seventh of these scales";
          EXPECT_EQ(c->RootKey, c->Root.pitchClass() + 1);
          const KeyPattern lit = ComputeKeysToLight(chords.entry(c->Entry)->Keys, c->RootKey, ChordMode, 0);
          EXPECT_EQ(lit.substr(0, KeyboardKeys), c->Keys);
          EXPECT_EQ(c->Mask, foldKeyboard(c->Keys));
          PitchMask notes = 0;
          for (const SpelledNote& n : c->Notes) notes = static_cast<PitchMask>(notes | (1u << n.pitchClass()));
          EXPECT_EQ(notes, c->Mask);
        }
      }
    }
  }
}

TEST(ScaleChords, ScalesThatAreNotOfSevenNotes) {
  const Table chords = test::shippedTable("Chords - English");
  struct Case {
    const char* keys;
    int root;
    const char* numerals;  // "-" where a degree holds no triad
    const char* names;
  };
  const Case cases[] = {
      {"101010010100100000000000", 1, "I - - - vi", "C Major, A Minor"},          // major pentatonic
      {"100101010010100000000000", 2, "i ♭III - - -", "C♯ Minor, E Major"},       // minor pentatonic on C#
      {"100101110010100000000000", 1, "i ♭III - - - -", "C Minor, E♭ Major"},     // blues
      {"101010101010100000000000", 1, "I+ II+ III+ ♯IV+ ♭VI+ ♭VII+",
       "C Augmented, D Augmented, E Augmented, F♯ Augmented, A♭ Augmented, B♭ Augmented"},
  };
  for (const Case& c : cases) {
    const ScaleChordTable t = ChordsOfScale(c.keys, c.root, chords);
    EXPECT_FALSE(t.Heptatonic);
    std::string numerals, names;
    for (const ScaleDegree& d : t.Degrees) {
      EXPECT_FALSE(d.HasSeventh);
      numerals += (numerals.empty() ? "" : " ") + (d.HasTriad ? RomanNumeral(d, false, TextForm::Screen) : "-");
      if (d.HasTriad) names += (names.empty() ? "" : ", ") + DegreeChordName(d.Triad, chords, 1, TextForm::Screen);
    }
    EXPECT_EQ(numerals, c.numerals) << c.keys;
    EXPECT_EQ(names, c.names) << c.keys;
  }
}

}  // namespace
}  // namespace tonalix
