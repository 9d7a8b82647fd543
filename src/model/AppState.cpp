/*
 * Fills the state's program directory and its two file paths, adding a slash to a directory only
 * where the last character is not one; an empty directory becomes "/".
 */
#include "model/AppState.h"

namespace tonalix {

namespace {
std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}
}  // namespace

void SetFileNames(AppState& s, const std::string& programDir) {
  SetFileNames(s, programDir, programDir);
}

void SetFileNames(AppState& s, const std::string& programDir, const std::string& dataDir) {
  s.ProgramDir = WithSlash(programDir);
  const std::string data = WithSlash(dataDir);
  s.DataFileName = data + "tonalix.dat";
  s.CopyFileName = data + "tona_cop.dat";
}

}  // namespace tonalix
