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
// sets BlinkPhase and PlayOrder. The placement is read separately. Values are
// taken as they stand, cut to the width of their field; start-up calls
// BringIntoRange right after.
void ReadIniFile(const TIniFileExt& ini, AppState& s);
// [Warning], [General], [Positions], [Application] (through `placement`; not
// written when it is null), [Window States], [Memory], [Memory Play Presets],
// in this order. The file is built in memory, where a write cannot fail, so
// this returns nullopt; a failed write to disk is reported by SaveDataFile.
// (The placement error text, for callers that write elsewhere, is
// PlacementWriteError.)
std::optional<std::string> WriteIniFile(TIniFileExt& ini, const AppState& s,
                                        const WindowPlacement* placement);
inline const std::string PlacementWriteError = "Fehler beim Schreiben der Ini-Datei!";

// Reads "Left", "Top", "Width", "Height" and "WindowState" with the window's
// current values as defaults. A width or height below 1 and a state other
// than 0..2 are not applied. A maximized window is then set to normal and
// made 30 pixels narrower and 20 pixels lower (never below 1).
void ReadWindowPlacement(const TIniFileExt& ini, const std::string& section, WindowPlacement& w);
void WriteWindowPlacement(TIniFileExt& ini, const std::string& section, const WindowPlacement& w);

// The database: English then German chords; English then German scales.
// A table is read from "Name01"/"Keys01" on up to the first missing (or "*")
// name, at most 80 entries; names are cut to 50 bytes, keys to 24, a missing
// keys key gives "*". A table with count 0 writes nothing.
void ReadChordsFromInifile(const TIniFileExt& ini, AppState& s);
void ReadScalesFromInifile(const TIniFileExt& ini, AppState& s);
void WriteChordsToInifile(TIniFileExt& ini, const AppState& s);
void WriteScalesToInifile(TIniFileExt& ini, const AppState& s);
// Reads or writes one table in `section`.
void ReadTable(const TIniFileExt& ini, const std::string& section, Table& t);
void WriteTable(TIniFileExt& ini, const std::string& section, const Table& t);
// The key suffix of entry n: at least two digits ("01", "09", "10", "100").
std::string EntrySuffix(int n);

// Brings every value read from the data file into the ranges the program
// relies on (selection, inversion, modes, instrument, octave, slots).
void BringIntoRange(AppState& s);

// The close sequence: the new file is written in full to a temporary file in
// the same folder and flushed first; only then is the copy deleted, the data
// file moved to the copy name and the new file moved into place. Returns
// nullopt on success, or "Kann nicht nach <file> schreiben" (the data file's
// full name) with nothing moved and no new file left behind.
std::optional<std::string> SaveDataFile(const AppState& s, const WindowPlacement* placement);
// The whole new data file as SaveDataFile writes it.
std::string DataFileText(const AppState& s, const WindowPlacement* placement);

}  // namespace tonalix
