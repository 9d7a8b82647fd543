#pragma once
// Replacing a file safely: the bytes go to a temporary file beside the target,
// which is moved over the target only once it is complete. A failure leaves
// the target as it was and yields a text naming the file and the reason. A
// target that is a symbolic link is written through to the file it names; a
// target the user may not write is left alone with an error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tonalix {

// Writes `bytes` to `path`, replacing any file of that name. With `sync` the
// data reaches the disk before the rename (exports); without it (the
// short-lived playback file) the write is cheaper. Returns nullopt on success,
// else the error text.
std::optional<std::string> ReplaceFile(const std::string& path,
                                       const std::vector<std::uint8_t>& bytes,
                                       bool sync = true);

}  // namespace tonalix
