/*
 * Shows the play order as a grid of LEDs, position across and memory slot down, beside the preset
 * orders and their small pictures. The order and the presets live in the shared state: a click on
 * an LED, Get or Put changes them there at once, and the LEDs or a picture are then redrawn from
 * the state. Play, Save and dragging the Save button work from that same state, so they need
 * nothing from the controls. There is no Cancel, and OK merely closes. Positions, slots and
 * presets count from 1 and are turned into array indexes at the point of access.
 */
#include "ui/dialogs/PlayOrderDialog.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

#include "midiout/SaveCommands.h"
#include "model/ByKey.h"
#include "model/Memory.h"
#include "model/PlayOrder.h"
#include "midiout/PlayRequests.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Cp1252.h"
#include "ui/frame/Texts.h"
#include "ui/frame/MidiDrag.h"
#include "model/MidiFileTitles.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/Led.h"

namespace tonalix::ui {
namespace {

// Layout (client 440 x 300). Left: the grid, 16 LEDs of 12 x 5 at a pitch of
// 20 by 12 pixels with the slot numbers before the rows, and the eight
// description lines under it, wide enough for the longer German texts. Right: the ten preset rows at a pitch of 22
// (17 x 17 buttons with their shadows) and the picture strip beside them.
// Bottom: Play, Save and OK.
constexpr int GridX = 24;
constexpr int GridY = 36;
constexpr int LedPitchX = 20;
constexpr int LedPitchY = 12;
constexpr int LinesY = 132;
constexpr int LineH = 14;
// The lines end at 8 + 336 = 344, just before the presets at 350, and the last of the eight ends
// at 132 + 8 * 14 = 244, above the buttons at 266.
constexpr int LineW = 336;
constexpr int PresetX = 350;
constexpr int PresetY = 36;
// The tenth row starts at 36 + 9 * 22 = 234 and its buttons end at 251, which leaves the bottom
// row free.
constexpr int PresetPitch = 22;
constexpr int PresetButton = 17;
constexpr int StripX = 396;
constexpr int StripW = 38;
constexpr int ButtonsY = 266;

// Takes red from the highest of the three bytes and blue from the lowest: 0xFF0000 is red.
QColor Rgb(unsigned rgb) { return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)); }

// The hint also gives the button its accessible description.
QPushButton* MakeHintedButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
                              const QString& hint) {
  QPushButton* b = MakeDialogButton(parent, name, caption, geometry);
  HintManager::instance().setHint(b, hint);
  return b;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(geometry);
  return l;
}

// Columns count from 1, so 1 gives A and 16 gives P; the LED in column 3 of row 2 is named LedC2.
QString ColumnLetter(int column) { return QString(QChar(u'A' + (column - 1))); }

}  // namespace

// The filters stand in the same order as the extensions that MemSaveFileDialog passes along, mid
// and then xp. A change to one list needs the same change in the other.
const QString PlayOrderDialog::SaveFilter = QStringLiteral("MIDI File (Type 0) (*.mid);;Fasttracker 2 Pattern (*.xp)");
const QString PlayOrderDialog::SaveTitle = QStringLiteral("Save Chord Or Scale");

// --- picture strip ---------------------------------------------------------

PresetStrip::PresetStrip(const AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("PaintBox"));
  // Only the pictures are painted; the panel shows through elsewhere, and
  // the part beside the title bar leaves the bar its mouse.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// `k` counts from 1 and is not checked here; DrawIcon and paintEvent keep it in range. The order
