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

// [General], [Positions], [Window States], [Memory], [Memory Play Presets],
// [Spelling], [Notation Window]; sets BlinkPhase and PlayOrder. The
// placement is read separately. Values are taken as they stand, cut to the
// width of their field; start-up calls BringIntoRange right after.
void ReadIniFile(const TIniFileExt& ini, AppState& s);
// [Warning], [General], [Positions], [Application] (through `placement`; not
// written when it is null), [Window States], [Memory], [Memory Play Presets],
// [Spelling], [Notation Window], in this order. The file is built in
// memory, where a write cannot fail; a failed write to disk is reported by
// SaveDataFile. (The placement error text, for callers that write
// elsewhere, is PlacementWriteError.)
void WriteIniFile(TIniFileExt& ini, const AppState& s, const WindowPlacement* placement);
inline const std::string PlacementWriteError = "Fehler beim Schreiben der Ini-Datei!";

// Reads "Left", "Top", "Width", "Height" and "WindowState" with the window's
// current values as defaults. Left and top are held within
// -MaxPlacementCoordinate..MaxPlacementCoordinate and width and height at
// most MaxPlacementCoordinate, so no rectangle arithmetic overflows; a width
// or height below 1 and a state other than 0..2 are not applied. A maximized window is then set to normal and
// made 30 pixels narrower and 20 pixels lower (never below 1).
inline constexpr std::int32_t MaxPlacementCoordinate = 32767;
void ReadWindowPlacement(const TIniFileExt& ini, const std::string& section, WindowPlacement& w);
void WriteWindowPlacement(TIniFileExt& ini, const std::string& section, const WindowPlacement& w);

// The database: English then German chords; English then German scales.
// A table is read from "Name01"/"Keys01" on up to the first missing (or "*")
// name, at most 80 entries; names are cut to 50 bytes, keys to 24, and a cut
// value loses the blanks it then ends in, so the table reads back as it is
// written (a name that is "*" after the cut ends the list as well). A
// missing keys key gives "*". A table with count 0 writes nothing.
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

// Whether the close may replace a data file that it would otherwise keep.
enum class DataFileReplace {
  // The close's own save: a data file the start could not read
  // (`DataFileUnreadable`), one that cannot be read now or is larger than
  // the reader's limit, and one that is read-only or that the user may not
  // write are kept as they are, and the save fails with the reason.
  IfSafe,
  // The user has been asked and chose to replace such a file all the same
  // (an old file that cannot be read then becomes the copy by a rename, and
  // the new file is readable to its owner).
  // A folder, a FIFO or a device is never replaced.
  Anyway,
};

// The close. The data file (or, when it is a symbolic link, the file the
// kernel finds through the link) is replaced only by renames, so a complete
// data file exists at every moment, on every file system, whatever fails and
// wherever the program is killed:
//   1. the new text goes to "<data>.part", flushed to disk, which is then
//      renamed "<data>.new" (so a file of that name is always complete);
//   2. when there is an old data file, "<copy>.new" becomes a complete copy
//      of it: a second link to it, or, where the file system has none, its
//      bytes copied and flushed;
//   3. "<data>.new" is renamed over the data file;
//   4. "<copy>.new" is renamed over the copy (should this last rename fail,
//      the data file is saved all the same and the old copy stays).
// The new data file and a copied copy get the old file's permissions, and
// its owner where the user may keep it. Without an old data file the copy is
// left as it is. Returns nullopt once the new data file is in place, else
// "Kann nicht nach <file> schreiben: <reason>" (the data file's full name, or
// the copy's when its new copy cannot be made; the reason in the state's
// language) with the data file and the copy as they were.
std::optional<std::string> SaveDataFile(const AppState& s, const WindowPlacement* placement,
                                        DataFileReplace how = DataFileReplace::IfSafe);
// The close's "save elsewhere": the whole data file written to `path`
// instead, replacing a regular file there (its permissions kept), with no
// copy made. The data file itself is not touched. Returns nullopt or
// "Kann nicht nach <path> schreiben: <reason>".
std::optional<std::string> SaveDataFileTo(const AppState& s, const WindowPlacement* placement,
                                          const std::string& path);
// The whole new data file as SaveDataFile writes it.
std::string DataFileText(const AppState& s, const WindowPlacement* placement);

// The start: which file the settings and the database were read from.
enum class DataFileSource {
  DataFile,   // the data file itself
  NewFile,    // no data file, but the complete new file of an interrupted close
  CopyFile,   // no data file, but the copy
  None,       // nothing to read: every default
  Unreadable, // a data file that is there but cannot be read: every default
};
struct OpenedDataFile {
  TIniFileExt Ini;  // named after the data file, whatever it was read from
  DataFileSource Source = DataFileSource::None;
  std::string ReadFrom;  // the full name of the file read (or not readable), or empty
  int Reason = 0;        // Unreadable: why (see ReasonText)
};
// Reads the data file of `s` and sets `s.DataFileUnreadable`. Only a regular
// file of at most MaxIniFileSize bytes is read (links followed by the
// kernel's rules). A missing data file is replaced, for reading only, by the
// complete new file a close left, else by the copy. A data file that is
// there but cannot be read (no permission, a folder, a FIFO, a device,
// larger than the limit) gives Unreadable with the reason and an empty
// file, and marks the state so that the close keeps it (SaveDataFile).
OpenedDataFile OpenDataFile(AppState& s);
// The text of the message box for a start whose data file cannot be read
// (empty for any other start), in the language `language`: ASCII around the
// file name (the file system's bytes) and the system's reason text.
std::string DataFileUnreadableMessage(const OpenedDataFile& opened, int language);

// The name of the default database shipped beside the program.
inline constexpr const char* DefaultDatabaseFileName = "tonalix_default.dat";

// Reads the chords and the scales; when all four tables read empty (a data
// file that holds no database, unreadable or broken), reads them from the
// default database in the program folder instead. Returns true when the
// default database was used.
bool ReadDatabaseOrDefault(const TIniFileExt& ini, AppState& s);

// The status-line notes of a start that did not read the data file as it
// stands, in the language `language` (LanguageEnglish or LanguageGerman).
// Empty for a start from the data file or from nothing.
std::string DataFileNote(DataFileSource source, const std::string& readFrom, int language);
std::string DefaultDatabaseNote(int language);

}  // namespace tonalix
