#pragma once
// The kinds of file a program folder may hold where a readable text file is
// expected, for the readers' tests: each made at a path by `make`.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tonalix::test {

struct FileKind {
  const char* what;
  std::function<bool(const std::string& path)> make;
  bool readable;  // the reader returns its bytes
};

// `good` is the text of a good file; `limit` the reader's size limit.
inline std::vector<FileKind> FileKinds(const std::string& good, std::size_t limit) {
  return {
      {"missing", [](const std::string&) { return true; }, false},
      {"folder", [](const std::string& p) { return std::filesystem::create_directory(p); }, false},
      {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, false},
      {"link to /dev/zero", [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }, false},
      {"empty", [](const std::string& p) { return static_cast<bool>(std::ofstream(p)); }, true},
      {"over the limit",
       [limit](const std::string& p) {
         std::ofstream(p, std::ios::binary) << "01 Piano\r\n";
         return ::truncate(p.c_str(), static_cast<off_t>(limit) + 1) == 0;
       },
       false},
      {"good", [good](const std::string& p) { return static_cast<bool>(std::ofstream(p, std::ios::binary) << good); },
       true},
  };
}

}  // namespace tonalix::test
