/*
 * Fills two trees with the chords and scales that Solve finds for the pressed keys, and lets the
 * user try a line before taking it over. SolveTreeModel turns the flat, levelled line list into
 * parent and child tables that a QTreeView can walk. Showing or reactivating the dialog rebuilds
 * both trees and evaluates the chord side. Evaluating a line writes preview_, which the small
 * keyboard displays; OK hands that preview to the application state and Cancel leaves it unused.
 * Save and Print both turn the stored tree into text, so folded lines are included.
 */
#include "ui/dialogs/SolveDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTreeView>
#include <unordered_map>

#include "datafile/FileReplace.h"
#include "model/AppState.h"
#include "model/ByKey.h"
#include "ui/frame/SaveFileDialog.h"
#include "ui/frame/SessionState.h"
#include "ui/frame/Texts.h"
#include "ui/frame/Cp1252.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/DropShadow.h"
#include "ui/widgets/HintManager.h"
#include "ui/widgets/ItemViewAccessibility.h"
#include "ui/widgets/KeyboardWidget.h"
#include "ui/widgets/Led.h"

namespace tonalix::ui {

// English is the only language tested for; any other language value gets the German text.
QString SolveDialog::NoPrinterMessage(std::uint8_t language) {
  return language == LanguageEnglish ? QStringLiteral("There is no default printer: the list was not printed.")
                                     : QStringLiteral("Es gibt keinen Standarddrucker: die Liste wurde nicht gedruckt.");
}

namespace {

constexpr QSize ClientSize(639, 360);

// Small pictures drawn once: a plus and a minus for expand and shrink, a
// left and a right triangle for the two switch buttons.
QIcon Picture(char what) {
  // The pen is one pixel wide, so a rectangle of size 11 covers pixels 0 to 11 and just fills the
  // 12 by 12 picture. Any character without a case of its own gives the right triangle.
  QPixmap pm = MakeSharpPixmap(QSize(12, 12));
  QPainter p(&pm);
  p.setPen(Qt::black);
  switch (what) {
    case '+':
      p.drawRect(0, 0, 11, 11);
      p.drawLine(3, 6, 9, 6);
      p.drawLine(6, 3, 6, 9);
      break;
    case '-':
      p.drawRect(0, 0, 11, 11);
      p.drawLine(3, 6, 9, 6);
      break;
    case '<':
      p.setBrush(Qt::black);
      p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(8, 11), QPoint(3, 6)}));
      break;
    default:
      p.setBrush(Qt::black);
      p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(3, 11), QPoint(8, 6)}));
      break;
  }
  return QIcon(pm);
}

// The pictures of the tree lines: a closed folder, an open folder, a page.
QIcon LinePicture(char what) {
  // Drawn at 11 by 11, the icon size that makeTree sets on the view. Any character other than 'c'
  // and 'o' gives the page.
  QPixmap pm = MakeSharpPixmap(QSize(11, 11));
  QPainter p(&pm);
  p.setPen(QColor(96, 80, 0));
  const QColor folder(240, 200, 64), flap(252, 232, 150);
  switch (what) {
    case 'c':
      p.setBrush(folder);
      p.drawRect(0, 2, 10, 8);
      p.drawLine(1, 1, 4, 1);
      break;
    case 'o':
      p.setBrush(folder);
      p.drawRect(0, 2, 9, 8);
      p.drawLine(1, 1, 4, 1);
      p.setBrush(flap);
      p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(10, 5), QPoint(8, 10), QPoint(0, 10)}));
      break;
    default:
      p.setPen(QColor(64, 64, 64));
      p.setBrush(Qt::white);
      p.drawRect(1, 0, 8, 10);
      p.drawLine(3, 3, 7, 3);
      p.drawLine(3, 5, 7, 5);
      p.drawLine(3, 7, 7, 7);
      break;
  }
  return QIcon(pm);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  QPushButton* b = MakeButton(parent, QString::fromLatin1(name), caption, geometry);
  // With tab focus only, a mouse click on a button leaves the focus in the tree, so the arrow keys
  // go on working there. The Tab key still reaches the button.
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

