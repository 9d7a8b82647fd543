/*
 * Writes note groups to a MIDI file on disk and offers such a file to other programs by drag and
 * drop. WriteDragFile() yields the path that StartMidiFileDrag() takes, and an empty path means
 * that no file was written. ButtonDragSource only recognises the gesture on a button and leaves
 * the rest to its callback. The installed drag runner is shared by the whole process.
 */
#include "ui/frame/MidiDrag.h"

#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "datafile/RuntimeFolder.h"
#include "midiout/MidiWriter.h"
#include "model/MidiFileTitles.h"
#include "ui/frame/Cp1252.h"

namespace tonalix::ui {

namespace {

// An empty function, the state until SetDragRunner() is called, selects the QDrag path in
// StartMidiFileDrag().
DragRunner& Runner() {
  static DragRunner runner;
  return runner;
}

}  // namespace

std::string DragFolder() {
  // Looked up at each drag: a runtime folder that was taken away is made
  // again.
  const RuntimeFolder runtime = PrivateRuntimeFolder();
  if (runtime.Path.empty()) return {};
  const std::string dir = runtime.Path + "/tonalix-drag";
  ::mkdir(dir.c_str(), 0700);  // there already is fine: it is checked below
  if (!IsPrivateFolder(dir)) return {};
  return dir;
}

QString WriteDragFile(const std::string& title, const std::vector<NoteGroup>& groups, int instrument, int octave,
                      std::uint8_t language, QString* error) {
  const std::string dir = DragFolder();
  if (dir.empty()) {
    if (error != nullptr)
      *error = language == LanguageEnglish ? QStringLiteral("No private folder for the dragged file could be had.")
                                           : QStringLiteral("Für die gezogene Datei war kein eigener Ordner zu haben.");
    return {};
  }
  const QString name = FromCp1252(SafeFileTitle(title)) + QStringLiteral(".mid");
  const std::string path = dir + "/" + QFile::encodeName(name).toStdString();
  if (const std::optional<std::string> why = WriteMidiFile(path, groups, instrument, octave, language)) {
    if (error != nullptr) *error = QString::fromLocal8Bit(*why);
    return {};
  }
  return QFile::decodeName(path.c_str());
}

QMimeData* MidiFileMimeData(const QString& path) {
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(path)});
  return data;
}

void StartMidiFileDrag(QWidget* source, const QString& path) {
  QMimeData* data = MidiFileMimeData(path);
  if (Runner()) {
    Runner()(source, data);
    return;
  }
  // From setMimeData() on the drag object owns the data. Only a copy is offered, so the drop
  // target is not invited to move the file away.
  auto* drag = new QDrag(source);
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction);
}

void SetDragRunner(DragRunner runner) { Runner() = std::move(runner); }

ButtonDragSource::ButtonDragSource(QWidget* button, std::function<void()> onDrag)
    : QObject(button), button_(button), onDrag_(std::move(onDrag)) {
  button_->installEventFilter(this);
}

bool ButtonDragSource::eventFilter(QObject* watched, QEvent* event) {
  if (watched != button_) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    // An x of -1 means that no left press is pending; pressing another button also cancels a
    // pending one.
    pressAt_ = e->button() == Qt::LeftButton ? e->position().toPoint() : QPoint(-1, -1);
  } else if (event->type() == QEvent::MouseMove && pressAt_.x() >= 0) {
    auto* e = static_cast<QMouseEvent*>(event);
    // The distance is the sum of both axes: with a drag distance of 10, a press at (5, 5) and a
    // move to (11, 9) gives 6 + 4 and starts the drag.
    if ((e->buttons() & Qt::LeftButton) &&
        (e->position().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
      // Cleared before the callback, which may run a drag with its own event loop; later moves of
      // the same press then start no second drag.
      pressAt_ = QPoint(-1, -1);
      if (auto* b = qobject_cast<QAbstractButton*>(button_)) b->setDown(false);
      if (onDrag_) onDrag_();
      // The button must not see this move, or it could show itself pressed again.
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonRelease) {
    pressAt_ = QPoint(-1, -1);
  }
  return false;
}

}  // namespace tonalix::ui
