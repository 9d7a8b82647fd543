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
// data file yet, seeds it with the shipped default database of `programDir`.
// Returns an error text for the user, or an empty text.
std::string PrepareDataLocation(const DataLocation& location, const std::string& programDir);

// Chooses the location for a program in `programDir` and sets the state's
// program folder and file names to it.
DataLocation SetFileNamesFor(AppState& s, const std::string& programDir, const EnvironmentLookup& env = {});

}  // namespace tonalix