// is read from the state at each painting, so the picture needs no copy of its own.
void PresetStrip::Draw(QPainter& p, int k) const {
  const std::string& order = state_.OrderPreset[static_cast<std::size_t>(k - 1)];
  const int x0 = 1;
  const int y0 = tops_[static_cast<std::size_t>(k - 1)];
  const QRect frame(x0 + IconFrame.X, y0 + IconFrame.Y, IconFrame.W, IconFrame.H);
  p.fillRect(frame, Rgb(IconGray));
  // Filling one pixel further in leaves the gray of the first fill standing as a border. The dots
  // have to come last, or this would cover them.
  p.fillRect(frame.adjusted(1, 1, -1, -1), Rgb(IconSilver));
  for (const IconRect& d : IconDots(order)) p.fillRect(QRect(x0 + d.X, y0 + d.Y, d.W, d.H), Rgb(IconNavy));
}

// Repaints at once and just the one picture. paintEvent still goes through all presets, but Qt
// clips the painting to this rectangle.
void PresetStrip::DrawIcon(int k) {
  if (k < 1 || k > OrderPresetCount) return;
  const int y0 = tops_[static_cast<std::size_t>(k - 1)];
  repaint(QRect(0, y0, width(), IconFrame.Y + IconFrame.H + 1));
}

void PresetStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // DrawAllIcons
  for (int k = 1; k <= OrderPresetCount; ++k) Draw(p, k);
}

// --- save-file dialog -------------------------------------------------------

MemSaveFileDialog::MemSaveFileDialog(QWidget* parent, std::uint8_t language)
    : SaveFileDialog(parent, PlayOrderDialog::SaveTitle, PlayOrderDialog::SaveFilter,
                     {QStringLiteral("mid"), QStringLiteral("xp")}, language) {}

// --- the dialog --------------------------------------------------------------

