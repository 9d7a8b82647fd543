#include "model/AppState.h"

namespace tonalix {

void SetFileNames(AppState& s, const std::string& programDir) {
  s.ProgramDir = programDir;
  if (s.ProgramDir.empty() || s.ProgramDir.back() != '/') s.ProgramDir += '/';
  s.DataFileName = s.ProgramDir + "tonalix.dat";
  s.CopyFileName = s.ProgramDir + "tona_cop.dat";
  s.TempFileName = s.ProgramDir + "tonalix.tmp";
}

}  // namespace tonalix
