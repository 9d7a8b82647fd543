/*
 * Shows the lit keys on a staff and, on a second stacked page, the chords of the scale in
 * `shown_`. Signals from the session drive both pages: a new selection redraws the notes and
 * rebuilds the chord page only if the followed scale differs, while edited tables rebuild it
 * regardless. The chord page rests on `table_`, which holds the chords, and `cells_`, which maps
 * each button to a degree in that table; the two are replaced together. A click on a chord button
 * goes through ChordClick, which lights the chord in the state, notifies the session and then
 * plays on request.
 */
#include "ui/tools/NotationWindow.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <functional>

#include "midiout/PlayRequests.h"
#include "model/ByKey.h"
#include "model/Spelling.h"
#include "ui/frame/Cp1252.h"
#include "ui/frame/SessionState.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/Led.h"
#include "ui/widgets/MusicFont.h"
#include "ui/widgets/StaffView.h"

namespace tonalix::ui {
namespace {

// The page ends at 16 + 168 = 184; the grey bar at 186, the mode buttons at 190 to 210 and the
// LEDs at 213 follow within the client height of 222.
constexpr int PageTop = 16;
constexpr int PageHeight = 168;
// Seven rows have to fit into the page: the last starts at 18 + 6 * 21 = 144 and, 19 pixels high,
// ends at 163 of 168.
constexpr int RowPitch = 21;
constexpr int ChordTop = 18;
constexpr int ChordWidth = 172;
constexpr std::array<int, 2> ChordX{4, 182};

QRect ModeButtonAt(int x) { return QRect(x, 190, 117, 20); }

// A chord of the page: left click lights it, right click lights and plays.
class DegreeButton : public QPushButton {
 public:
  // The callback takes the place of the `clicked` signal, which carries no word on whether to
  // play; its argument is true for the right button.
  DegreeButton(QWidget* parent, std::function<void(bool play)> clicked) : QPushButton(parent), clicked_(std::move(clicked)) {
    setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 4px; }"));
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // The right button acts on the press and is not passed to QPushButton, which would ignore it.
    if (e->button() == Qt::RightButton && isEnabled()) {
      clicked_(true);
      e->accept();
      return;
    }
    QPushButton::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Tested before the base class handles the release, because that clears the down state. A
    // release outside the button therefore does nothing, as with a normal click.
    const bool inside = e->button() == Qt::LeftButton && isDown() && rect().contains(e->position().toPoint());
    QPushButton::mouseReleaseEvent(e);
    if (inside) clicked_(false);
  }
  void keyPressEvent(QKeyEvent* e) override {
    // The keys call the callback directly, since nothing is connected to the `clicked` signal that
    // the base class would emit. From the keyboard a chord is lit but not played.
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      clicked_(false);
      e->accept();
      return;
    }
    QPushButton::keyPressEvent(e);
  }

 private:
  std::function<void(bool)> clicked_;
};

// Any language other than English gets the German text. Both strings are read as UTF-8.
QString Pick(std::uint8_t language, const char* en, const char* de) {
  return QString::fromUtf8(language == LanguageEnglish ? en : de);
}

}  // namespace

