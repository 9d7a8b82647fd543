/*
 * Lays the lit keys out as a tracker pattern in memory and hands the bytes to ReplaceFile. The
 * buffer grows by one zeroed row per note, and a last resize pads it, so the size is the same for
 * any input.
 */
#include "midiout/PatternWriter.h"

#include "datafile/FileReplace.h"

namespace tonalix {

std::vector<std::uint8_t> BuildPatternFile(const std::vector<NoteGroup>& groups,
                                           bool restartChannelPerGroup) {
  constexpr std::size_t CellBytes = 5;
  constexpr std::size_t RowBytes = CellBytes * PatternChannels;

  // Header (version 1, 64 rows), then row after row; rows without a note and
  // the rest after the last note are empty cells (zero bytes).
  std::vector<std::uint8_t> out{0x01, 0x00, 0x40, 0x00};
  out.reserve(PatternFileSize);

  int row = 0;
  for (const NoteGroup& g : groups) {
    // Row and channel advance together, so the remainder continues where the previous group ended:
    // after five notes the next group starts at channel 5, or at 0 with a restart.
    int channel = restartChannelPerGroup ? 0 : row % PatternChannels;
    for (int k = 1; k <= KeyboardKeys && row < PatternRows; ++k) {
      if (!isLit(g.Keys, k)) continue;
      const std::size_t rowStart = out.size();
      out.resize(rowStart + RowBytes, 0);
      // Taken after the resize, which may move the buffer.
      std::uint8_t* cell = out.data() + rowStart + CellBytes * static_cast<std::size_t>(channel);
      cell[0] = static_cast<std::uint8_t>(k + 48);  // key 1 = C-4
      cell[1] = 1;                                   // instrument
      ++row;
      channel = (channel + 1) % PatternChannels;
    }
  }
  out.resize(PatternFileSize, 0);
  return out;
}

std::optional<std::string> WritePatternFile(const std::string& path,
                                            const std::vector<NoteGroup>& groups,
                                            bool restartChannelPerGroup, int language) {
  return ReplaceFile(path, BuildPatternFile(groups, restartChannelPerGroup), true, language);
}

}  // namespace tonalix
