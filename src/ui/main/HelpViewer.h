#pragma once
// The help window: shows a help file of the program folder (HTML or plain
// text, Windows-1252) at its contents topic in a window of its own. It reads
// the file as the data file is read (a regular file within a size limit,
// never blocking) and loads pictures and linked pages only from the help
// file's own folder, the same way.

#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <cstdint>
#include <string>

namespace tonalix::ui {

// The browser of the help window: resources only from `folder`.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpBrowser(QWidget* parent = nullptr) : QTextBrowser(parent) {}
  // The folder (the file system's bytes, with a trailing slash) whose files
  // the help may load.
  void setFolder(const std::string& folder) { folder_ = folder; }
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  std::string folder_;
};

class HelpViewer {
 public:
  HelpViewer() = default;
  ~HelpViewer();
  HelpViewer(const HelpViewer&) = delete;
  HelpViewer& operator=(const HelpViewer&) = delete;

  // Shows `file` (its name as the file system's bytes, any encoding) at the
  // topic "ID_Inhalt". A missing file shows nothing; a file that cannot be
  // shown gives the text for an error box in `language` (else empty).
  QString Show(const std::string& file, std::uint8_t language);
  // The language changed: an open help window shows `file` (the other
  // language's help) at once, at its contents, without coming to the front;
  // a closed one stays closed, and one whose new file cannot be shown keeps
  // what it shows.
  void Follow(const std::string& file, std::uint8_t language);
  // Closes the window, if it is open (the program's end).
  void Close();
  // The window once a help file has been shown, else null.
  QTextBrowser* Window() const { return window_; }

 private:
  // Reads `file` into the window (made on first use); the error text as Show
  // gives it (empty for a missing file) when it cannot.
  bool Load(const std::string& file, std::uint8_t language, QString* error);

  QPointer<HelpBrowser> window_;
};

}  // namespace tonalix::ui