QPushButton* MakePictureButton(QWidget* parent, const char* name, char picture, QRect geometry) {
  QPushButton* b = Button(parent, name, QString(), geometry);
  b->setIcon(Picture(picture));
  b->setIconSize(QSize(12, 12));
  return b;
}

}  // namespace

// ---- SolveTreeModel ----

SolveTreeModel::SolveTreeModel(QObject* parent) : QAbstractItemModel(parent) {
  open_ = LinePicture('o');
  closed_ = LinePicture('c');
  leaf_ = LinePicture('l');
  // Two zeros describe an empty tree: with no lines the root is slot 0, and its children run from
  // 0 to 0. rowCount therefore gives 0 before the first setTree.
  childStart_.assign(1, 0);
  childStart_.push_back(0);
}

// Builds the child tables in two passes: parents and child counts first, then the list of children
// grouped by parent. For the levels 1,2,3,3,2,1 the parents are -1,0,1,1,0,-1 and the rows
// 0,0,0,1,1,1. The reset makes the view forget its open lines and current line, which is why the
// callers expand and select again afterwards.
void SolveTreeModel::setTree(SolveTree tree) {
  beginResetModel();
  tree_ = std::move(tree);
  const int n = static_cast<int>(tree_.size());
  parent_.assign(static_cast<std::size_t>(n), -1);
  row_.assign(static_cast<std::size_t>(n), 0);
  // Slot n is the invisible root holding the level-1 lines.
  std::vector<int> count(static_cast<std::size_t>(n) + 1, 0);
  // The latest line seen on each level, used from index 1 on; -1 means that no line of that level
  // is open at this point.
  int last[4] = {-1, -1, -1, -1};
  for (int i = 0; i < n; ++i) {
    // The clamp keeps the level inside the last array, whatever the line says.
    const int level = std::clamp(tree_[static_cast<std::size_t>(i)].Level, 1, 3);
    int p = -1;
    // Takes the nearest shallower level that has an open line. A level 3 line directly after a
    // level 1 line thus becomes a child of that level 1 line, and a line with nothing above it
    // goes to the root.
    for (int l = level - 1; l >= 1 && p < 0; --l) p = last[l];
    last[level] = i;
    // A new line closes the deeper branches before it. With the levels 1,2,1,3 the last line must
    // hang from the third line, not from the level 2 line of the earlier branch.
    for (int l = level + 1; l <= 3; ++l) last[l] = -1;
    parent_[static_cast<std::size_t>(i)] = p;
    const int slot = p < 0 ? n : p;
    // The count so far is the line's row under its parent, so siblings keep the order of the list.
    row_[static_cast<std::size_t>(i)] = count[static_cast<std::size_t>(slot)]++;
  }
  // Running sums of the counts: the children of slot s lie in childList_ from childStart_[s] up
  // to, but not including, childStart_[s + 1]. The size is n + 2 because there are n + 1 slots and
  // one end mark. In the example with six lines the starts are 0,2,4,4,4,4,4,6.
  childStart_.assign(static_cast<std::size_t>(n) + 2, 0);
  for (int s = 0; s <= n; ++s)
    childStart_[static_cast<std::size_t>(s) + 1] = childStart_[static_cast<std::size_t>(s)] + count[static_cast<std::size_t>(s)];
  childList_.assign(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) {
    const int p = parent_[static_cast<std::size_t>(i)];
    const int slot = p < 0 ? n : p;
    childList_[static_cast<std::size_t>(childStart_[static_cast<std::size_t>(slot)] + row_[static_cast<std::size_t>(i)])] = i;
  }
  endResetModel();
}

// An index carries its line number as internal id. The invalid index stands for the root, whose
// slot is the number of lines.
int SolveTreeModel::slotOf(const QModelIndex& parent) const {
  return parent.isValid() ? static_cast<int>(parent.internalId()) : static_cast<int>(tree_.size());
}