PlayOrderDialog::PlayOrderDialog(WindowHost& host, SessionState& session, PlayRequests& play, UserMessages& messages)
    : DialogFrame(host, session, QStringLiteral("TDlgMemSave"), ClientSize, PosMemsave), play_(play), messages_(messages) {
  QWidget* p = panel();

  lOrder_ = MakeLabel(p, QStringLiteral("L_Order"), QStringLiteral("Order:"), QRect(8, 19, 200, 14));

  for (int r = 1; r <= PlayOrderRows; ++r) {
    const int y = GridY + LedPitchY * (r - 1);
    // The label is 13 pixels high and the LED 5; starting 4 pixels higher puts both on the same
    // middle line.
    QLabel* label = MakeLabel(p, QStringLiteral("L_Row%1").arg(r), QString::number(r), QRect(8, y - 4, 12, 13));
    rowLabels_[Index(r)] = label;
    for (int c = 1; c <= PlayOrderColumns; ++c) {
      Led* led = MakeLed(p, QStringLiteral("Led") + ColumnLetter(c) + QString::number(r),
                         QPoint(GridX + LedPitchX * (c - 1), y));
      // The lambda keeps copies of the column and row, as the loop variables are gone by the time
      // of a click.
      connect(led, &Led::mousePressed, this, [this, c, r](Qt::MouseButton) { LedMouseDown(c, r); });
      // Stored row by row, the way LedAt reads it: with 16 columns, column 3 of row 2 is at 16 + 2
      // = 18.
      leds_[static_cast<std::size_t>((r - 1) * PlayOrderColumns + (c - 1))] = led;
    }
  }

  for (int n = 1; n <= MemorySlotCount; ++n) {
    QLabel* line = MakeLabel(p, QStringLiteral("L_Mem%1").arg(n), QString(),
                             QRect(8, LinesY + LineH * (n - 1), LineW, LineH));
    // Under QLabel's default format, text that looks like markup would be rendered as such; the
    // lines must show it as it is.
    line->setTextFormat(Qt::PlainText);
    lines_[Index(n)] = line;
  }

  lPresets_ = MakeLabel(p, QStringLiteral("L_Presets"), QStringLiteral("User Presets:"), QRect(PresetX, 19, 86, 14));

  // The loop writes one entry per preset, so the array needs at least OrderPresetCount places.
  std::array<int, 10> tops{};
  for (int k = 1; k <= OrderPresetCount; ++k) {
    const int y = PresetY + PresetPitch * (k - 1);
    btnGet_[Index(k)] = MakeHintedButton(p, QStringLiteral("BtnGet%1").arg(k), QStringLiteral("G"),
                                   QRect(PresetX, y, PresetButton, PresetButton), QStringLiteral("Get this order"));
    btnPut_[Index(k)] = MakeHintedButton(p, QStringLiteral("BtnPut%1").arg(k), QStringLiteral("P"),
                                   QRect(PresetX + 22, y, PresetButton, PresetButton), QStringLiteral("Put the order"));
    connect(btnGet_[Index(k)], &QPushButton::clicked, this, [this, k] { BtnGetClick(k); });
    connect(btnPut_[Index(k)], &QPushButton::clicked, this, [this, k] { BtnPutClick(k); });
    tops[Index(k)] = y;
  }
  paintBox_ = new PresetStrip(state_, p);
  // The strip starts at the top of the panel, which makes the buttons' y values valid inside it
  // without conversion.
  paintBox_->setGeometry(StripX, 0, StripW, ClientSize.height());
  paintBox_->setPresetTops(tops);
  // The strip covers the full height and was created after the title bar, so it would lie over the
  // bar's right part.
  titleBar()->raise();

  btnPlay_ = MakeHintedButton(p, QStringLiteral("BtnPlay"), QStringLiteral("Play"), QRect(8, ButtonsY, 80, 21),
                        QStringLiteral("Play the memory in the selected order"));
  btnSave_ = MakeHintedButton(p, QStringLiteral("BtnSave"), QStringLiteral("Save"), QRect(100, ButtonsY, 80, 21),
                        QStringLiteral("Save the memory as MIDI file or as Fasttracker 2 pattern in the selected order"));
  btnOk_ = MakeHintedButton(p, QStringLiteral("BtnOK"), QStringLiteral("OK"), QRect(PresetX - 4, ButtonsY, 80, 21),
                      QStringLiteral("close the dialog"));
  connect(btnPlay_, &QPushButton::clicked, this, &PlayOrderDialog::BtnPlayClick);
  connect(btnSave_, &QPushButton::clicked, this, &PlayOrderDialog::BtnSaveClick);
  // Dragged, the Save button drops the memory in the order as a MIDI file.
  new ButtonDragSource(btnSave_, [this] { OrderDragStarted(); });
  connect(btnOk_, &QPushButton::clicked, this, &PlayOrderDialog::BtnOKClick);

  // The accessible names are copied from the captions and therefore need the translated texts
  // first. The second call also gives the LEDs their first colours.
  ApplyTexts(this, state_.Language);
  UpdateAccessibleTexts();
}

// Gives null outside the grid. UpdateLEDs stays inside it and uses the result unchecked.
Led* PlayOrderDialog::LedAt(int column, int row) const {
  if (column < 1 || column > PlayOrderColumns || row < 1 || row > PlayOrderRows) return nullptr;
  return leds_[static_cast<std::size_t>((row - 1) * PlayOrderColumns + (column - 1))];
}

// Whatever changed in the state while another window was active is shown as soon as the dialog is
// active again.
bool PlayOrderDialog::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return DialogFrame::event(e);
}

void PlayOrderDialog::showEvent(QShowEvent* e) {
  // The window system may not activate the dialog (or only later): what it
  // shows is right from the first frame.
  if (!e->spontaneous()) FormActivate();
  DialogFrame::showEvent(e);
}

void PlayOrderDialog::FormActivate() {
  UpdateLEDs();
  const AppState& s = state_;
  for (int n = 1; n <= MemorySlotCount; ++n) {
    const QString text = QString::fromUtf8(MemInhaltText(s, n, TextForm::Screen));
    QLabel* line = lines_[Index(n)];
    // Too long a text is shortened with an ellipsis to the label's fixed width, while the
    // accessible name keeps it whole.
    line->setText(line->fontMetrics().elidedText(text, Qt::ElideRight, line->width()));
    line->setAccessibleName(text);
  }
}

