#pragma once
// The data-file accessor: an INI file of Windows-1252 bytes.
//
// Section and key names are matched case-insensitively with leading and
// trailing blanks ignored; blanks inside names are significant. Only ASCII
// letters fold; bytes from 0x80 up compare as they are. Values are kept as
// the bytes they are, cut at 255 and then stripped of any blanks the cut
// left at their end (so a value reads back as it was written). Sections and keys stand in the order in
// which they were first written; writing an existing key replaces its value
// where it stands.
//
// Reading a file (the rules of the platform's profile functions):
// - a line ends at CR, LF or CR LF; blank lines are skipped; a leading UTF-8
//   byte-order mark is skipped;
// - "[name]" starts a section (text after the first ']' is ignored); a
//   section that appears again continues the first one;
// - "key=value" is an entry; blanks around key and value are dropped. The
//   key ends at the first '=' after the first character, so a key may itself
//   begin with '=' (the two warning lines are written that way). A key must
//   not contain '=' elsewhere;
// - the first value of a key wins, later ones are ignored;
// - lines without '=' after their first character, a '[' line without ']'
//   and the entries below it (up to the next section), and entries before
//   the first section are ignored.
// Any byte sequence reads without failing; what cannot be understood is
// skipped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "datafile/PosixFile.h"

namespace tonalix {

inline constexpr std::size_t MaxIniValueLength = 255;
inline constexpr std::size_t MaxIniFileSize = 64u << 20;  // bytes read at most

class TIniFileExt {
 public:
  // Reads `fileName` when it exists; a missing or unreadable file, and one
  // larger than MaxIniFileSize, is empty.
  explicit TIniFileExt(std::string fileName);
  // With `readFile` false nothing is read: the accessor starts empty (used to
  // build a fresh file).
  TIniFileExt(std::string fileName, bool readFile);

  const std::string& FileName() const { return fileName_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // Decimal with optional minus, or "0x"/"0X" hex; empty or invalid -> def.
  // Decimal must fit 32 bits signed; hex up to 8 digits (0xFFFFFFFF = -1).
  std::int32_t ReadInteger(const std::string& section, const std::string& key,
                           std::int32_t def) const;
  // ReadInteger with default 1 or 0; true when the result is not 0.
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  bool KeyExists(const std::string& section, const std::string& key) const;
  bool SectionExists(const std::string& section) const;

  // Names are stored trimmed; an empty section or key name writes nothing.
  // CR and LF in names and values become blanks so no text can break the
  // line structure of the file.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // Drops everything held in memory (the file on disk is untouched).
  void Clear();
  // The whole file text as it would be written (CR LF line ends).
  std::string Text() const;
  // Writes the file text to `path`: to a new file beside it first, flushed to
  // disk, then moved over `path`, so a failed write leaves `path` as it was.
  // Returns "Kann nicht nach <path> schreiben: <reason>", or nullopt on
  // success.
  std::optional<std::string> SaveTo(const std::string& path) const;

  // Replaces everything held in memory by the parsed `text`.
  void LoadText(const std::string& text);

 private:
  struct Entry { std::string key; std::string value; };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> index;  // folded key -> entry
  };
  const Section* findSection(std::string_view section) const;
  const Entry* findEntry(std::string_view section, std::string_view key) const;
  Section& sectionFor(std::string_view trimmedName);

  std::string fileName_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;  // folded name -> section
  mutable std::size_t lastSection_ = 0;  // the section last looked up (a cache)
};

// The name of the new file written beside `path` before it replaces it:
// "<name>.new", shortened where the folder's name limit demands.
std::string NewFileName(const std::string& path);

}  // namespace tonalix
