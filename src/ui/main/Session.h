#pragma once
// The session of one run: the application state and the database with their
// announcements, the data file they were read from, and the close's save.
// It outlives every window and device that refers to it.

#include <QStringList>
#include <memory>
#include <string>

#include "datafile/DataLocation.h"
#include "datafile/IniFile.h"
#include "datafile/Settings.h"
#include "ui/frame/SessionState.h"

class QWidget;

namespace tonalix::ui {

class Session {
 public:
  // Builds the file names from `programDir` (the folder of the program file,
  // as the file system's bytes) or takes `dataFile` when the user named one,
  // opens the data file, fills the note names and reads the settings; the
  // first activation is still to come. A named file that does not exist yet
  // (`newDataFile`) starts as a first start without the welcome window.
  explicit Session(const std::string& programDir, const std::string& dataFile = {}, bool newDataFile = false);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  SessionState& State() { return state_; }
  AppState& Data() { return state_.State(); }
  const AppState& Data() const { return state_.State(); }
  const TIniFileExt& DataFile() const { return *dataFile_; }

  // The database of the data file, or the shipped one when the data file
  // holds no table; true when the shipped one stands in.
  bool ReadDatabase();
  // What the status line says of a start that did not read the data file as
  // it stands (another file stood in, the shipped database, a data folder
  // that could not be made); empty for an ordinary start.
  QStringList StartNotes(bool shippedDatabase) const;

  // The start could not read the data file: the box's text (empty for any
  // other start). The session runs with the shipped database and the close
  // keeps that file as it is.
  QString StartWarning() const;

  // The close's save: the data file with `placement` as the main window's.
  // A failed save replaced nothing; the box over `boxParent` lets the user
  // try again, end without saving or go back to the program. False only for
  // the last choice.
  bool SaveAtClose(const WindowPlacement& placement, QWidget* boxParent);
  // The same save once, asking nothing; the error text, or empty.
  QString SaveWithoutAsking(const WindowPlacement& placement);

 private:
  SessionState state_;
  std::unique_ptr<TIniFileExt> dataFile_;
  // Which file the start read (the data file, or what stood in for it).
  DataFileSource dataSource_ = DataFileSource::None;
  std::string dataReadFrom_;
  DataLocationError dataLocationError_;  // the user's data folder could not be made
  std::string unreadableMessage_;
  // The program folder's own data file (or copy) this start seeded the
  // user's folder with, and that folder; empty for any other start.
  std::string seededFrom_;
  std::string seededInto_;
};

}  // namespace tonalix::ui
