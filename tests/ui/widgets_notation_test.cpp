// The notation window: the grand staff drawn with LilyPond's font, checked
// pixel by pixel against the staff lines found in the picture (C major in
// root position, a cluster of seconds, E flat minor with its accidentals,
// ledger lines below and above, a sharp picture at a pixel ratio of 2); the
// window following the lit keys with their names and accessible text in
// both languages; the chords of the selected scale lighting and playing;
// and the message where the font is missing.

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "WindowTestKit.h"
#include "model/Keys.h"
#include "model/Staff.h"
#include "ui/tools/NotationWindow.h"
#include "ui/widgets/Led.h"
#include "ui/widgets/MusicFont.h"
#include "ui/widgets/StaffView.h"

using namespace tonalix;
using namespace tonalix::ui;

namespace {

SpelledNote N(int letter, int alter, int octave) { return SpelledNote{letter, alter, octave}; }
constexpr int C = 0, D = 1, E = 2, F = 3, G = 4, A = 5, B = 6;

bool Dark(const QImage& img, double x, double y) {
  const QPoint p(static_cast<int>(x), static_cast<int>(y));
  if (!img.rect().contains(p)) return false;
  return qGray(img.pixel(p)) < 128;
}

// The picture of a staff of `notes`, and the ten staff lines found in it:
// the rows dark over most of the staff's width.
struct Drawn {
  QImage image;
  std::vector<int> lines;  // treble top line first
  double space = 0;
  // The y of a place on a staff, from the lines found.
  double y(StaffKind staff, int place) const {
    const int middle = lines[staff == StaffKind::Treble ? 2 : 7];
    return middle - place * space / 2;
  }
};

Drawn Draw(StaffView& v, const std::vector<SpelledNote>& notes) {
  v.setNotes(notes);
  Drawn d;
  d.image = v.grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < d.image.height(); ++y) {
    int dark = 0;
    for (int x = 0; x < d.image.width(); ++x) dark += qGray(d.image.pixel(x, y)) < 128;
    if (dark > d.image.width() * 3 / 4) d.lines.push_back(y);
  }
  if (d.lines.size() == 10) d.space = (d.lines[4] - d.lines[0]) / 4.0;
  return d;
}

// A head is ink around its centre, above and below any staff line through it.
bool HeadAt(const Drawn& d, double x, StaffKind staff, int place) {
  const double y = d.y(staff, place);
  return Dark(d.image, x, y - d.space / 3) && Dark(d.image, x, y + d.space / 3) &&
         Dark(d.image, x - d.space / 3, y) && Dark(d.image, x + d.space / 3, y);
}

class NotationTest : public QObject {
  Q_OBJECT

  const MusicFont& font_ = MusicFont::Installed();

 private slots:
  void initTestCase() {
    // The project's install script installs Debian's lilypond-fonts.
    QVERIFY2(font_.usable(), "LilyPond's Emmentaler font is not installed (scripts/install-deps.sh)");
  }

  void staffLinesAndNoteHeadsWhereEngraversPutThem() {
    StaffView v;
    v.resize(356, 150);
    v.setMusicFont(&font_);

    // C major in root position from middle C: C4 on its ledger line.
    Drawn d = Draw(v, {N(C, 0, 4), N(E, 0, 4), N(G, 0, 4)});
    QCOMPARE(d.lines.size(), std::size_t(10));
    QCOMPARE(d.space, StaffView::Space);
    QCOMPARE(d.lines[5] - d.lines[4], 5 * int(StaffView::Space));  // five spaces between the staves
    const double x0 = v.headCentre(0).x();
    for (int place : {-6, -4, -2}) QVERIFY2(HeadAt(d, x0, StaffKind::Treble, place), qPrintable(QString::number(place)));
    for (int place : {1, 3}) QVERIFY(!HeadAt(d, x0, StaffKind::Treble, place));
    for (int place = -4; place <= 4; ++place) QVERIFY(!HeadAt(d, x0, StaffKind::Bass, place));
    // The ledger line of C4 runs a little beyond the head on both sides,
    // and nowhere else.
    const double hw = v.headWidth();
    const double ledger = d.y(StaffKind::Treble, -6);
    QVERIFY(Dark(d.image, x0 - hw / 2 - 1, ledger) && Dark(d.image, x0 + hw / 2 + 1, ledger));
    QVERIFY(!Dark(d.image, x0 - hw / 2 - StaffView::Space, ledger));
    QVERIFY(!Dark(d.image, x0 + hw / 2 + StaffView::Space, ledger));

    // A cluster of seconds: left, right, left, right, one head width apart.
    d = Draw(v, {N(C, 0, 5), N(D, 0, 5), N(E, 0, 5), N(F, 0, 5)});
    const double left = v.headCentre(0).x();
    const double right = v.headCentre(1).x();
    QCOMPARE(right - left, hw);
    QVERIFY(HeadAt(d, left, StaffKind::Treble, 1) && HeadAt(d, right, StaffKind::Treble, 2));
    QVERIFY(HeadAt(d, left, StaffKind::Treble, 3) && HeadAt(d, right, StaffKind::Treble, 4));
    QVERIFY(!Dark(d.image, right, d.y(StaffKind::Treble, 1) + d.space / 3));  // no C5 on the right
    QVERIFY(!Dark(d.image, left, d.y(StaffKind::Treble, 2) - d.space / 3 - 1) ||
            HeadAt(d, left, StaffKind::Treble, 3));

    // Ledger lines above (A5, B5: one line under both columns) and below in
    // the bass staff's reach no line.
    d = Draw(v, {N(A, 0, 5), N(B, 0, 5)});
    const double top = d.y(StaffKind::Treble, 6);
    QVERIFY(HeadAt(d, v.headCentre(0).x(), StaffKind::Treble, 6));
    QVERIFY(HeadAt(d, v.headCentre(1).x(), StaffKind::Treble, 7));
    QVERIFY(Dark(d.image, v.headCentre(0).x() - hw / 2 - 1, top) && Dark(d.image, v.headCentre(1).x() + hw / 2 + 1, top));
    QVERIFY(!Dark(d.image, v.headCentre(0).x(), d.y(StaffKind::Treble, 8)));  // no second ledger line
  }

