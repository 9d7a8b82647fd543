/*
 * Lays out the inversion buttons and the twelve root buttons, with an LED under each, and writes
 * the user's choice to the shared `state_`. A click does not touch the LEDs itself: it changes the
 * state and calls the session's SelectionChanged, and the `selectionChanged` signal brings
 * RefreshDisplay, which derives colours, enabling and spoken texts from the state. A selection
 * made in another window thus shows here by the same path. The circle button only opens a dialog.
 */
#include "ui/tools/RootWindow.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

#include "model/Actions.h"
#include "model/Keys.h"
#include "model/NoteNames.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Led.h"
#include "ui/widgets/Spoken.h"

namespace tonalix::ui {

namespace {

// Layout of the window (client 246 x 180): a grid of 33 pixels for the
// 25 x 20 buttons; the LED of a button sits 26 pixels below its top,
// centred, clear of the button's shadow.
constexpr int GridX = 8;
// Seven columns fit the width of 246: the last starts at 8 + 6 * 33 = 206 and ends at 231.
constexpr int Pitch = 33;
constexpr int ButtonW = 25;
constexpr int ButtonH = 20;
constexpr int LedBelow = 26;
constexpr int InversionY = 36;
constexpr int SharpY = 98;
constexpr int NaturalY = 136;

// The decorative circle behind the circle button.
class CircleDecoration : public QWidget {
 public:
  // Purely ornamental, so mouse events pass through it to whatever lies beneath.
  explicit CircleDecoration(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 128, 128), 2));
    p.setBrush(Qt::NoBrush);
    // The inset of 1.5 keeps the 2-pixel pen inside the widget, and `r` below uses the same inset
    // to put the marks on the line.
    p.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    // Twelve marks around the circle, one per root.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    const QPointF c = QRectF(rect()).center();
    const double r = width() / 2.0 - 1.5;
    for (int i = 0; i < 12; ++i) {
      // Steps of 30 degrees, clockwise from the top, since sine gives x and y grows downwards: i =
      // 0 is at the top, i = 3 at the right.
      const double a = i * 3.14159265358979 / 6.0;
      p.drawEllipse(QPointF(c.x() + r * std::sin(a), c.y() - r * std::cos(a)), 1.6, 1.6);
    }
  }
};

QIcon CircleIcon() {
  QPixmap pm = MakeSharpPixmap(QSize(14, 14));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 0, 170), 1.5));
  p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
  p.setBrush(QColor(255, 0, 0));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(7, 2.2), 1.8, 1.8);
  return QIcon(pm);
}

QPushButton* GridButton(QWidget* parent, const QString& name, const QString& caption, int x, int y) {
  return MakeButton(parent, name, caption, QRect(x, y, ButtonW, ButtonH));
}

Led* LedUnder(QWidget* parent, const QString& name, const QPushButton* under) {
  // Reads the button's position, so the button must have its geometry already. With a 12-pixel LED
  // the offset is (25 - 12) / 2 = 6: a button at x 8 gets its LED at x 14.
  return MakeLed(parent, name, QPoint(under->x() + (ButtonW - 12) / 2, under->y() + LedBelow));
}

}  // namespace