// Gives -1 for an invalid index or one of another model. evaluate relies on this when a tree has
// no current line.
int SolveTreeModel::lineOf(const QModelIndex& index) const {
  return index.isValid() && index.model() == this ? static_cast<int>(index.internalId()) : -1;
}

QModelIndex SolveTreeModel::indexOfLine(int line) const {
  if (line < 0 || line >= static_cast<int>(tree_.size())) return {};
  return createIndex(row_[static_cast<std::size_t>(line)], 0, static_cast<quintptr>(line));
}

QModelIndex SolveTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0 || (parent.isValid() && parent.column() != 0)) return {};
  const auto slot = static_cast<std::size_t>(slotOf(parent));
  if (slot + 1 >= childStart_.size()) return {};
  // The row is checked against this slot's own range; without that check a row too large would
  // return a child of the next slot.
  const int first = childStart_[slot];
  if (row >= childStart_[slot + 1] - first) return {};
  return createIndex(row, 0, static_cast<quintptr>(childList_[static_cast<std::size_t>(first + row)]));
}

QModelIndex SolveTreeModel::parent(const QModelIndex& child) const {
  const int line = lineOf(child);
  if (line < 0) return {};
  return indexOfLine(parent_[static_cast<std::size_t>(line)]);
}

int SolveTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  const auto slot = static_cast<std::size_t>(slotOf(parent));
  if (slot + 1 >= childStart_.size()) return 0;
  return childStart_[slot + 1] - childStart_[slot];
}

int SolveTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant SolveTreeModel::data(const QModelIndex& index, int role) const {
  const int line = lineOf(index);
  if (line < 0) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return lineText(tree_[static_cast<std::size_t>(line)]);
    case Qt::DecorationRole:
      if (rowCount(index) == 0) return leaf_;
      // The open state is asked from the view at each call and not stored here, so repainting the
      // view is enough to change the picture.
      return expanded_ && expanded_(index) ? open_ : closed_;
    case Qt::SizeHintRole:
      return QSize(-1, LineHeight);
    default:
      return {};
  }
}

QString SolveTreeModel::lineText(const SolveLine& line) const {
  // Without a formatter the raw text is shown, converted from code page 1252.
  return lineText_ ? lineText_(line) : FromCp1252(std::string(line.Text));
}

// Returns the widest line in pixels, indentation included. With an indent of 14 and an extra of
// 34, a level 3 text 250 pixels wide needs 250 + 28 + 34 = 312. An empty tree gives 0.
int SolveTreeModel::widestLine(const QFont& font, int indent, int extra) const {
  // Lines of one entry share one text: measure each text once.
  const QFontMetrics fm(font);
  // The key is the address of the text, not its content. Equal texts stored at different addresses
  // are simply measured twice.
  std::unordered_map<const char*, int> width;
  int widest = 0;
  for (const SolveLine& l : tree_) {
    auto [it, fresh] = width.try_emplace(l.Text.data(), 0);
    if (fresh) it->second = fm.horizontalAdvance(lineText(l));
    widest = std::max(widest, it->second + indent * (l.Level - 1) + extra);
  }
  return widest;
}

// ---- SolveDialog ----

QTreeView* SolveDialog::makeTree(const char* name, SolveTreeModel* model, int x) {
  DetachItemViewParts();
  auto* view = new QTreeView(panel());
  view->setObjectName(QString::fromLatin1(name));
  view->setGeometry(x, 36, 300, 140);
  view->setHeaderHidden(true);
  // Lets the view measure one row and use that height for the rest, which holds because the model
  // reports the same LineHeight for its lines.
  view->setUniformRowHeights(true);
  view->setIndentation(14);
  view->setIconSize(QSize(11, 11));
  view->setExpandsOnDoubleClick(true);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The column must keep the width that expand sets; a stretched last section would be tied to the
  // view instead.
  view->header()->setStretchLastSection(false);
  view->setModel(model);
  model->setExpandedQuery([view](const QModelIndex& i) { return view->isExpanded(i); });
  // The pictures follow the open state.
  auto repaint = [view](const QModelIndex&) { view->viewport()->update(); };
  connect(view, &QTreeView::expanded, this, repaint);
  connect(view, &QTreeView::collapsed, this, repaint);
  return view;
}

