/*
 * Shows the twelve roots as buttons on a clock face and makes the chosen one the current root. The
 * constructor creates the note buttons without captions; FormActivate fills captions, LEDs and
 * accessible names from state_, and runs again at show, on re-activation and after a change of
 * mode or language. A click reads the caption off the button and hands it to UpdateRoot, so the
 * visible text is also the lookup key and has to keep the form of the root names.
 */
#include "ui/dialogs/CircleDialog.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <cmath>
#include <numbers>

#include "model/AppState.h"
#include "model/ByKey.h"
#include "model/Circle.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"
#include "ui/frame/Cp1252.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/Led.h"

namespace tonalix::ui {
namespace {

constexpr QSize ClientSize(342, 275);
constexpr QSize NoteButtonSize(25, 20);
// Centre of the clock face and the radius the button centres stand on.
constexpr QPoint FaceCentre(118, 145);
constexpr int FaceRadius = 100;

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
  QPushButton* b = MakeButton(parent, name, caption, geometry);
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

// A root name of RootNames(s, TextForm::Screen) as a caption: the state's
// note names are Windows-1252, the names by key UTF-8.
QString FromCp1252OrUtf8(const AppState& s, const std::string& name) {
  // UpdateRoot converts a caption back under the same SpellByKey test, so the two must be changed
  // together.
  return s.SpellByKey ? QString::fromUtf8(name) : FromCp1252(name);
}

}  // namespace

QPoint CircleDialog::ButtonPosition(int k) {
  // Btn12 at the top, clockwise like the hours of a clock.
  const double angle = (k % 12) * std::numbers::pi / 6.0;
  // Screen y grows downwards, hence the minus for the cosine. For k = 3 the angle is pi/2, the
  // centre (218, 145) and the returned corner (206, 135); for k = 12 the remainder 0 gives the
  // centre (118, 45). lround matters because the sine of pi/6 can come out just below 0.5, and
  // truncating would then give 49 instead of 50.
  const int cx = FaceCentre.x() + static_cast<int>(std::lround(FaceRadius * std::sin(angle)));
  const int cy = FaceCentre.y() - static_cast<int>(std::lround(FaceRadius * std::cos(angle)));
  return {cx - NoteButtonSize.width() / 2, cy - NoteButtonSize.height() / 2};
}

CircleDialog::CircleDialog(WindowHost& host, SessionState& session)
    : DialogFrame(host, session, QStringLiteral("TDlgCircle"), ClientSize, PosCircle) {
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowTitle(QStringLiteral("Fifth/Fourth Circle"));
  QWidget* p = panel();

  for (int k = 1; k <= 12; ++k) {
    const QPoint at = ButtonPosition(k);
    QPushButton* b = Button(p, QStringLiteral("Btn%1").arg(k), QString(), QRect(at, NoteButtonSize));
    buttons_[static_cast<std::size_t>(k - 1)] = b;
    // The LED is taken as 12 wide: (25 - 12) / 2 = 6 to the right centres it, and 23 down leaves 3
    // pixels below the 20-pixel button.
    leds_[static_cast<std::size_t>(k - 1)] =
        MakeLed(p, QStringLiteral("Led%1").arg(k), at + QPoint((NoteButtonSize.width() - 12) / 2, 23));
    // k is captured by value, since the loop variable is gone when the click arrives.
    connect(b, &QPushButton::clicked, this, [this, k] { BtnClick(k); });
  }

  btnFourth_ = Button(p, QStringLiteral("BtnFourth"), QStringLiteral("Fourth Circle"), {234, 26, 96, 20});
  ledFourth_ = MakeLed(p, QStringLiteral("LedFourth"), {276, 50});
  btnFifth_ = Button(p, QStringLiteral("BtnFifth"), QStringLiteral("Fifth Circle"), {234, 64, 96, 20});
  ledFifth_ = MakeLed(p, QStringLiteral("LedFifth"), {276, 88});

  lFourth_ = new QLabel(QStringLiteral("Fourth:"), p);
  lFourth_->setObjectName(QStringLiteral("L_Fourth"));
  lFourth_->setGeometry(234, 118, 56, 20);
  btnShortFourth_ = Button(p, QStringLiteral("BtnShortFourth"), QString(), {296, 118, 25, 20});
  lFifth_ = new QLabel(QStringLiteral("Fifth:"), p);
  lFifth_->setObjectName(QStringLiteral("L_Fifth"));
  lFifth_->setGeometry(234, 150, 56, 20);
  btnShortFifth_ = Button(p, QStringLiteral("BtnShortFifth"), QString(), {296, 150, 25, 20});

  btnCancel_ = Button(p, QStringLiteral("BtnCancel"), QStringLiteral("Cancel"), {250, 240, 80, 22});

  connect(btnFourth_, &QPushButton::clicked, this, &CircleDialog::BtnFourthClick);
  connect(btnFifth_, &QPushButton::clicked, this, &CircleDialog::BtnFifthClick);
  connect(btnShortFourth_, &QPushButton::clicked, this, &CircleDialog::BtnShortFourthClick);
  connect(btnShortFifth_, &QPushButton::clicked, this, &CircleDialog::BtnShortFifthClick);
  connect(btnCancel_, &QPushButton::clicked, this, &CircleDialog::BtnCancelClick);

  ApplyTexts(this, state_.Language);
  // Comes last, because updateAccessibility copies the title, captions and hints as they stand at
  // that moment.
  FormActivate();
}

QPushButton* CircleDialog::button(int k) const {
  // The range test comes before the cast: k = 0 would otherwise become a huge unsigned index.
  return k >= 1 && k <= 12 ? buttons_[static_cast<std::size_t>(k - 1)] : nullptr;
}

Led* CircleDialog::led(int k) const { return k >= 1 && k <= 12 ? leds_[static_cast<std::size_t>(k - 1)] : nullptr; }

bool CircleDialog::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    // The first activation after a show is skipped, since showEvent has just refreshed the dialog;
    // later ones pick up what changed in the state meanwhile.
    if (activatedSinceShow_) FormActivate();
    activatedSinceShow_ = true;
  }
  return DialogFrame::event(e);
}

