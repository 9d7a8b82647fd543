#pragma once
// Reading a help file for the help viewer: only a regular file of at most
// MaxHelpFileSize bytes, opened without waiting (a FIFO or a device is never
// read), nothing thrown. What went wrong is told in a text for a message box.

#include <cstddef>
#include <optional>
#include <string>

namespace tonalix {

inline constexpr std::size_t MaxHelpFileSize = 4u << 20;

struct HelpFileRead {
  std::optional<std::string> Text;  // the file's bytes
  std::string Error;                // else the text for the message box
};

// Reads the help file `path` (the file system's bytes). The error text, in
// the language `language` (LanguageEnglish or LanguageGerman), is ASCII
// around the file name and the system's reason text (the locale's encoding).
HelpFileRead ReadHelpFile(const std::string& path, int language);

}  // namespace tonalix