  void accidentalsStackedWithoutCollisions() {
    StaffView v;
    v.resize(356, 150);
    v.setMusicFont(&font_);
    // E flat minor: Bb nearest the heads, Eb next, Gb furthest.
    const Drawn d = Draw(v, {N(E, -1, 4), N(G, -1, 4), N(B, -1, 4)});
    const StaffLayout& l = v.layout();
    QCOMPARE(l.Notes.size(), std::size_t(3));
    const double flat = font_.advance(MusicFont::Flat) * StaffView::Space;
    const double eb = v.signLeft(0), gb = v.signLeft(1), bb = v.signLeft(2);
    QVERIFY(bb > eb && eb > gb);
    QVERIFY(eb + flat <= bb && gb + flat <= eb);                      // side by side, not over each other
    QVERIFY(bb + flat < v.headCentre(2).x() - v.headWidth() / 2);     // clear of the heads
    for (std::size_t i = 0; i < 3; ++i) {
      const double y = d.y(StaffKind::Treble, l.Notes[i].Place);
      // The flat's stem, and nothing between its column and the next.
      bool ink = false;
      for (double x = v.signLeft(i); x < v.signLeft(i) + flat; x += 0.5) ink = ink || Dark(d.image, x, y - 1);
      QVERIFY2(ink, qPrintable(QStringLiteral("no flat at note %1").arg(i)));
      QVERIFY(HeadAt(d, v.headCentre(i).x(), StaffKind::Treble, l.Notes[i].Place));
    }
  }

  void sharpAtTwiceThePixels() {
    StaffView v;
    v.resize(356, 150);
    v.setMusicFont(&font_);
    v.setNotes({N(C, 0, 4), N(E, 0, 4), N(G, 0, 4)});
    QImage img(v.size() * 2, QImage::Format_RGB32);
    img.setDevicePixelRatio(2);
    v.render(&img);
    // The top line is two device rows of full black, no grey fringe.
    const int y = 2 * static_cast<int>(StaffView::PlaceY(StaffKind::Treble, 4));
    const int x = 2 * 300;
    QCOMPARE(qGray(img.pixel(x, y)), 0);
    QCOMPARE(qGray(img.pixel(x, y + 1)), 0);
    QCOMPARE(qGray(img.pixel(x, y - 1)), 255);
    QCOMPARE(qGray(img.pixel(x, y + 2)), 255);
    // The heads' centres are black at the doubled places.
    const QPointF c = v.headCentre(1);
    QCOMPARE(qGray(img.pixel(static_cast<int>(2 * c.x()), static_cast<int>(2 * c.y()) + 3)), 0);
  }

  void followsTheLitKeysWithNamesAndSpokenText() {
    test::TestWindows w;
    AppState& s = w.State();
    s.Db.ActiveChords.Entries[0] = {"Major", "100010010000000000000000"};
    s.Db.ActiveChords.Count = 1;
    NotationWindow win(w, w.session, w, &font_);
    // E flat G B flat lit by hand: sharps as now, then by key.
    s.PressedKeys = std::string(36, '0');
    for (int p : {16, 20, 23}) s.PressedKeys[static_cast<std::size_t>(p - 1)] = '1';
    w.session.LitKeysChanged();
    QCOMPARE(win.LNotes()->text(), QStringLiteral("D# G A#"));
    QCOMPARE(win.Staff()->layout().Notes.size(), std::size_t(3));
    s.SpellByKey = true;
    w.session.LitKeysChanged();
    QCOMPARE(win.LNotes()->text(), QStringLiteral("E\u266D G B\u266D"));
    QCOMPARE(win.Staff()->accessibleName(), QStringLiteral("E flat 4, G 4, B flat 4"));
    QCOMPARE(win.Staff()->layout().Notes[0].Note, (SpelledNote{E, -1, 4}));
    QVERIFY(win.Staff()->layout().Notes[0].HasSign);
    s.Language = LanguageGerman;
    win.LanguageChanged(LanguageGerman);
    QCOMPARE(win.Staff()->accessibleName(), QStringLiteral("Es 4, G 4, B 4"));
    QCOMPARE(win.LNotes()->text(), QStringLiteral("Es G B"));
    // The selection's change reaches it too.
    s.Language = LanguageEnglish;
    s.SelectedKey = 1;
    s.KeyMode = ChordMode;
    s.SelectedChord = 1;
    w.session.SelectionChanged();
    QCOMPARE(win.LNotes()->text(), QStringLiteral("C E G"));
  }

