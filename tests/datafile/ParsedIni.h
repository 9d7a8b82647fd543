#pragma once
// An accessor holding `text` as if it had been read from a file; nothing
// touches the disk.

#include <string>

#include "datafile/IniFile.h"

namespace tonalix {

inline TIniFileExt parsed(const std::string& text) {
  TIniFileExt ini("unused", false);
  ini.LoadText(text);
  return ini;
}

}  // namespace tonalix