// Works out every LED again from the order, so callers need not know which ones their change
// affected. The meaning is set along with the colour, since it carries the lit state and the
// language.
void PlayOrderDialog::UpdateLEDs() {
  const AppState& s = state_;
  for (int r = 1; r <= PlayOrderRows; ++r) {
    for (int c = 1; c <= PlayOrderColumns; ++c) {
      const bool lit = OrderLedLit(s.PlayOrder, c, r);
      Led* led = LedAt(c, r);
      led->setColor(lit ? s.LedColorOn : s.LedColorOff);
      const QString what = s.Language == LanguageEnglish ? QStringLiteral("position %1, slot %2")
                                                         : QStringLiteral("Position %1, Platz %2");
      led->setMeaning(what.arg(c).arg(r), lit, s.Language);
    }
  }
}

void PlayOrderDialog::LedMouseDown(int column, int row) {
  AppState& s = state_;
  // The qualification is needed: inside this class the plain name finds the member function, which
  // hides the free one that computes the new order.
  s.PlayOrder = tonalix::LedMouseDown(s.PlayOrder, column, row);
  UpdateLEDs();
}

// Replaces the current order, which is lost unless it was put into a preset before.
void PlayOrderDialog::BtnGetClick(int k) {
  if (k < 1 || k > OrderPresetCount) return;
  AppState& s = state_;
  s.PlayOrder = s.OrderPreset[Index(k)];
  UpdateLEDs();
}

void PlayOrderDialog::BtnPutClick(int k) {
  if (k < 1 || k > OrderPresetCount) return;
  AppState& s = state_;
  // Overwrites the preset without asking. The current order stays the same, so one picture needs
  // repainting and the LEDs do not.
  s.OrderPreset[Index(k)] = s.PlayOrder;
  paintBox_->DrawIcon(k);
}

void PlayOrderDialog::BtnPlayClick() { play_.PlayMemory(); }

void PlayOrderDialog::BtnSaveClick() {
  MemSaveFileDialog dialog(this, state_.Language);
  const QString path = dialog.choose();
  if (path.isEmpty()) return;  // cancelled: nothing is written
  SaveTo(path);
}

// The file has to exist before the drag can offer it, so it is written first. An empty path means
// that the writing failed; the reason is shown and no drag starts.
void PlayOrderDialog::OrderDragStarted() {
  QString error;
  const QString path =
      WriteDragFile(OrderFileTitle(state_), PlayOrderGroups(state_), state_.MidiInstrument, state_.MidiOctave,
                    state_.Language, &error);
  if (path.isEmpty()) {
    messages_.ShowError(error);
    return;
  }
  StartMidiFileDrag(btnSave_, path);
}

void PlayOrderDialog::SaveTo(const QString& path) {
  // A returned text means failure, and no value means that the file was saved. The path goes out
  // in the encoding of the system's file names, and the message comes back in the local 8-bit one.
  if (const std::optional<std::string> error = SaveMemory(state_, QFile::encodeName(path).toStdString()))
    messages_.ShowError(QString::fromLocal8Bit(*error));
}

// Nothing is left to store, because each click has already changed the state.
void PlayOrderDialog::BtnOKClick() { accept(); }

// A hidden dialog can leave its slot lines as they are, since showEvent fills them before it
// appears. The names and the LEDs' meanings are renewed in either case.
void PlayOrderDialog::LanguageChanged(std::uint8_t) {
  UpdateAccessibleTexts();
  if (isVisible()) FormActivate();
}

void PlayOrderDialog::UpdateAccessibleTexts() {
  lOrder_->setAccessibleName(lOrder_->text());
  lPresets_->setAccessibleName(lPresets_->text());
  btnPlay_->setAccessibleName(btnPlay_->text());
  btnSave_->setAccessibleName(btnSave_->text());
  btnOk_->setAccessibleName(btnOk_->text());
  UpdateLEDs();
}

}  // namespace tonalix::ui
