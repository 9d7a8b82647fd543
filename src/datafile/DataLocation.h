#pragma once
// Where the program keeps its data file and the copy.
//
// Run from a folder of its own (the build tree, a copied folder) the program
// keeps them beside itself. An installed program (its folder holds the
// marker file "tonalix.installed") or one whose folder it may not write keeps
// them in the user's configuration folder ($XDG_CONFIG_HOME/tonalix, else
// ~/.config/tonalix).

#include <functional>
#include <string>

#include "model/AppState.h"

namespace tonalix {

inline constexpr const char* InstalledMarkerName = "tonalix.installed";

struct DataLocation {
  std::string DataDir;   // with a trailing '/'
  bool UserFolder = false;  // the data lives in the user's configuration folder
};

using EnvironmentLookup = std::function<const char*(const char*)>;

// Chooses the folders for a program in `programDir` (bytes, with or without a
// trailing '/'). `env` looks up environment variables (getenv by default).
DataLocation ChooseDataLocation(const std::string& programDir, const EnvironmentLookup& env = {});

// For a user-folder location: creates the data folder and, when there is no
// data file yet, seeds it. An installed program seeds it with the shipped
// default database of `programDir`; a program folder that only cannot be
// written (a copied folder that became read-only) seeds it with that
// folder's own data file, else its copy, so the user's chords, slots and
// settings come along, and only without either with the shipped database.
// `seededFrom` (when given) gets the full name of the user's file that was
// copied, and stays empty otherwise. Returns what failed (nothing when it
// worked); DataLocationErrorText words it for the user. It runs before the
// data file, and with it the language, is read.
struct DataLocationError {
  enum Kind { None, CannotCreateFolder, CannotWriteFile };
  Kind What = None;
  std::string Path;  // the folder, or the data file
  int Reason = 0;    // an errno value (see ReasonText)
  explicit operator bool() const { return What != None; }
};
DataLocationError PrepareDataLocation(const DataLocation& location, const std::string& programDir,
                                      std::string* seededFrom = nullptr);
// The status line's note on a failed PrepareDataLocation in `language`
// (LanguageEnglish or LanguageGerman), around the path's bytes: "Cannot
// create the folder <path>: <reason>" / "Kann den Ordner <path> nicht
// anlegen: <reason>", and for the seeded file the data file's own message
// ("Kann nicht nach <path> schreiben: <reason>"); empty for no error.
std::string DataLocationErrorText(const DataLocationError& error, int language);

// The status line's note on a start that seeded the user's folder from the
// program folder's data file or copy `from` (PrepareDataLocation), with the
// data now kept in `dataDir`, in `language` (LanguageEnglish or
// LanguageGerman): Windows-1252 text around the names' bytes.
std::string SeededFromProgramFolderNote(const std::string& from, const std::string& dataDir, int language);

// Chooses the location for a program in `programDir` and sets the state's
// program folder and file names to it.
DataLocation SetFileNamesFor(AppState& s, const std::string& programDir, const EnvironmentLookup& env = {});

// A data file the user names in place of the usual one (on the command line).
enum class NamedDataFileKind {
  Existing,      // a readable data file
  Missing,       // not there yet, in a folder where it can be made
  CannotCreate,  // not there, and its folder is missing or may not be written
  Folder,        // a folder
  NotRegular,    // a device, a FIFO, a socket
  Unreadable,    // a file that cannot be read
  TooLarge,      // larger than a data file is ever read
  NotDataFile,   // text without a single [section] line, or binary bytes
};

struct NamedDataFile {
  NamedDataFileKind Kind = NamedDataFileKind::Missing;
  // The file's absolute name, every link resolved (so two names of one file
  // are one name); empty when the folder cannot be found.
  std::string Path;
  int Errno = 0;  // the reason for CannotCreate and Unreadable
};

// Looks at `path` (relative names count from the working folder). Reads
// nothing but the file itself and never creates anything.
NamedDataFile CheckNamedDataFile(const std::string& path);

// The copy of a data file, in its folder: "tona_cop.dat" for "tonalix.dat",
// else the name with "_cop" before its extension ("jazz.dat" ->
// "jazz_cop.dat"), so that two data files in one folder keep a copy each.
std::string CopyFileNameFor(const std::string& dataFile);

// The usual data file of `programDir` (SetFileNamesFor) when `dataFile` is
// empty, else the one the user named (SetFileNamesForDataFile).
DataLocation SetDataFileNames(AppState& s, const std::string& programDir, const std::string& dataFile);

// Sets the state's file names for the data file `dataFile` (an absolute name,
// as CheckNamedDataFile gives it): the data file and its copy are there; the
// program folder is that of a program in `programDir`. The location it
// returns seeds nothing (the file is the user's).
DataLocation SetFileNamesForDataFile(AppState& s, const std::string& programDir, const std::string& dataFile,
                                     const EnvironmentLookup& env = {});

}  // namespace tonalix