NotationWindow::NotationWindow(WindowHost& host, SessionState& session, PlayRequests& play, const MusicFont* font)
    : ToolWindow(host, session, QStringLiteral("TMF_Notat"), ClientSize, &AppState::NotationWindowVisible),
      play_(play),
      font_(font) {
  QWidget* p = panel();
  pages_ = new QStackedWidget(p);
  pages_->setObjectName(QStringLiteral("Pages"));
  pages_->setGeometry(2, PageTop, ClientSize.width() - 4, PageHeight);

  // --- the staff page ---
  auto* staffPage = new QWidget;
  staffPage->setObjectName(QStringLiteral("StaffPage"));
  staff_ = new StaffView(staffPage);
  staff_->setObjectName(QStringLiteral("Staff"));
  staff_->setGeometry(0, 0, ClientSize.width() - 4, 150);
  // A child of the staff, so it lies on top of the drawing; useFont decides whether it shows.
  lNoFont_ = new QLabel(staff_);
  lNoFont_->setObjectName(QStringLiteral("L_NoFont"));
  lNoFont_->setGeometry(20, 60, ClientSize.width() - 44, 32);
  lNoFont_->setAlignment(Qt::AlignCenter);
  lNoFont_->setWordWrap(true);
  lNoFont_->setAutoFillBackground(true);
  lNoFont_->hide();
  lNotes_ = new QLabel(staffPage);
  lNotes_->setObjectName(QStringLiteral("L_Notes"));
  lNotes_->setGeometry(0, 151, ClientSize.width() - 4, 16);
  lNotes_->setAlignment(Qt::AlignCenter);
  QFont bold = lNotes_->font();
  bold.setPixelSize(12);
  bold.setBold(true);
  lNotes_->setFont(bold);
  pages_->addWidget(staffPage);

  // --- the chords of the scale ---
  auto* degreesPage = new QWidget;
  degreesPage->setObjectName(QStringLiteral("DegreesPage"));
  lScale_ = new QLabel(degreesPage);
  lScale_->setObjectName(QStringLiteral("L_Scale"));
  lScale_->setGeometry(4, 1, ClientSize.width() - 12, 15);
  QFont scaleFont = lScale_->font();
  scaleFont.setPixelSize(11);
  scaleFont.setBold(true);
  lScale_->setFont(scaleFont);
  for (int k = 1; k <= ChordButtons; ++k) {
    // Buttons run down the left column and then the right. Button 9 gives column 8 / 7 = 1 and row
    // 8 % 7 = 1, so it is placed at x 182, y 18 + 21 = 39.
    const int column = (k - 1) / 7;
    const int row = (k - 1) % 7;
    // The button knows only its number. Which chord that means is looked up at the click, so a
    // rebuilt table needs no new connections.
    auto* b = new DegreeButton(degreesPage, [this, k](bool play) { ChordClick(k, play); });
    b->setObjectName(QStringLiteral("BtnChord%1").arg(k));
    QFont f = b->font();
    f.setPixelSize(11);
    b->setFont(f);
    b->setGeometry(ChordX[static_cast<std::size_t>(column)], ChordTop + RowPitch * row, ChordWidth, RowPitch - 2);
    // A mouse click leaves the keyboard focus where it was; the Tab key still reaches the button.
    b->setFocusPolicy(Qt::TabFocus);
    chordButtons_[static_cast<std::size_t>(k - 1)] = b;
  }
  pages_->addWidget(degreesPage);

  // --- the page switches, as the list window's ---
  MakeGreyBar(p, QStringLiteral("Linie1"), QRect(2, PageTop + PageHeight + 2, ClientSize.width() - 4, 1));
  btnStaff_ = MakeButton(p, QStringLiteral("BtnStaff"), QStringLiteral("Staff"), ModeButtonAt(36));
  btnDegrees_ = MakeButton(p, QStringLiteral("BtnDegrees"), QStringLiteral("Scale Chords"), ModeButtonAt(207));
  ledStaff_ = MakeLed(p, QStringLiteral("LedStaff"), QPoint(36 + 52, 213));
  ledDegrees_ = MakeLed(p, QStringLiteral("LedDegrees"), QPoint(207 + 52, 213));
  connect(btnStaff_, &QPushButton::clicked, this, &NotationWindow::BtnStaffClick);
  connect(btnDegrees_, &QPushButton::clicked, this, &NotationWindow::BtnDegreesClick);

  connect(&session, &SessionState::selectionChanged, this, &NotationWindow::onSelectionChanged);
  connect(&session, &SessionState::litKeysChanged, this, &NotationWindow::ShowLitKeys);
  connect(&session, &SessionState::tablesEdited, this, &NotationWindow::ShowScaleChords);
  // The LEDs take the colours of the options.
  connect(&session, &SessionState::optionsChanged, this, [this] { showPage(ShowsDegrees()); });
  // Both calls need the widgets above: showPage sets the LEDs from the buttons' captions, and
  // onSelectionChanged fills the two pages. As `shown_` is still empty, the chord page is built
  // here in any case.
  showPage(false);
  onSelectionChanged();
}

void NotationWindow::showEvent(QShowEvent* e) {
  // The font is set before the base class handles the event, so the staff has it when the window
  // appears.
  useFont();
  ToolWindow::showEvent(e);
}

