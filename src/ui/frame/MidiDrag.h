#pragma once
// A chord, a memory slot or the memory in its order dragged out of the
// program to a DAW or a file manager: a Standard MIDI File written by the
// MIDI writer into a folder of the user's private runtime folder, offered as
// a file URL (QMimeData::setUrls), which desktop DAWs and file managers take.

#include <QObject>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "midiout/NoteGroup.h"

class QMimeData;
class QWidget;

namespace tonalix::ui {

// The folder the dragged files are written to: "tonalix-drag" in the
// user's private runtime folder, made private (0700) when it is not there;
// empty when no private folder can be had.
std::string DragFolder();

// Writes the groups as "<title>.mid" into the drag folder (the title in
// Windows-1252, made safe for a file name). The path, or an empty path with
// the reason in `error`, in `language` (LanguageEnglish or LanguageGerman).
QString WriteDragFile(const std::string& title, const std::vector<NoteGroup>& groups, int instrument, int octave,
                      std::uint8_t language, QString* error = nullptr);

// The drag's data for the file at `path`: its URL.
QMimeData* MidiFileMimeData(const QString& path);

// Starts the drag of the file at `path` from `source` and returns when the
// drop is done or cancelled.
void StartMidiFileDrag(QWidget* source, const QString& path);

// What runs the drag: QDrag by default; tests put their own in its place
// (they get the data, which they then own).
using DragRunner = std::function<void(QWidget* source, QMimeData* data)>;
void SetDragRunner(DragRunner runner);

// Makes a button a drag source as well: the left button held down and the
// mouse moved past the platform's drag distance runs `onDrag` instead of the
// click (the button is let up, so its release clicks nothing); a press and
// release without such a move stays a click.
class ButtonDragSource : public QObject {
  Q_OBJECT
 public:
  ButtonDragSource(QWidget* button, std::function<void()> onDrag);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* button_;
  std::function<void()> onDrag_;
  QPoint pressAt_{-1, -1};
};

}  // namespace tonalix::ui