SolveDialog::SolveDialog(WindowHost& host, SessionState& session, UserMessages& messages)
    : DialogFrame(host, session, QStringLiteral("TDlgSolve"), ClientSize, PosSolve), messages_(messages) {
  setWindowTitle(QStringLiteral("Solve"));
  QWidget* p = panel();

  c_.LChords = new QLabel(QStringLiteral("Chords"), p);
  c_.LChords->setObjectName(QStringLiteral("L_Chords"));
  c_.LChords->setGeometry(12, 20, 200, 14);
  c_.LScales = new QLabel(QStringLiteral("Scales"), p);
  c_.LScales->setObjectName(QStringLiteral("L_Scales"));
  c_.LScales->setGeometry(329, 20, 200, 14);

  c_.ChordModel = new SolveTreeModel(this);
  c_.ScaleModel = new SolveTreeModel(this);
  // The trees are built with the file's root names ("Eb", which the saved
  // text keeps); the screen shows them with their signs ("E♭").
  for (SolveTreeModel* model : {c_.ChordModel, c_.ScaleModel})
    model->setLineText([this](const SolveLine& line) { return QString::fromUtf8(SolveLineScreenText(state_, line)); });
  c_.OC = makeTree("OC", c_.ChordModel, 10);
  c_.OS = makeTree("OS", c_.ScaleModel, 329);

  // Chord side: Save, Print, expand, shrink; then the two switch buttons
  // between the trees; then the scale side's buttons, mirrored.
  c_.BtnSaveChord = Button(p, "BtnSaveChord", QStringLiteral("Save"), {10, 182, 60, 20});
  c_.BtnPrintChord = Button(p, "BtnPrintChord", QStringLiteral("Print"), {78, 182, 60, 20});
  c_.BtnChordOpen = MakePictureButton(p, "BtnChordOpen", '+', {222, 182, 22, 20});
  c_.BtnChordClose = MakePictureButton(p, "BtnChordClose", '-', {250, 182, 22, 20});
  c_.BtnSelChords = MakePictureButton(p, "BtnSelChords", '<', {288, 182, 22, 20});
  c_.LedSelChords = MakeLed(p, QStringLiteral("LedSelChords"), {293, 208});
  c_.BtnSelScales = MakePictureButton(p, "BtnSelScales", '>', {329, 182, 22, 20});
  c_.LedSelScales = MakeLed(p, QStringLiteral("LedSelScales"), {334, 208});
  c_.BtnScaleOpen = MakePictureButton(p, "BtnScaleOpen", '+', {367, 182, 22, 20});
  c_.BtnScaleClose = MakePictureButton(p, "BtnScaleClose", '-', {395, 182, 22, 20});
  c_.BtnSaveScale = Button(p, "BtnSaveScale", QStringLiteral("Save"), {501, 182, 60, 20});
  c_.BtnPrintScale = Button(p, "BtnPrintScale", QStringLiteral("Print"), {569, 182, 60, 20});

  c_.CbChromaticHide = new QCheckBox(QStringLiteral(" hide the chromatic scale"), p);
  c_.CbChromaticHide->setObjectName(QStringLiteral("CBChromaticHide"));
  c_.CbChromaticHide->setGeometry(367, 212, 262, 18);

  c_.Keyboard = new KeyboardWidget(3, p);
  c_.Keyboard->setObjectName(QStringLiteral("Keyboard"));
  c_.Keyboard->move(12, 266);
  AddDropShadow(c_.Keyboard);

  c_.BtnOK = Button(p, "BtnOK", QStringLiteral("OK"), {541, 286, 88, 22});
  c_.BtnCancel = Button(p, "BtnCancel", QStringLiteral("Cancel"), {541, 320, 88, 22});
  c_.BtnOK->setDefault(true);

  // Makes the arrow keys evaluate a line as a click does. It must run after makeTree, because
  // setModel creates the selection model. The building_ test ignores the current line that a
  // rebuild sets, and the focus test ignores changes in a tree the user is not working in.
  auto evaluateOnKeys = [this](QTreeView* view, SolveKind kind) {
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, view, kind] {
      if (!building_ && view->hasFocus()) kind == SolveKind::Chords ? OCClick() : OSClick();
    });
  };
  connect(c_.OC, &QTreeView::clicked, this, &SolveDialog::OCClick);
  connect(c_.OS, &QTreeView::clicked, this, &SolveDialog::OSClick);
  evaluateOnKeys(c_.OC, SolveKind::Chords);
  evaluateOnKeys(c_.OS, SolveKind::Scales);
  connect(c_.BtnSelChords, &QPushButton::clicked, this, &SolveDialog::BtnSelChordsClick);
  connect(c_.BtnSelScales, &QPushButton::clicked, this, &SolveDialog::BtnSelScalesClick);
  connect(c_.BtnOK, &QPushButton::clicked, this, &SolveDialog::BtnOKClick);
  connect(c_.BtnCancel, &QPushButton::clicked, this, &SolveDialog::BtnCancelClick);
  connect(c_.CbChromaticHide, &QCheckBox::clicked, this, &SolveDialog::CBChromaticHideClick);
  connect(c_.BtnChordOpen, &QPushButton::clicked, this, &SolveDialog::BtnChordOpenClick);
  connect(c_.BtnChordClose, &QPushButton::clicked, this, &SolveDialog::BtnChordCloseClick);
  connect(c_.BtnScaleOpen, &QPushButton::clicked, this, &SolveDialog::BtnScaleOpenClick);
  connect(c_.BtnScaleClose, &QPushButton::clicked, this, &SolveDialog::BtnScaleCloseClick);
  connect(c_.BtnSaveChord, &QPushButton::clicked, this, &SolveDialog::BtnSaveChordClick);
  connect(c_.BtnSaveScale, &QPushButton::clicked, this, &SolveDialog::BtnSaveScaleClick);
  connect(c_.BtnPrintChord, &QPushButton::clicked, this, &SolveDialog::BtnPrintChordClick);
  connect(c_.BtnPrintScale, &QPushButton::clicked, this, &SolveDialog::BtnPrintScaleClick);

  const AppState& s = state_;
  // The texts come first, since updateAccessibility copies captions and hints from the widgets.
  ApplyTexts(this, s.Language);
  updateAccessibility();
  setSourceLeds(SolveKind::Chords);
  LocalKeysZeigen();
}