void NotationWindow::useFont() {
  // A staff that already has a font keeps it when the window is shown again.
  if (staff_->musicFont() != nullptr) return;
  // Looked for only now: most starts never show this window.
  staff_->setMusicFont(font_ != nullptr ? font_ : &MusicFont::Installed());
  lNoFont_->setVisible(!staff_->drawsGlyphs());
}

QPushButton* NotationWindow::ChordButton(int k) const {
  return k >= 1 && k <= ChordButtons ? chordButtons_[static_cast<std::size_t>(k - 1)] : nullptr;
}

// Returns null for a number out of range, without a table, or for a cell without a degree. The
// pointer leads into `table_`, so it must not be kept across a call of ShowScaleChords, which
// resets the table.
const DegreeChord* NotationWindow::ChordOf(int k) const {
  if (k < 1 || k > ChordButtons || !table_) return nullptr;
  const Cell& c = cells_[static_cast<std::size_t>(k - 1)];
  if (c.Degree < 0 || c.Degree >= static_cast<int>(table_->Degrees.size())) return nullptr;
  const ScaleDegree& d = table_->Degrees[static_cast<std::size_t>(c.Degree)];
  return c.Seventh ? &d.Seventh : &d.Triad;
}

// The chords page was added to the stack second, hence index 1.
bool NotationWindow::ShowsDegrees() const { return pages_->currentIndex() == 1; }

void NotationWindow::onSelectionChanged() {
  ShowLitKeys();
  // The previous scale goes in along with the state, and an unchanged result skips rebuilding the
  // chord page. The lit keys are redrawn either way.
  const ShownScale next = FollowSelection(state_, shown_);
  if (!shown_ || next != *shown_) {
    shown_ = next;
    ShowScaleChords();
  }
}

void NotationWindow::ShowLitKeys() {
  const AppState& s = state_;
  const std::vector<SpelledNote> notes = SpellPressedKeys(s);
  staff_->setNotes(notes);
  // Below the staff each pitch class once, without octaves: by key "E♭ G
  // B♭", as now the program's note names "D# G A#".
  std::vector<SpelledNote> names;
  for (const SpelledNote& n : notes) {
    SpelledNote plain = n;
    plain.Octave = NoOctave;
    bool seen = false;
    // Compared by pitch class, so C E G C becomes "C E G", and of two spellings of the same pitch
    // the first one met stays.
    for (const SpelledNote& m : names) seen = seen || m.pitchClass() == plain.pitchClass();
    if (!seen) names.push_back(plain);
  }
  QString text;
  if (s.SpellByKey) {
    text = QString::fromUtf8(NotesText(names, s.Language, TextForm::Screen, " "));
  } else {
    QStringList list;
    // The name table is counted from 1 and pitch classes from 0: E♭, pitch class 3, takes name 4.
    for (const SpelledNote& n : names) list << FromCp1252(noteName(s.NoteNames, n.pitchClass() + 1));
    text = list.join(QLatin1Char(' '));
  }
  lNotes_->setText(text);
  // The spoken text is made from `notes`, not `names`, so it keeps the octaves and the doubled
  // notes that the line below the staff drops.
  const QString spoken = notes.empty() ? Pick(s.Language, "no key lit", "keine Taste gewählt")
                                       : QString::fromUtf8(NotesText(notes, s.Language, TextForm::Spoken, ", "));
  staff_->setAccessibleName(spoken);
  lNotes_->setAccessibleName(lNotes_->text().isEmpty() ? spoken : lNotes_->text());
}

