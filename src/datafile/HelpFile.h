#pragma once
// Reading a help file for the help viewer: only a regular file of at most
// MaxHelpFileSize bytes, opened without waiting (a FIFO or a device is never
// read), nothing thrown, and no HTML whose tables nest deeper than
// MaxHelpTableNesting (the text layout's time doubles with each level). What
// went wrong is told in a text for a message box.

#include <cstddef>
#include <optional>
#include <string>

namespace tonalix {

inline constexpr std::size_t MaxHelpFileSize = 4u << 20;
inline constexpr int MaxHelpTableNesting = 8;

struct HelpFileRead {
  std::optional<std::string> Text;  // the file's bytes
  std::string Error;                // else the text for the message box
  bool Missing = false;             // there is no such file (nothing to say)
};

// How deep `<table>` elements nest in `html` (tags matched without case).
int TableNesting(const std::string& html);

// Reads the help file `path` (the file system's bytes). The error text, in
// the language `language` (LanguageEnglish or LanguageGerman), is ASCII
// around the file name and the system's reason text (the locale's encoding).
HelpFileRead ReadHelpFile(const std::string& path, int language);

}  // namespace tonalix
