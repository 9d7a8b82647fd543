/*
 * Turns an instrument list file into lines, falling back to the built-in list when there is no
 * usable text or no lines come back.
 */
#include "datafile/InstrumentFile.h"

#include "datafile/PosixFile.h"
#include "model/Options.h"

namespace tonalix {

std::optional<std::vector<std::string>> ReadInstrumentFile(const std::string& path) {
  const std::optional<std::string> text = ReadRegularFile(path, MaxInstrumentFileSize);
  if (!text) return std::nullopt;
  return InstrumentLines(*text);
}

std::vector<std::string> InstrumentList(const std::string& programDir, std::uint8_t language) {
  // The names are joined without a separator, so `programDir` must end in a slash unless
  // InstrumentFileName supplies one.
  if (auto lines = ReadInstrumentFile(programDir + InstrumentFileName(language))) return *lines;
  return BuiltInInstruments();
}

}  // namespace tonalix