void NotationWindow::ShowScaleChords() {
  const AppState& s = state_;
  const std::uint8_t language = s.Language;
  // Cells hold indexes into the table, so both are emptied together; an old cell could otherwise
  // point at a degree of another scale.
  cells_ = {};
  table_.reset();
  if (shown_) table_ = ChordsOfShownScale(s, *shown_);
  QString header;
  if (!table_) {
    header = Pick(language, "No scale selected", "Keine Skale gew\u00E4hlt");
  } else {
    // A table exists only if `shown_` was set, so it can be read here without another test.
    const DatabaseEntry* e = s.ActiveScales().entry(shown_->Entry);
    header = QString::fromUtf8(NoteText(table_->Scale.Root, language, TextForm::Screen) + " " + Cp1252ToUtf8(e->Name));
    if (!table_->Heptatonic)
      header += Pick(language, " \u2013 not of seven notes: triads only", " \u2013 nicht siebenstufig: nur Dreikl\u00E4nge");
    // Seven notes: the triads on the left, the sevenths on the right;
    // otherwise the triads in both columns.
    std::size_t next = 0;
    for (std::size_t i = 0; i < table_->Degrees.size(); ++i) {
      const ScaleDegree& d = table_->Degrees[i];
      if (table_->Heptatonic) {
        if (i >= 7) break;
        // Position follows the degree: index 4 fills cells 4 and 11, that is buttons 5 and 12,
        // side by side. A degree lacking one of the chords leaves its cell at -1, and the gap
        // stays.
        if (d.HasTriad) cells_[i] = {static_cast<int>(i), false};
        if (d.HasSeventh) cells_[i + 7] = {static_cast<int>(i), true};
      } else if (d.HasTriad && next < cells_.size()) {
        // Here the triads are packed without gaps, and those beyond the fourteenth are left out.
        cells_[next++] = {static_cast<int>(i), false};
      }
    }
  }
  lScale_->setText(header);
  lScale_->setAccessibleName(header);
  for (int k = 1; k <= ChordButtons; ++k) {
    QPushButton* b = ChordButton(k);
    const DegreeChord* c = ChordOf(k);
    b->setVisible(c != nullptr);
    if (c == nullptr) {
      b->setText(QString());
      continue;
    }
    const Cell& cell = cells_[static_cast<std::size_t>(k - 1)];
    // ChordOf has just returned a chord, so the cell's degree is known to be a valid index.
    const ScaleDegree& d = table_->Degrees[static_cast<std::size_t>(cell.Degree)];
    const std::string numeral = RomanNumeral(d, cell.Seventh, TextForm::Screen);
    b->setText(QString::fromUtf8(numeral + "  " + DegreeChordName(*c, s.ActiveChords(), language, TextForm::Screen)));
    b->setAccessibleName(
        QString::fromUtf8(numeral + ", " + DegreeChordName(*c, s.ActiveChords(), language, TextForm::Spoken)));
  }
}

// Also serves as a refresh: called with the current page, it gives the LEDs new colours and spoken
// meanings after a change of options or language.
void NotationWindow::showPage(bool degrees) {
  pages_->setCurrentIndex(degrees ? 1 : 0);
  const AppState& s = state_;
  ledStaff_->setColor(degrees ? s.LedColorOff : s.LedColorOn);
  ledDegrees_->setColor(degrees ? s.LedColorOn : s.LedColorOff);
  ledStaff_->setMeaning(btnStaff_->text(), !degrees, s.Language);
  ledDegrees_->setMeaning(btnDegrees_->text(), degrees, s.Language);
}

void NotationWindow::BtnStaffClick() { showPage(false); }
void NotationWindow::BtnDegreesClick() { showPage(true); }

void NotationWindow::ChordClick(int k, bool play) {
  const DegreeChord* chord = ChordOf(k);
  if (chord == nullptr) return;
  // The chord is not used after this call, because SelectionChanged may lead to ShowScaleChords
  // and so to a new table. The outcome tells how much changed, and the session is notified of no
  // more than that.
  switch (LightDegreeChord(state_, *chord)) {
    case LightOutcome::SelectionAndList:
      session_.SelectionChanged();
      session_.RefillList();
      break;
    case LightOutcome::Selection:
      session_.SelectionChanged();
      break;
    case LightOutcome::LitKeys:
      session_.LitKeysChanged();
      break;
  }
  // PlayKeyboard is given no chord, so it has to come after the state holds the new keys.
  if (play) play_.PlayKeyboard();
}

void NotationWindow::LanguageChanged(std::uint8_t) {
  ShowLitKeys();
  ShowScaleChords();
  // Keeps the page and reads the captions again for the LEDs' meanings.
  showPage(ShowsDegrees());
  for (QPushButton* b : {btnStaff_, btnDegrees_}) b->setAccessibleName(b->text());
  auto& hints = HintManager::instance();
  for (QWidget* w : std::initializer_list<QWidget*>{btnStaff_, btnDegrees_, staff_}) {
    const QString hint = hints.hint(w);
    // A widget without a hint keeps the description it has.
    if (!hint.isEmpty()) w->setAccessibleDescription(ShortHint(hint));
  }
}

}  // namespace tonalix::ui
