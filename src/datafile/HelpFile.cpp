/*
 * Loads help text in two gates: the bounded read must succeed, then a plain scan for table tags
 * must stay within the nesting limit. Either failure ends in one localized message, with a flag
 * set apart for a file that isn't there.
 */
#include "datafile/HelpFile.h"

#include "datafile/PosixFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include "model/AppState.h"

namespace tonalix {

namespace {

// The character after the tag must not be a letter or digit, so "tablet" is not taken for "table".
// `tag` must be in lower case, since only the text is folded.
bool TagAt(const std::string& s, std::size_t i, const char* tag) {
  for (std::size_t k = 0; tag[k] != '\0'; ++k)
    if (i + k >= s.size() || std::tolower(static_cast<unsigned char>(s[i + k])) != tag[k]) return false;
  const std::size_t end = i + std::strlen(tag);
  return end >= s.size() || !std::isalnum(static_cast<unsigned char>(s[end]));
}

}  // namespace

// Siblings don't add up: two tables side by side give 1, one inside the other gives 2. A closing
// tag without an opener is ignored, so depth never goes below 0.
int TableNesting(const std::string& html) {
  int depth = 0, deepest = 0;
  for (std::size_t i = html.find('<'); i != std::string::npos; i = html.find('<', i + 1)) {
    if (TagAt(html, i, "<table")) deepest = std::max(deepest, ++depth);
    else if (TagAt(html, i, "</table") && depth > 0) --depth;
  }
  return deepest;
}

HelpFileRead ReadHelpFile(const std::string& path, int language) {
  HelpFileRead result;
  FileRead read = ReadFileWithin(path, MaxHelpFileSize);
  if (read.Text && TableNesting(*read.Text) <= MaxHelpTableNesting) {
    result.Text = std::move(read.Text);
    return result;
  }
  // Error is filled even when Missing is set; the caller decides whether to show it.
  result.Missing = !read.Text && read.Reason == ENOENT;
  const std::string reason =
      read.Text ? (language == LanguageEnglish ? "its tables are nested more than " : "seine Tabellen sind mehr als ") +
                      std::to_string(MaxHelpTableNesting) +
                      (language == LanguageEnglish ? " deep" : " tief geschachtelt")
                : ReasonText(read.Reason, language, MaxHelpFileSize);
  result.Error = language == LanguageEnglish
                     ? "The help file " + path + " cannot be shown: " + reason + "."
                     : "Die Hilfedatei " + path + " kann nicht angezeigt werden: " + reason + ".";
  return result;
}

}  // namespace tonalix
