#include "datafile/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

std::string cutValue(std::string_view v) {
  return std::string(v.substr(0, std::min(v.size(), MaxIniValueLength)));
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

// The folder of `path` ("." when it names none), for flushing renames.
std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

void SyncFolderOf(const std::string& path) {
  int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  (void)::close(fd);
}

std::string CannotWriteMessage(const std::string& fileName) {
  return "Kann nicht nach " + fileName + " schreiben";
}

std::string NewFileName(const std::string& path) { return path + ".new"; }

int WriteAndCloseFile(int fd, const std::string& path, std::string_view data, bool sync) {
  int err = 0;
  const char* p = data.data();
  std::size_t left = data.size();
  while (err == 0 && left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno != EINTR) err = errno;
    } else if (n == 0) {
      err = EIO;  // nothing taken and no reason given: give up rather than spin
    } else {
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  if (err == 0 && sync && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) (void)::unlink(path.c_str());
  return err;
}

std::optional<std::string> WriteFileDurably(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0 || WriteAndCloseFile(fd, path, text, /*sync=*/true) != 0) return CannotWriteMessage(path);
  return std::nullopt;
}

TIniFileExt::TIniFileExt(std::string fileName) : TIniFileExt(std::move(fileName), true) {}

TIniFileExt::TIniFileExt(std::string fileName, bool readFile) : fileName_(std::move(fileName)) {
  if (!readFile) return;
  // A folder or an unreadable file reads as empty. A data file is some tens
  // of kilobytes; reading stops at MaxIniFileSize, so a device or a runaway
  // file cannot exhaust the memory.
  int fd = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  std::string text;
  char buf[65536];
  while (text.size() < MaxIniFileSize) {
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, MaxIniFileSize - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      text.clear();
      break;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  (void)::close(fd);
  LoadText(text);
}

void TIniFileExt::Clear() {
  sections_.clear();
  sectionIndex_.clear();
}

TIniFileExt::Section& TIniFileExt::sectionFor(std::string_view trimmedName) {
  std::string key = fold(trimmedName);
  auto it = sectionIndex_.find(key);
  if (it != sectionIndex_.end()) return sections_[it->second];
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
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t end = all.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = all.size();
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
    std::string folded = fold(key);
    if (s.index.count(folded) != 0) continue;  // the first value wins
    s.index.emplace(std::move(folded), s.entries.size());
    s.entries.push_back(Entry{std::string(key), cutValue(value)});
  }
}

const TIniFileExt::Section* TIniFileExt::findSection(std::string_view section) const {
  auto it = sectionIndex_.find(fold(section));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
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
  const std::string sectionName(trim(oneLine(section)));
  const std::string keyName(trim(oneLine(key)));
  if (sectionName.empty() || keyName.empty()) return;
  Section& s = sectionFor(sectionName);
  std::string v = cutValue(oneLine(value));
  std::string folded = fold(keyName);
  auto it = s.index.find(folded);
  if (it != s.index.end()) {
    s.entries[it->second].value = std::move(v);
    return;
  }
  s.index.emplace(std::move(folded), s.entries.size());
  s.entries.push_back(Entry{keyName, std::move(v)});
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
  if (WriteFileDurably(fresh, Text())) return CannotWriteMessage(path);
  if (::rename(fresh.c_str(), path.c_str()) != 0) {
    (void)::unlink(fresh.c_str());
    return CannotWriteMessage(path);
  }
  SyncFolderOf(path);
  return std::nullopt;
}

}  // namespace tonalix
