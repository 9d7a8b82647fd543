#pragma once
// The help window: shows a help file of the program folder (HTML or plain
// text, Windows-1252) at its contents topic in a window of its own.

#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <string>

namespace tonalix::ui {

class HelpViewer {
 public:
  HelpViewer() = default;
  ~HelpViewer();
  HelpViewer(const HelpViewer&) = delete;
  HelpViewer& operator=(const HelpViewer&) = delete;

  // Shows `file` (its name as the file system's bytes, any encoding) at the
  // topic "ID_Inhalt"; a missing file shows nothing.
  void Show(const std::string& file);
  // The language changed: an open help window shows `file` (the other
  // language's help) at once, at its contents, without coming to the front;
  // a closed one stays closed, and one whose new file is missing keeps what
  // it shows.
  void Follow(const std::string& file);
  // Closes the window, if it is open (the program's end).
  void Close();
  // The window once a help file has been shown, else null.
  QTextBrowser* Window() const { return window_; }

 private:
  // Reads `file` into the window (made on first use); false when it cannot
  // be read.
  bool Load(const std::string& file);

  QPointer<QTextBrowser> window_;
};

}  // namespace tonalix::ui
