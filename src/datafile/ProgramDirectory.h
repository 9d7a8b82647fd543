#pragma once
// The program's own folder, where its data files lie.

#include <string>

namespace tonalix {

// The folder of the running executable, with a trailing '/', as the bytes the
// file system holds (any encoding, not necessarily UTF-8): the real path of
// /proc/self/exe, links resolved. Empty when it cannot be found out.
std::string ProgramDirectoryFromExecutable();

}  // namespace tonalix
