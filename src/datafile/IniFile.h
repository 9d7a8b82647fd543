#pragma once
// The data-file accessor: an INI file of Windows-1252 bytes.
//
// Section and key names are matched case-insensitively with leading and
// trailing blanks ignored; blanks inside names are significant. Values are
// kept as the bytes they are and cut at 255. Sections and keys stand in the
// order in which they were first written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tonalix {

class TIniFileExt {
 public:
  // Reads `fileName` when it exists; a missing or unreadable file is empty.
  explicit TIniFileExt(std::string fileName);

  const std::string& FileName() const { return fileName_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // Decimal with optional minus, or "0x"/"0X" hex; empty or invalid -> def.
  std::int32_t ReadInteger(const std::string& section, const std::string& key,
                           std::int32_t def) const;
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  bool KeyExists(const std::string& section, const std::string& key) const;
  bool SectionExists(const std::string& section) const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // Drops everything held in memory (the file on disk is untouched).
  void Clear();
  // The whole file text as it would be written.
  std::string Text() const;
  // Writes the file text to `path`; returns an error text, or nullopt on success.
  std::optional<std::string> SaveTo(const std::string& path) const;

 private:
  struct Entry { std::string key; std::string value; };
  struct Section { std::string name; std::vector<Entry> entries; };
  std::string fileName_;
  std::vector<Section> sections_;
  // internal helpers are the implementer's
 public:
  // (parsing helper exposed for tests of the matching rules)
  void LoadText(const std::string& text);
};

}  // namespace tonalix
