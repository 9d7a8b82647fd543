#pragma once
// Reading the instrument list of a language from the program folder: only a
// regular file of at most MaxInstrumentFileSize bytes, opened without waiting
// (a FIFO or a device is never read), nothing thrown.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tonalix {

// The lines of the instrument list file `path` (see InstrumentLines);
// nothing when the file is missing, cannot be read, is no regular file (a
// folder, a FIFO, a device), is larger than MaxInstrumentFileSize or holds no
// line.
std::optional<std::vector<std::string>> ReadInstrumentFile(const std::string& path);

// The instrument list of a language from the program folder: its file, or
// the built-in English list when the file is missing or unreadable.
std::vector<std::string> InstrumentList(const std::string& programDir, std::uint8_t language);

}  // namespace tonalix