void CircleDialog::showEvent(QShowEvent* e) {
  DialogFrame::showEvent(e);
  if (!e->spontaneous()) {
    activatedSinceShow_ = false;
    FormActivate();
  }
}

void CircleDialog::FormActivate() {
  const AppState& s = state_;
  UpdateButtonCaptions();
  ledFifth_->setColor(s.CircleMode == CircleOfFifths ? s.LedColorOn : s.LedColorOff);
  ledFourth_->setColor(s.CircleMode == CircleOfFourths ? s.LedColorOn : s.LedColorOff);
  // The root names of the current spelling: "E♭" by key, "D#" as now.
  const NoteNameTable& names = RootNames(s, TextForm::Screen);
  btnShortFourth_->setText(FromCp1252OrUtf8(s, noteName(names, FourthAbove(s.SelectedKey))));
  btnShortFifth_->setText(FromCp1252OrUtf8(s, noteName(names, FifthAbove(s.SelectedKey))));
  updateAccessibility();
}

void CircleDialog::UpdateButtonCaptions() {
  const AppState& s = state_;
  const NoteNameTable& names = RootNames(s, TextForm::Screen);
  for (int k = 1; k <= 12; ++k) {
    // Caption and LED come from the same names table and mode, so the lit LED belongs to the
    // caption shown. The loop stays within 1 to 12, where button and led do not return nullptr.
    button(k)->setText(FromCp1252OrUtf8(s, CircleCaption(k, s.CircleMode, names)));
    led(k)->setColor(CircleLedOn(k, s.CircleMode, names, s.SelectedKey) ? s.LedColorOn : s.LedColorOff);
  }
}

// The captions, their LEDs and the mode LEDs follow the new mode, as at the
// opening.
void CircleDialog::BtnFifthClick() {
  // The mode goes into state_ at once; BtnCancelClick does not put the former one back.
  state_.CircleMode = CircleOfFifths;
  FormActivate();
}

void CircleDialog::BtnFourthClick() {
  state_.CircleMode = CircleOfFourths;
  FormActivate();
}

void CircleDialog::BtnClick(int k) {
  if (QPushButton* b = button(k)) UpdateRoot(b->text());
}

void CircleDialog::BtnShortFourthClick() { UpdateRoot(btnShortFourth_->text()); }
void CircleDialog::BtnShortFifthClick() { UpdateRoot(btnShortFifth_->text()); }

void CircleDialog::UpdateRoot(const QString& caption) {
  // The calls below need the tonalix:: prefix: inside the class the plain name finds this member,
  // which hides the free function.
  if (state_.SpellByKey)
    tonalix::UpdateRoot(state_, caption.toUtf8().toStdString(), RootNames(state_, TextForm::Screen));
  else
    tonalix::UpdateRoot(state_, ToCp1252(caption));
  session_.SelectionChanged();
  accept();
}

void CircleDialog::BtnCancelClick() { reject(); }

// The argument is not used: FormActivate reads title, captions and hints as they are, so the new
// texts must be in place before this call to reach the accessible names.
void CircleDialog::LanguageChanged(std::uint8_t) { FormActivate(); }

void CircleDialog::updateAccessibility() {
  auto& hints = HintManager::instance();
  auto set = [&hints](QWidget* w, const QString& name) {
    w->setAccessibleName(name);
    w->setAccessibleDescription(ShortHint(hints.hint(w)));
  };
  set(this, windowTitle());
  // By key the roots are read as words ("E flat"); as now the names are
  // the captions.
  const AppState& s = state_;
  for (int k = 1; k <= 12; ++k) {
    const QString name = s.SpellByKey
                             ? QString::fromUtf8(CircleCaption(k, s.CircleMode, RootNames(s, TextForm::Spoken)))
                             : button(k)->text();
    set(button(k), name);
    set(led(k), name);
  }
  // The short-cut buttons show a bare note name, so their accessible names are put together from
  // label and caption, such as "Fourth:" followed by the note.
  for (QPushButton* b : {btnFourth_, btnFifth_, btnCancel_}) set(b, b->text());
  set(ledFourth_, btnFourth_->text());
  set(ledFifth_, btnFifth_->text());
  set(lFourth_, lFourth_->text());
  set(lFifth_, lFifth_->text());
  set(btnShortFourth_, lFourth_->text() + QLatin1Char(' ') + btnShortFourth_->text());
  set(btnShortFifth_, lFifth_->text() + QLatin1Char(' ') + btnShortFifth_->text());
}

}  // namespace tonalix::ui
