#pragma once
// Fasttracker 2 pattern (.xp): 64 rows of 32 channels, 5 bytes a cell, always
// 10244 bytes. Each lit key is one note on a row of its own, one channel to
// the right of the previous note; key 1 is C-4 and every note uses instrument 1.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "midiout/NoteGroup.h"
#include "model/AppState.h"

namespace tonalix {

inline constexpr int PatternRows = 64;
inline constexpr int PatternChannels = 32;
inline constexpr std::size_t PatternFileSize = 4 + 5 * PatternRows * PatternChannels;

// The complete file. The groups' modes play no part. With
// `restartChannelPerGroup` the channel starts at 0 with the first note of
// every group, otherwise it runs on with the row. Notes beyond row 64 are
// dropped.
std::vector<std::uint8_t> BuildPatternFile(const std::vector<NoteGroup>& groups,
                                           bool restartChannelPerGroup);

// Writes the file to `path`, replacing any existing one only when the new file
// is complete. Returns nullopt on success, else the error text in
// `language` (LanguageEnglish or LanguageGerman).
std::optional<std::string> WritePatternFile(const std::string& path,
                                            const std::vector<NoteGroup>& groups,
                                            bool restartChannelPerGroup, int language = LanguageEnglish);

}  // namespace tonalix
