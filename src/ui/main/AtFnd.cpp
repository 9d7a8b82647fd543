#include "ui/main/AtFnd.h"

#include <QFrame>
#include <QPainter>

#include "model/AutoFind.h"
#include "ui/dialogs/WindowContext.h"
#include "ui/widgets/Cp1252.h"

namespace tonalix::ui {

AutoFoundLabel::AutoFoundLabel(QWidget* parent) : QWidget(parent) {
  QFont f(QStringLiteral("Times New Roman"));
  f.setPixelSize(16);
  setFont(f);
}

void AutoFoundLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  // The name is the text, so a screen reader announces each new chord name.
  setAccessibleName(text_);
  update();
}

void AutoFoundLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int flags = Qt::AlignCenter | Qt::TextSingleLine;
  // The grey shadow two pixels down and to the right, the text over it.
  p.setPen(QColor(128, 128, 128));
  p.drawText(rect().translated(2, 2), flags, text_);
  p.setPen(Qt::black);
  p.drawText(rect(), flags, text_);
}

TMF_AtFnd::TMF_AtFnd(WindowContext& context)
    : MainToolWindow(context, QStringLiteral("TMF_AtFnd"), QSize(532, 50), &AppState::AutoFindWindowVisible) {
  label_ = new AutoFoundLabel(panel());
  label_->setObjectName(QStringLiteral("LAutoFound"));
  label_->setGeometry(6, 20, 519, 23);
}

void TMF_AtFnd::RunAutoFind() {
  const AppState& s = context_.State();
  label_->setText(FromCp1252(AutoFindChord(s.PressedKeys, s.ActiveChords(), s.NoteNames)));
}

}  // namespace tonalix::ui
