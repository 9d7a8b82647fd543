#include "datafile/IniFile.h"

#include "model/AppState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace tonalix {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The form under which a section or key name is looked up: trimmed, ASCII
// letters in lower case, every other byte unchanged.
std::string fold(std::string_view name) {
  std::string_view t = trim(name);
  std::string out(t);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A value as it is kept: at most 255 bytes, without the blanks a cut may
// leave at its end (the next read would drop them).
std::string cutValue(std::string_view v) {
  if (v.size() <= MaxIniValueLength) return std::string(v);
  v = v.substr(0, MaxIniValueLength);
  while (!v.empty() && isBlank(v.back())) v.remove_suffix(1);
  return std::string(v);
}

// True when `a` and `b` are the same name under the matching rule (both
// already trimmed).
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool hasLineBreak(std::string_view v) {
  return v.find('\r') != std::string_view::npos || v.find('\n') != std::string_view::npos;
}

// CR and LF would end the line in the file; they are written as blanks.
std::string oneLine(std::string_view v) {
  std::string out(v);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int32_t> parseInteger(std::string_view t) {
  t = trim(t);
  if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    std::string_view h = t.substr(2);
    if (h.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : h) {
      int d = hexDigit(c);
      if (d < 0) return std::nullopt;
      v = v * 16 + static_cast<std::uint64_t>(d);
      if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  }
  bool negative = false;
  if (!t.empty() && t[0] == '-') {
    negative = true;
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                      : std::numeric_limits<std::int32_t>::max();
  std::int64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -v : v);
}

}  // namespace

std::string NewFileName(const std::string& path) { return NameBeside(path, ".new"); }

TIniFileExt::TIniFileExt(std::string fileName) : TIniFileExt(std::move(fileName), true) {}

TIniFileExt::TIniFileExt(std::string fileName, bool readFile) : fileName_(std::move(fileName)) {
  if (!readFile) return;
  // Only a regular file is read: a folder, a FIFO, a device or an unreadable
  // file reads as empty, at once. A data file is some tens of kilobytes; one
  // larger than MaxIniFileSize is not read at all, so a runaway file cannot
  // exhaust the memory (and is never mistaken for a shorter one).
  if (std::optional<std::string> text = ReadRegularFile(fileName_, MaxIniFileSize)) LoadText(*text);
}

void TIniFileExt::Clear() {
  sections_.clear();
  sectionIndex_.clear();
  lastSection_ = 0;
}

TIniFileExt::Section& TIniFileExt::sectionFor(std::string_view trimmedName) {
  // Writes and reads come section by section: the last one is tried first.
  if (lastSection_ < sections_.size() && sameName(sections_[lastSection_].name, trimmedName))
    return sections_[lastSection_];
  std::string key = fold(trimmedName);
  auto it = sectionIndex_.find(key);
  if (it != sectionIndex_.end()) {
    lastSection_ = it->second;
    return sections_[it->second];
  }
  lastSection_ = sections_.size();
  sectionIndex_.emplace(std::move(key), sections_.size());
  sections_.push_back(Section{std::string(trimmedName), {}, {}});
  return sections_.back();
}

void TIniFileExt::LoadText(const std::string& text) {
  Clear();
  std::string_view all(text);
  if (all.substr(0, 3) == "\xEF\xBB\xBF") all.remove_prefix(3);
  // Index of the section the following entries belong to; none before the
  // first header and after a broken one.
  std::optional<std::size_t> current;
  // The next CR and the next LF at or after `pos` are each found with one
  // memchr and kept until the line end passes them, so every byte is scanned
  // at most twice.
  const char* const base = all.data();
  const std::size_t size = all.size();
  auto next = [base, size](char c, std::size_t from) {
    const void* p = from < size ? std::memchr(base + from, c, size - from) : nullptr;
    return p != nullptr ? static_cast<std::size_t>(static_cast<const char*>(p) - base) : size;
  };
  std::size_t nextCr = next('\r', 0);
  std::size_t nextLf = next('\n', 0);
  std::size_t pos = 0;
  while (pos < size) {
    if (nextCr < pos) nextCr = next('\r', pos);
    if (nextLf < pos) nextLf = next('\n', pos);
    const std::size_t end = std::min(nextCr, nextLf);
    std::string_view line = trim(all.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty()) continue;
    if (line[0] == '[') {
      std::size_t close = line.find(']', 1);
      if (close == std::string_view::npos) {
        current.reset();
        continue;
      }
      std::string_view name = trim(line.substr(1, close - 1));
      Section& s = sectionFor(name);
      current = static_cast<std::size_t>(&s - sections_.data());
      continue;
    }
    if (!current) continue;
    std::size_t eq = line.find('=', 1);
    if (eq == std::string_view::npos) continue;
    std::string_view key = trim(line.substr(0, eq));
    std::string_view value = trim(line.substr(eq + 1));
    Section& s = sections_[*current];
    // The first value wins.
    if (!s.index.try_emplace(fold(key), s.entries.size()).second) continue;
    s.entries.push_back(Entry{std::string(key), cutValue(value)});
  }
}

const TIniFileExt::Section* TIniFileExt::findSection(std::string_view section) const {
  const std::string_view name = trim(section);
  if (lastSection_ < sections_.size() && sameName(sections_[lastSection_].name, name))
    return &sections_[lastSection_];
  auto it = sectionIndex_.find(fold(name));
  if (it == sectionIndex_.end()) return nullptr;
  lastSection_ = it->second;
  return &sections_[it->second];
}

const TIniFileExt::Entry* TIniFileExt::findEntry(std::string_view section, std::string_view key) const {
  const Section* s = findSection(section);
  if (s == nullptr) return nullptr;
  auto it = s->index.find(fold(key));
  return it == s->index.end() ? nullptr : &s->entries[it->second];
}

std::string TIniFileExt::ReadString(const std::string& section, const std::string& key,
                                    const std::string& def) const {
  const Entry* e = findEntry(section, key);
  return e != nullptr ? e->value : def;
}

std::int32_t TIniFileExt::ReadInteger(const std::string& section, const std::string& key,
                                      std::int32_t def) const {
  const Entry* e = findEntry(section, key);
  if (e == nullptr) return def;
  return parseInteger(e->value).value_or(def);
}

bool TIniFileExt::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFileExt::KeyExists(const std::string& section, const std::string& key) const {
  return findEntry(section, key) != nullptr;
}

bool TIniFileExt::SectionExists(const std::string& section) const {
  return findSection(section) != nullptr;
}

void TIniFileExt::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
  // Names and values are copied only where a line break must become a blank.
  std::string sectionCopy;
  std::string keyCopy;
  std::string_view sectionName = section;
  std::string_view keyName = key;
  if (hasLineBreak(sectionName)) sectionName = sectionCopy = oneLine(sectionName);
  if (hasLineBreak(keyName)) keyName = keyCopy = oneLine(keyName);
  sectionName = trim(sectionName);
  keyName = trim(keyName);
  if (sectionName.empty() || keyName.empty()) return;
  Section& s = sectionFor(sectionName);
  std::string v = hasLineBreak(value) ? cutValue(oneLine(value)) : cutValue(value);
  std::string folded = fold(keyName);
  auto it = s.index.find(folded);
  if (it != s.index.end()) {
    s.entries[it->second].value = std::move(v);
    return;
  }
  s.index.emplace(std::move(folded), s.entries.size());
  s.entries.push_back(Entry{std::string(keyName), std::move(v)});
}

void TIniFileExt::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFileExt::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::string TIniFileExt::Text() const {
  std::size_t size = 0;
  for (const Section& s : sections_) {
    size += s.name.size() + 6;
    for (const Entry& e : s.entries) size += e.key.size() + e.value.size() + 3;
  }
  std::string out;
  out.reserve(size);
  bool first = true;
  for (const Section& s : sections_) {
    if (!first) out += "\r\n";
    first = false;
    out += '[';
    out += s.name;
    out += "]\r\n";
    for (const Entry& e : s.entries) {
      out += e.key;
      out += '=';
      out += e.value;
      out += "\r\n";
    }
  }
  return out;
}

std::optional<std::string> TIniFileExt::SaveTo(const std::string& path) const {
  const std::string fresh = NewFileName(path);
  if (const int err = WriteFileDurably(fresh, Text())) return CannotWriteMessage(path, err, LanguageEnglish);
  if (Calls().rename(fresh.c_str(), path.c_str()) != 0) {
    const int err = errno != 0 ? errno : EIO;
    (void)Calls().unlink(fresh.c_str());
    return CannotWriteMessage(path, err, LanguageEnglish);
  }
  SyncFolderOf(path);
  return std::nullopt;
}

}  // namespace tonalix