void SolveDialog::LanguageChanged(std::uint8_t) { updateAccessibility(); }

// Copies what the widgets show at this moment into their accessible names and descriptions, so it
// has to run again after a language change.
void SolveDialog::updateAccessibility() {
  auto& hints = HintManager::instance();
  auto set = [&hints](QWidget* w, const QString& name) {
    w->setAccessibleName(name);
    w->setAccessibleDescription(ShortHint(hints.hint(w)));
  };
  set(this, windowTitle());
  set(c_.LChords, c_.LChords->text());
  set(c_.LScales, c_.LScales->text());
  set(c_.OC, c_.LChords->text());
  set(c_.OS, c_.LScales->text());
  for (QPushButton* b : {c_.BtnSaveChord, c_.BtnPrintChord, c_.BtnSaveScale, c_.BtnPrintScale, c_.BtnOK, c_.BtnCancel})
    set(b, b->text());
  // Picture buttons are named by their hint.
  for (QPushButton* b : {c_.BtnChordOpen, c_.BtnChordClose, c_.BtnSelChords, c_.BtnSelScales, c_.BtnScaleOpen, c_.BtnScaleClose})
    set(b, ShortHint(hints.hint(b)));
  set(c_.LedSelChords, c_.LChords->text());
  set(c_.LedSelScales, c_.LScales->text());
  set(c_.CbChromaticHide, c_.CbChromaticHide->text().trimmed());
  set(c_.Keyboard, windowTitle());
}

