// Prints the program folder as the program finds it, byte for byte; run by
// the program folder test from folders with unusual names.
#include <cstdio>

#include "datafile/ProgramDirectory.h"

int main() {
  const std::string dir = tonalix::ProgramDirectoryFromExecutable();
  std::fwrite(dir.data(), 1, dir.size(), stdout);
  return dir.empty() ? 1 : 0;
}
