#pragma once
// The solve dialog: every chord and scale the lit keys form exactly or
// belong to, at every root, as two trees; a clicked entry previews on the
// dialog's own keyboard and OK makes it the selection. Each tree can be
// expanded, shrunk, saved as text and printed.

#include <QAbstractItemModel>
#include <QIcon>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/Solve.h"
#include "model/SolveSelect.h"
#include "ui/frame/DialogFrame.h"
#include "ui/frame/WindowServices.h"

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTreeView;

namespace tonalix::ui {

class KeyboardWidget;
class Led;

// A result tree as an item model. The lines are the tree's own; a line's
// text becomes a QString only when a view asks for it.
class SolveTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  explicit SolveTreeModel(QObject* parent = nullptr);

  // Replaces the whole tree (a model reset).
  void setTree(SolveTree tree);
  const SolveTree& tree() const { return tree_; }

  // Line number of an index, or -1 for the invisible root.
  int lineOf(const QModelIndex& index) const;
  QModelIndex indexOfLine(int line) const;

  // How a line reads on the screen; without one, its Windows-1252 text.
  void setLineText(std::function<QString(const SolveLine&)> text) { lineText_ = std::move(text); }
  QString lineText(const SolveLine& line) const;

  // Tells the model whether a line is shown open (for its picture).
  void setExpandedQuery(std::function<bool(const QModelIndex&)> query) { expanded_ = std::move(query); }
  // Widest line in pixels for `font`, with `indent` pixels per level below
  // the first and `extra` pixels for the picture.
  int widestLine(const QFont& font, int indent, int extra) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  static constexpr int LineHeight = 13;

 private:
  int slotOf(const QModelIndex& parent) const;

  SolveTree tree_;
  std::vector<int> parent_;      // per line: its parent line, -1 on level 1
  std::vector<int> row_;         // per line: its row under its parent
  std::vector<int> childStart_;  // per slot (line, then the root): first child in childList_
  std::vector<int> childList_;
  std::function<bool(const QModelIndex&)> expanded_;
  std::function<QString(const SolveLine&)> lineText_;
  QIcon open_, closed_, leaf_;
};

class SolveDialog : public DialogFrame, public LanguageAware {
  Q_OBJECT
 public:
  // The dialog's controls (tests reach them here).
  struct Controls {
    QLabel* LChords = nullptr;
    QLabel* LScales = nullptr;
    SolveTreeModel* ChordModel = nullptr;
    SolveTreeModel* ScaleModel = nullptr;
    QTreeView* OC = nullptr;
    QTreeView* OS = nullptr;
    QPushButton* BtnSaveChord = nullptr;
    QPushButton* BtnPrintChord = nullptr;
    QPushButton* BtnChordOpen = nullptr;
    QPushButton* BtnChordClose = nullptr;
    QPushButton* BtnSelChords = nullptr;
    Led* LedSelChords = nullptr;
    QPushButton* BtnSelScales = nullptr;
    Led* LedSelScales = nullptr;
    QPushButton* BtnSaveScale = nullptr;
    QPushButton* BtnPrintScale = nullptr;
    QPushButton* BtnScaleOpen = nullptr;
    QPushButton* BtnScaleClose = nullptr;
    QCheckBox* CbChromaticHide = nullptr;
    KeyboardWidget* Keyboard = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
  };
  const Controls& controls() const { return c_; }

  SolveDialog(WindowHost& host, SessionState& session, UserMessages& messages);

  // Activation: check box from the state, both trees rebuilt, the chord
  // side chosen, the chord tree's current line evaluated.
  void FormActivate();
  // Deactivation: the check box's state into HideChromaticScale.
  void FormDeactivate();

  void OCClick();
  void OSClick();
  void BtnSelChordsClick();
  void BtnSelScalesClick();
  void BtnOKClick();
  void BtnCancelClick();
  void CBChromaticHideClick();
  void BtnChordOpenClick();
  void BtnChordCloseClick();
  void BtnScaleOpenClick();
  void BtnScaleCloseClick();
  void BtnSaveChordClick();
  void BtnSaveScaleClick();
  void BtnPrintChordClick();
  void BtnPrintScaleClick();
  void LocalKeysZeigen();

  // Writes the tree of `kind` to `path` as text; a failure shows an error
  // box naming the file and keeps any old file. Returns whether it worked.
  bool SaveTreeTo(SolveKind kind, const QString& path);
  // Prints the tree of `kind` on `printer`; a failure shows an error box.
  bool PrintTreeOn(SolveKind kind, QPrinter& printer);
  // Prints the lines of a text export, one printed line each (TABs become
  // indentation), with new pages as needed. Returns an error text in
  // `language` on failure.
  static std::optional<QString> PrintText(QPrinter& printer, const std::string& cp1252Text,
                                          std::uint8_t language = LanguageEnglish);
  // The error when there is no default printer.
  static QString NoPrinterMessage(std::uint8_t language);

  void LanguageChanged(std::uint8_t language) override;

  const SolvePreview& preview() const { return preview_; }

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  Controls c_;
  UserMessages& messages_;
  // The chord tree and the scale tree of the lit keys, rebuilt from scratch
  // into their views, every line open and the first line current.
  void ChordDatenBerechnen();
  void ScaleDatenBerechnen();
  void evaluate(SolveKind kind);
  void setSourceLeds(SolveKind kind);
  void shrink(QTreeView* view, SolveTreeModel* model);
  void expand(QTreeView* view);
  void saveTree(SolveKind kind);
  void printTree(SolveKind kind);
  void updateAccessibility();
  QTreeView* makeTree(const char* name, SolveTreeModel* model, int x);

  SolvePreview preview_;
  bool activatedSinceShow_ = false;
  bool building_ = false;  // a rebuild moves the current line: no evaluation
};

}  // namespace tonalix::ui
