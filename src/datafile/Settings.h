#pragma once
// Reading and writing every setting, the memory, the presets and the database.

#include <cstdint>
#include <optional>
#include <string>

#include "datafile/IniFile.h"
#include "model/AppState.h"

namespace tonalix {

// The main window's placement, as the data file sees it. The main window
// implements this; tests use a plain struct.
class WindowPlacement {
 public:
  enum State : int { Normal = 0, Minimized = 1, Maximized = 2 };
  virtual ~WindowPlacement() = default;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual int WindowState() const = 0;
  virtual void SetLeft(int) = 0;
  virtual void SetTop(int) = 0;
  virtual void SetWidth(int) = 0;
  virtual void SetHeight(int) = 0;
  virtual void SetWindowState(int) = 0;
};

// [General], [Positions], [Window States], [Memory], [Memory Play Presets];
// sets BlinkPhase and PlayOrder. The placement is read separately.
void ReadIniFile(const TIniFileExt& ini, AppState& s);
// [Warning], [General], [Positions], [Application] (through `placement`),
// [Window States], [Memory], [Memory Play Presets], in this order. Returns the
// placement error message "Fehler beim Schreiben der Ini-Datei!" when the
// placement could not be written (the rest is written all the same).
void WriteIniFile(TIniFileExt& ini, const AppState& s, const WindowPlacement* placement);

void ReadWindowPlacement(const TIniFileExt& ini, const std::string& section, WindowPlacement& w);
void WriteWindowPlacement(TIniFileExt& ini, const std::string& section, const WindowPlacement& w);

// The database: English then German chords; English then German scales.
void ReadChordsFromInifile(const TIniFileExt& ini, AppState& s);
void ReadScalesFromInifile(const TIniFileExt& ini, AppState& s);
void WriteChordsToInifile(TIniFileExt& ini, const AppState& s);
void WriteScalesToInifile(TIniFileExt& ini, const AppState& s);

// Brings every value read from the data file into the ranges the program
// relies on (selection, inversion, modes, instrument, octave, slots).
void BringIntoRange(AppState& s);

// The close sequence: the new file is written in full to a temporary file in
// the same folder and flushed first; only then is the copy deleted, the data
// file moved to the copy name and the new file moved into place. Returns
// nullopt on success, or "Kann nicht nach <file> schreiben" with nothing moved.
std::optional<std::string> SaveDataFile(const AppState& s, const WindowPlacement* placement);

}  // namespace tonalix