  void theChordsOfTheScaleLightAndPlay() {
    test::TestWindows w;
    AppState& s = w.State();
    s.Db.ActiveChords.Entries[0] = {"Major", "100010010000000000000000"};
    s.Db.ActiveChords.Entries[1] = {"Minor", "100100010000000000000000"};
    s.Db.ActiveChords.Count = 2;
    s.Db.ActiveScales.Entries[0] = {"Major (Ionian)", "101011010101000000000000"};
    s.Db.ActiveScales.Entries[1] = {"Major pentatonic", "101010010100000000000000"};
    s.Db.ActiveScales.Count = 2;
    s.KeyMode = ScaleMode;
    s.SelectedScale = 1;
    s.SelectedKey = 4;
    NotationWindow win(w, w.session, w, &font_);
    w.session.SelectionChanged();
    win.BtnDegreesClick();
    QVERIFY(win.ShowsDegrees());
    QCOMPARE(win.LScale()->text(), QStringLiteral("E\u266D Major (Ionian)"));
    QCOMPARE(win.ChordButton(1)->text(), QStringLiteral("I  E\u266D Major"));
    QCOMPARE(win.ChordButton(2)->text(), QStringLiteral("ii  F Minor"));
    QCOMPARE(win.ChordButton(7)->text(), QStringLiteral("vii\u00B0  D dim"));
    QCOMPARE(win.ChordButton(8)->text(), QStringLiteral("Imaj7  E\u266D maj7"));
    QCOMPARE(win.ChordButton(14)->text(), QStringLiteral("vii\u00F87  D m7\u266D5"));

    // ii lights F minor as the selection, the list now shows chords; the
    // page keeps its scale.
    const int refills = w.refillList;
    QTest::mouseClick(win.ChordButton(2), Qt::LeftButton);
    QCOMPARE(int(s.KeyMode), int(ChordMode));
    QCOMPARE(int(s.SelectedKey), 6);
    QCOMPARE(int(s.SelectedChord), 2);
    QCOMPARE(w.refillList, refills + 1);
    QCOMPARE(w.keyboardPlays, 0);
    QCOMPARE(win.LScale()->text(), QStringLiteral("E\u266D Major (Ionian)"));
    // A right click on vii° lights its keys by hand and plays them.
    QTest::mouseClick(win.ChordButton(7), Qt::RightButton);
    QCOMPARE(w.keyboardPlays, 1);
    QVERIFY(!s.PatternFromSelection);
    QCOMPARE(s.PressedKeys, win.ChordOf(7)->Keys);
    QCOMPARE(int(s.SelectedKey), 6);

    // A scale not of seven notes: its triads, and the notice.
    s.KeyMode = ScaleMode;
    s.SelectedScale = 2;
    s.SelectedKey = 1;
    w.session.SelectionChanged();
    QVERIFY(win.LScale()->text().contains(QStringLiteral("not of seven notes")));
    QVERIFY(!win.ChordButton(1)->isHidden());
    QVERIFY(win.ChordButton(14)->isHidden());
    // German: the German names and the notice in German.
    s.Language = LanguageGerman;
    win.LanguageChanged(LanguageGerman);
    QVERIFY(win.LScale()->text().contains(QStringLiteral("nicht siebenstufig")));
  }

  void saysSoWhenTheFontIsMissing() {
    test::TestWindows w;
    const std::unique_ptr<MusicFont> none = MusicFont::FromFiles(QStringLiteral("/nonexistent/emmentaler-20.otf"),
                                                                 QStringLiteral("/nonexistent/emmentaler-20.svg"));
    QVERIFY(!none->usable());
    QVERIFY(MusicFont::FindFiles(QStringLiteral("/nonexistent")).first.isEmpty());
    NotationWindow win(w, w.session, w, none.get());
    ApplyTexts(&win, LanguageEnglish);
    win.show();
    QVERIFY(win.LNoFont()->isVisible());
    QVERIFY(win.LNoFont()->text().contains(QStringLiteral("lilypond-fonts")));
    QVERIFY(!win.Staff()->drawsGlyphs());
    ApplyTexts(&win, LanguageGerman);
    QVERIFY(win.LNoFont()->text().contains(QStringLiteral("Notenschrift")));
  }
};

}  // namespace

QTEST_MAIN(NotationTest)
#include "widgets_notation_test.moc"