// Showing the dialog clears activatedSinceShow_ and fills the trees, and the first activation
// after that only sets the flag. Later activations fill the trees again, because the pressed keys
// or lists may have changed while another window was active.
bool SolveDialog::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    // The first activation after showing was already served by the show.
    if (activatedSinceShow_) FormActivate();
    activatedSinceShow_ = true;
  } else if (e->type() == QEvent::WindowDeactivate) {
    FormDeactivate();
  }
  return DialogFrame::event(e);
}

void SolveDialog::showEvent(QShowEvent* e) {
  DialogFrame::showEvent(e);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored, and must not count as a new opening.
  if (!e->spontaneous()) {
    activatedSinceShow_ = false;
    FormActivate();
  }
}

void SolveDialog::hideEvent(QHideEvent* e) {
  // Stores the checkbox on a hide made by the program itself, so its setting is kept after Cancel
  // as well as after OK.
  if (!e->spontaneous()) FormDeactivate();
  DialogFrame::hideEvent(e);
}

void SolveDialog::FormActivate() {
  const AppState& s = state_;
  // Must come before the scale tree is built, which reads the checkbox and not the state.
  // setChecked does not emit clicked, so this causes no additional rebuild.
  c_.CbChromaticHide->setChecked(s.HideChromaticScale);
  ChordDatenBerechnen();
  ScaleDatenBerechnen();
  OCClick();  // lights the chord side's LED
}

void SolveDialog::FormDeactivate() { state_.HideChromaticScale = c_.CbChromaticHide->isChecked(); }

void SolveDialog::ChordDatenBerechnen() {
  const AppState& s = state_;
  const QScopedValueRollback<bool> guard(building_, true);
  c_.ChordModel->setTree(
      Solve(SolveKind::Chords, s.PressedKeys, s.ActiveChords(), RootNames(s, TextForm::File), s.Language, false));
  expand(c_.OC);
  c_.OC->setCurrentIndex(c_.ChordModel->indexOfLine(0));
  c_.OC->scrollToTop();
}

void SolveDialog::ScaleDatenBerechnen() {
  const AppState& s = state_;
  const QScopedValueRollback<bool> guard(building_, true);
  // Takes the filter from the checkbox, because the state receives the new value only when the
  // dialog is deactivated or hidden.
  c_.ScaleModel->setTree(Solve(SolveKind::Scales, s.PressedKeys, s.ActiveScales(), RootNames(s, TextForm::File),
                               s.Language, c_.CbChromaticHide->isChecked()));
  expand(c_.OS);
  c_.OS->setCurrentIndex(c_.ScaleModel->indexOfLine(0));
  c_.OS->scrollToTop();
}

void SolveDialog::setSourceLeds(SolveKind kind) {
  const AppState& s = state_;
  c_.LedSelChords->setColor(kind == SolveKind::Chords ? s.LedColorOn : s.LedColorOff);
  c_.LedSelScales->setColor(kind == SolveKind::Scales ? s.LedColorOn : s.LedColorOff);
}

// Resolves the current line of one side to its path in the tree and evaluates it into preview_.
// The LEDs then show which side the preview came from. The application state is not written here.
void SolveDialog::evaluate(SolveKind kind) {
  setSourceLeds(kind);
  const bool chords = kind == SolveKind::Chords;
  QTreeView* view = chords ? c_.OC : c_.OS;
  SolveTreeModel* model = chords ? c_.ChordModel : c_.ScaleModel;
  const AppState& s = state_;
  const int line = model->lineOf(view->currentIndex());
  // Without a current line, as in an empty tree, the path is empty; line must not reach SolvePath
  // as -1.
  const std::string path = line < 0 ? std::string() : SolvePath(model->tree(), static_cast<std::size_t>(line));
  EvaluateSolveLine(preview_, path, kind, chords ? s.ActiveChords() : s.ActiveScales(), RootNames(s, TextForm::File));
  LocalKeysZeigen();
}