RootWindow::RootWindow(WindowHost& host, SessionState& session, DialogOpener& dialogs)
    : ToolWindow(host, session, QStringLiteral("TMF_GrTon"), QSize(246, 180), &AppState::RootWindowVisible),
      dialogs_(dialogs) {
  QWidget* p = panel();

  auto* lInversion = new QLabel(QStringLiteral("Inversion:"), p);
  lInversion->setObjectName(QStringLiteral("L_Inversion"));
  lInversion->setGeometry(GridX, 19, 120, 14);

  for (int k = 0; k <= 6; ++k) {
    // The seventh position is the automatic inversion. The handler captures the inversion value,
    // not the position, because the two differ there.
    const int inversion = k == 6 ? AutomaticInversion : k;
    const QString suffix = k == 6 ? QStringLiteral("A") : QString::number(k);
    QPushButton* b = GridButton(p, QStringLiteral("BtnInv") + suffix, suffix, GridX + Pitch * k, InversionY);
    invButtons_[static_cast<std::size_t>(k)] = b;
    invLeds_[static_cast<std::size_t>(k)] = LedUnder(p, QStringLiteral("LedInv") + suffix, b);
    connect(b, &QPushButton::clicked, this, [this, inversion] { BtnInv0Click(inversion); });
  }

  auto* lRoot = new QLabel(QStringLiteral("Root:"), p);
  lRoot->setObjectName(QStringLiteral("L_Root"));
  lRoot->setGeometry(GridX, 74, 80, 14);

  // The circle button stands in the gap of the sharps between D# and F#.
  auto* decoration = new CircleDecoration(p);
  decoration->setObjectName(QStringLiteral("ShCircle"));
  decoration->setGeometry(87, 70, 32, 32);
  btnCircle_ = new QPushButton(p);
  btnCircle_->setObjectName(QStringLiteral("BtnCircle"));
  btnCircle_->setIcon(CircleIcon());
  btnCircle_->setIconSize(QSize(14, 14));
  btnCircle_->setGeometry(93, 76, 20, 20);
  connect(btnCircle_, &QPushButton::clicked, this, &RootWindow::BtnCircleClick);

  // Naturals on the grid, sharps half a step to the right of their natural,
  // a row higher: the keys of one octave.
  int natural = 0;
  // `natural` counts the naturals placed so far, so a sharp belongs to number `natural - 1`. For
  // D#, C and D are placed: x = 8 + 33 * 1 + 17 = 58, midway between D at 41 and E at 74. This
  // needs the notes in ascending order, starting with a natural.
  for (int root = 1; root <= 12; ++root) {
    const NoteInfo& info = Notes[static_cast<std::size_t>(root - 1)];
    int x, y;
    if (info.Black) {
      x = GridX + Pitch * (natural - 1) + (Pitch + 1) / 2;
      y = SharpY;
    } else {
      x = GridX + Pitch * natural;
      y = NaturalY;
      ++natural;
    }
    QPushButton* b = GridButton(p, QStringLiteral("BtnKey") + QLatin1String(info.Suffix),
                                QString::fromLatin1(info.Caption), x, y);
    keyButtons_[static_cast<std::size_t>(root - 1)] = b;
    keyLeds_[static_cast<std::size_t>(root - 1)] = LedUnder(p, QStringLiteral("LedKey") + QLatin1String(info.Suffix), b);
    connect(b, &QPushButton::clicked, this, [this, root] { BtnKeyClick(root); });
  }
  connect(&session, &SessionState::selectionChanged, this, &RootWindow::RefreshDisplay);
  ApplyTexts(this, state_.Language);
}

// The language is read from the state, so the parameter goes unused.
void RootWindow::LanguageChanged(std::uint8_t) { RefreshDisplay(); }

void RootWindow::BtnKeyClick(int root) {
  // The state changes before the signal goes out, because the receivers read the new root from it.
  SelectRoot(state_, root);
  session_.SelectionChanged();
}

// Serves the seven inversion buttons, not just the one for 0; the automatic one passes
// AutomaticInversion.
void RootWindow::BtnInv0Click(int inversion) {
  SelectInversion(state_, inversion);
  session_.SelectionChanged();
}

void RootWindow::BtnCircleClick() { dialogs_.Open(DialogId::Circle); }

void RootWindow::RefreshDisplay() {
  const AppState& s = state_;
  const std::uint32_t on = s.LedColorOn;
  const std::uint32_t off = s.LedColorOff;
  const std::uint8_t language = s.Language;
  const bool en = language == LanguageEnglish;
  for (int root = 1; root <= 12; ++root) {
    // At most one root LED is lit; a SelectedKey outside 1..12 leaves the twelve dark.
    LedKey(root)->setColor(root == s.SelectedKey ? on : off);
    LedKey(root)->setMeaning((en ? QStringLiteral("Root ") : QStringLiteral("Grundton ")) + SpokenNote(root, language),
                             root == s.SelectedKey, language);
  }
  // In chord mode the buttons follow the lit keys and the selected inversion
  // (already lowered to them) is lit; in scale mode there is no inversion.
  const bool chordMode = s.KeyMode != ScaleMode;
  // Outside chord mode the first operand is false, so the buttons are disabled without asking the
  // model.
  for (int k = 0; k <= 5; ++k) BtnInv(k)->setEnabled(chordMode && InversionButtonEnabled(s, k));
  BtnInv(AutomaticInversion)->setEnabled(chordMode && AutomaticInversionButtonEnabled(s));
  // Starts at -1 to take in the automatic inversion, which the `k < 0` test below names. With
  // SelectedInversion 2 in chord mode only the LED for 2 is lit; in scale mode the stored value
  // has no effect and the row stays dark.
  for (int k = -1; k <= 5; ++k) {
    const bool lit = chordMode && s.SelectedInversion == k;
    LedInv(k)->setColor(lit ? on : off);
    const QString what = k < 0 ? (en ? QStringLiteral("Automatic inversion") : QStringLiteral("Automatische Umkehrung"))
                               : (en ? QStringLiteral("Inversion %1") : QStringLiteral("Umkehrung %1")).arg(k);
    LedInv(k)->setMeaning(what, lit, language);
  }
}

}  // namespace tonalix::ui
