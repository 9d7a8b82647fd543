#pragma once
// Replacing a file safely: the bytes go to a temporary file beside the target,
// which is moved over the target only once it is complete. A failure leaves
// the target as it was and yields a text naming the file and the reason.
//
// A target that is a symbolic link is replaced where the kernel's own
// resolution of the link leads (ResolveFile), so its protection of links in
// shared sticky folders applies; the link stays a link. A target the user
// may not write is left alone with an error, and so is anything that is not
// a regular file (a folder, a FIFO, a device, a socket): it is never replaced
// by a regular file. A replaced file keeps its permissions, and its owner
// where the user may keep it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/AppState.h"

namespace tonalix {

// Writes `bytes` to `path`, replacing any file of that name. With `sync` the
// data reaches the disk before the rename (exports); without it the write is
// cheaper. Returns nullopt on success, else the error text in `language`
// (LanguageEnglish or LanguageGerman): "The file "<path>" could not be
// written: <reason>." / "Die Datei "<path>" konnte nicht geschrieben
// werden: <reason>.", ASCII around the path's bytes.
std::optional<std::string> ReplaceFile(const std::string& path,
                                       const std::vector<std::uint8_t>& bytes,
                                       bool sync = true, int language = LanguageEnglish);

}  // namespace tonalix