void SolveDialog::OCClick() { evaluate(SolveKind::Chords); }
void SolveDialog::OSClick() { evaluate(SolveKind::Scales); }
void SolveDialog::BtnSelChordsClick() { OCClick(); }
void SolveDialog::BtnSelScalesClick() { OSClick(); }

void SolveDialog::LocalKeysZeigen() {
  const AppState& s = state_;
  c_.Keyboard->setLeds(preview_.Local, true, s.LedColorOn, s.LedColorOff);
}

// The one place where the preview is taken over. The session is told to update only if
// TakeOverSolveSelection returns true, and the dialog closes in both cases.
void SolveDialog::BtnOKClick() {
  if (TakeOverSolveSelection(state_, preview_)) {
    session_.SelectionChanged();
    session_.RefillList();
  }
  accept();
}

void SolveDialog::BtnCancelClick() { reject(); }

void SolveDialog::CBChromaticHideClick() { ScaleDatenBerechnen(); }

// Opens all lines and makes the column as wide as the widest text, but never narrower than the
// viewport. If a line needs 312 pixels and the viewport has 280, the column gets 312 and the
// horizontal scroll bar appears.
void SolveDialog::expand(QTreeView* view) {
  view->expandAll();
  view->viewport()->update();
  // The cast holds because makeTree gives these views a SolveTreeModel and no proxy.
  auto* model = static_cast<SolveTreeModel*>(view->model());
  // The additional width is one indentation step for the top level's branch mark plus 20 pixels
  // for the 11 pixel picture and its gaps.
  view->setColumnWidth(0, std::max(view->viewport()->width(),
                                   model->widestLine(view->font(), view->indentation(), view->indentation() + 20)));
}

// Closes all lines and then reopens the top ones, so levels 1 and 2 stay visible and level 3 is
// folded away. The column keeps its width.
void SolveDialog::shrink(QTreeView* view, SolveTreeModel* model) {
  view->collapseAll();
  for (int r = 0; r < model->rowCount(); ++r) view->expand(model->index(r, 0));
  view->viewport()->update();
}

void SolveDialog::BtnChordOpenClick() { expand(c_.OC); }
void SolveDialog::BtnChordCloseClick() { shrink(c_.OC, c_.ChordModel); }
void SolveDialog::BtnScaleOpenClick() { expand(c_.OS); }
void SolveDialog::BtnScaleCloseClick() { shrink(c_.OS, c_.ScaleModel); }

void SolveDialog::saveTree(SolveKind kind) {
  // The dialog itself refuses a folder that does not exist and asks before
  // a file is replaced; no extension is appended.
  SaveFileDialog dialog(this, QStringLiteral("Save"), QStringLiteral("Text File (*.txt)"), {}, state_.Language);
  const QString path = dialog.choose();
  if (path.isEmpty()) return;  // cancelled
  SaveTreeTo(kind, path);
}

// Writes the stored tree with the file's root names, whatever is folded on the screen. The bytes
// go out as they are, without conversion. A failure is shown to the user and returned as false.
bool SolveDialog::SaveTreeTo(SolveKind kind, const QString& path) {
  const std::string text = SolveTreeToText((kind == SolveKind::Chords ? c_.ChordModel : c_.ScaleModel)->tree());
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  if (const std::optional<std::string> error =
          ReplaceFile(QFile::encodeName(path).toStdString(), bytes, true, state_.Language)) {
    messages_.ShowError(QString::fromLocal8Bit(*error));
    return false;
  }
  return true;
}

