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
  // Closes the window, if it is open (the program's end).
  void Close();
  // The window once a help file has been shown, else null.
  QTextBrowser* Window() const { return window_; }

 private:
  QPointer<QTextBrowser> window_;
};

}  // namespace tonalix::ui
