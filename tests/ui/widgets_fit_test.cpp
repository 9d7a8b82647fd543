// Texts that must be readable: the auto-find line shows a long text from its
// start and pops it up in full; the options dialog's check boxes, interval
// field and instrument list fit at the program's 11-pixel face in both
// languages; the about box's lines fit in the box in both languages.

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>
#include <memory>

#include "ui/frame/Program.h"
#include "WindowTestKit.h"
#include "model/AppState.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/OptionsDialog.h"
#include "ui/frame/Texts.h"
#include "ui/widgets/AutoFoundLabel.h"
#include "ui/widgets/ElidedComboBox.h"
#include "ui/widgets/HintManager.h"

using namespace tonalix;
using namespace tonalix::ui;

namespace {

// The columns of `image` holding a black pixel (the text, not its grey
// shadow): the first and the last, or -1, -1.
std::pair<int, int> InkColumns(const QImage& image) {
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 60) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// The auto-find line as the window has it: 519 x 23, the table's hint.
struct Line {
  QWidget host;
  AutoFoundLabel* label;
  Line() : label(new AutoFoundLabel(&host)) {
    host.resize(532, 50);
    label->setGeometry(6, 20, 519, 23);
    HintManager::instance().setHint(label, QStringLiteral("Autofind-Fenster: findet den Akkord für die selektierten Tasten"));
    host.show();
  }
  QString popUp() {
    const QPoint at(20, 10);
    QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
    QApplication::sendEvent(label, &help);
    const QString shown = HintManager::instance().shownHint();
    HintManager::instance().hideHint();
    return shown;
  }
};

bool Inside(const QRect& inner, const QRect& outer) { return outer.contains(inner); }

QRect Bevel(QWidget* page, const QPoint& inside) {
  for (QFrame* f : page->findChildren<QFrame*>())
    if (f->objectName().isEmpty() && f->frameShape() == QFrame::Box && f->geometry().contains(inside)) return f->geometry();
  return {};
}

}  // namespace

class FitTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    UseProgramFont();
    HintManager::instance().setEnabled(true);
  }

  void aLongAutoFindTextShowsFromItsStartAndPopsUpInFull() {
    Line line;
    const QString text = QStringLiteral(
        "C Dur-Tonleiter-Akkord (m11) / F großer Sept-Akkord mit None (maj9#11) / A Moll-Akkord mit Sexte und Quarte "
        "(m6add11) / D Moll-Akkord mit None und Undezime (m9/11)");
    line.label->setText(text);
    QVERIFY(line.label->isCut());
    QVERIFY(line.label->shownText().endsWith(QChar(0x2026)));
    QVERIFY(line.label->shownText().startsWith(QStringLiteral("C Dur-Tonleiter")));
    const auto [first, last] = InkColumns(line.label->grab().toImage());
    QVERIFY2(first >= 0 && first <= 3, qPrintable(QString::number(first)));  // drawn from the left edge
    QVERIFY(last < line.label->width());
    QCOMPARE(line.popUp(), text);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(line.label);
    QVERIFY(a != nullptr);
    QCOMPARE(a->text(QAccessible::Name), text);
    // Short again: centred, and the pop-up is the line's hint again.
    line.label->setText(QStringLiteral("C Dur"));
    QVERIFY(!line.label->isCut());
    QCOMPARE(line.label->shownText(), QStringLiteral("C Dur"));
    const auto [l, r] = InkColumns(line.label->grab().toImage());
    QVERIFY2(qAbs(l - (line.label->width() - 1 - r)) <= 4, qPrintable(QStringLiteral("%1 %2").arg(l).arg(r)));
    QCOMPARE(line.popUp(), QStringLiteral("Autofind-Fenster: findet den Akkord für die selektierten Tasten"));
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("C Dur"));
  }

  void optionsFitAtTheNormalFaceInBothLanguages_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(LanguageEnglish);
    QTest::newRow("German") << int(LanguageGerman);
  }
  void optionsFitAtTheNormalFaceInBothLanguages() {
    QFETCH(int, language);
    test::TestWindows ctx;
    ctx.State().ProgramDir = std::string(TONALIX_SOURCE_DIR) + "/data/";
    auto dlg = std::make_unique<OptionsDialog>(ctx, ctx.session);
    ctx.languageWindows = {dlg.get()};
    ctx.session.ChangeLanguage(static_cast<std::uint8_t>(language));
    const OptionsDialog::Controls& c = dlg->controls();
    QWidget* general = c.Notebook->widget(0);
    for (QCheckBox* box : {c.CBFlashingLEDs, c.CBShowHints}) {
      const QString what = box->text();
      QCOMPARE(QFontInfo(box->font()).pixelSize(), 11);
      QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(what));
      const QRect bevel = Bevel(general, box->geometry().center());
      QVERIFY2(Inside(box->geometry(), bevel.adjusted(2, 2, -2, -2)), qPrintable(what));
    }
    // The interval field and its "ms" stay in the check box's bevel, beside it.
    const QRect bevel = Bevel(general, c.CBFlashingLEDs->geometry().center());
    QVERIFY(c.EFlashingTime->x() >= c.CBFlashingLEDs->geometry().right());
    QVERIFY(c.Label4->x() > c.EFlashingTime->geometry().right());
    QVERIFY(Inside(c.EFlashingTime->geometry(), bevel.adjusted(2, 2, -2, -2)));
    QVERIFY(Inside(c.Label4->geometry(), bevel.adjusted(2, 2, -2, -2)));
    QVERIFY(c.EFlashingTime->width() >= c.EFlashingTime->sizeHint().width() - 4);
    // The instrument list opens wider than its box, as wide as its longest
    // item; the closed box cuts the chosen one with "…", not in a letter.
    QCOMPARE(c.CBInstrument->width(), 145);
    auto* instruments = qobject_cast<ElidedComboBox*>(c.CBInstrument);
    QVERIFY(instruments != nullptr);
    instruments->setCurrentIndex(0);
    const QString first = instruments->shownText();
    if (language == LanguageEnglish)  // "01 Acoustic Grand Piano" is longer than the box
      QVERIFY2(first.endsWith(QChar(0x2026)) && first.startsWith(QStringLiteral("01 Acoustic")), qPrintable(first));
    else
      QCOMPARE(first, instruments->currentText());
    QVERIFY(instruments->fontMetrics().horizontalAdvance(first) < instruments->width() - 16);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    c.CBInstrument->showPopup();
    QAbstractItemView* view = c.CBInstrument->view();
    QTRY_VERIFY(view->isVisible());
    int widest = 0;
    for (int i = 0; i < c.CBInstrument->count(); ++i)
      widest = std::max(widest, view->fontMetrics().horizontalAdvance(c.CBInstrument->itemText(i)));
    QVERIFY2(view->viewport()->width() >= widest, qPrintable(QStringLiteral("%1 < %2").arg(view->viewport()->width()).arg(widest)));
    QVERIFY(view->window()->width() > c.CBInstrument->width());
    c.CBInstrument->hidePopup();
  }

  void aboutLinesFitInBothLanguages_data() { optionsFitAtTheNormalFaceInBothLanguages_data(); }
  void aboutLinesFitInBothLanguages() {
    QFETCH(int, language);
    test::TestWindows ctx;
    auto dlg = std::make_unique<AboutDialog>(ctx, ctx.session);
    ctx.languageWindows = {dlg.get()};
    ctx.session.ChangeLanguage(static_cast<std::uint8_t>(language));
    const QRect box(QPoint(0, 0), AboutDialog::ClientSize);
    int lines = 0;
    for (QLabel* l : dlg->findChildren<QLabel*>()) {
      if (l->text().isEmpty() || l->objectName() == QLatin1String("Label1")) continue;
      ++lines;
      const QRect at(l->mapTo(dlg.get(), QPoint(0, 0)), l->size());
      QVERIFY2(Inside(at, box.adjusted(2, 0, -2, 0)), qPrintable(l->text()));
      QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
    }
    QVERIFY(lines >= 7);
    if (language == LanguageGerman) QCOMPARE(dlg->EffectLines()[0]->text(), QStringLiteral("Diese Kopie ist aus den Tonalix-Quellen gebaut"));
  }
};

QTEST_MAIN(FitTest)
#include "widgets_fit_test.moc"