void SolveDialog::BtnSaveChordClick() { saveTree(SolveKind::Chords); }
void SolveDialog::BtnSaveScaleClick() { saveTree(SolveKind::Scales); }

void SolveDialog::printTree(SolveKind kind) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  // Checked before a QPrinter is made, so that the user gets a clear message instead of a failed
  // print.
  if (info.isNull()) {
    messages_.ShowError(NoPrinterMessage(state_.Language));
    return;
  }
  QPrinter printer(info, QPrinter::HighResolution);
  PrintTreeOn(kind, printer);
}

// Prints on a printer supplied by the caller, so the choice of the default printer stays in
// printTree. Errors are shown here and returned as false.
bool SolveDialog::PrintTreeOn(SolveKind kind, QPrinter& printer) {
  printer.setDocName(QStringLiteral("Tonalix"));
  const std::string text = SolveTreeToText((kind == SolveKind::Chords ? c_.ChordModel : c_.ScaleModel)->tree());
  if (const std::optional<QString> error = PrintText(printer, text, state_.Language)) {
    messages_.ShowError(*error);
    return false;
  }
  return true;
}

void SolveDialog::BtnPrintChordClick() { printTree(SolveKind::Chords); }
void SolveDialog::BtnPrintScaleClick() { printTree(SolveKind::Scales); }

// Lays out the text line by line: lines end in CR LF and leading tabs give the depth. Returns
// nothing on success and otherwise a message in the given language; showing it is left to the
// caller.
std::optional<QString> SolveDialog::PrintText(QPrinter& printer, const std::string& cp1252Text, std::uint8_t language) {
  const bool en = language == LanguageEnglish;
  const QString stopped = en ? QStringLiteral("The printer stopped before the list was printed.")
                             : QStringLiteral("Der Drucker hat aufgehört, bevor die Liste gedruckt war.");
  // Set before painting begins, so the viewport height read below already leaves out the margins.
  // The wider 20 mm margin is on the left.
  printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&printer)) {
    // Output to a file may have no printer name; the message then names the file.
    const QString name = printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
    return (en ? QStringLiteral("The printer \"%1\" could not be opened.")
               : QStringLiteral("Der Drucker \"%1\" konnte nicht geöffnet werden."))
        .arg(name);
  }
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(10);
  painter.setFont(font);
  // Measured for the printer and not the screen. At printer resolution, screen measures would put
  // the lines far too close together.
  const QFontMetrics fm(font, painter.device());
  const int lineHeight = fm.lineSpacing();
  const int indent = fm.horizontalAdvance(QStringLiteral("MMMM"));
  const QRect page = painter.viewport();
  // drawText takes the baseline, so the first line starts one ascent below the top edge.
  int y = fm.ascent();
  std::size_t pos = 0;
  while (pos < cp1252Text.size()) {
    std::size_t end = cp1252Text.find("\r\n", pos);
    // The last line may lack its line end. pos then passes the end of the text and the loop stops.
    // A closing CR LF adds no empty line either.
    if (end == std::string::npos) end = cp1252Text.size();
    std::string_view line(cp1252Text.data() + pos, end - pos);
    pos = end + 2;
    int tabs = 0;
    while (!line.empty() && line.front() == '\t') {
      ++tabs;
      line.remove_prefix(1);
    }
    // Tested before drawing, so a new page starts only when there is a line to put on it. With
    // ascent 9, descent 2, spacing 12 and height 100, the baselines run 9, 21 and so on to 93; the
    // next, 105, goes to a new page at 9.
    if (y + fm.descent() > page.height()) {
      if (!printer.newPage()) {
        painter.end();
        return stopped;
      }
      y = fm.ascent();
    }
    painter.drawText(tabs * indent, y, FromCp1252(std::string(line)));
    y += lineHeight;
  }
  // Ending the painter finishes the print job, so a failure at this point also counts as not
  // printed.
  if (!painter.end()) return stopped;
  return std::nullopt;
}

}  // namespace tonalix::ui
