// The help viewer's reader: any kind of file where the help file should be
// gives its bytes or a message at once, never a hang, a crash or a huge read.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <string>

#include "../common/FileKinds.h"
#include "../common/ScratchDir.h"
#include "datafile/HelpFile.h"
#include "model/AppState.h"

namespace tonalix {
namespace {

TEST(ReadHelpFile, EveryKindOfFileGivesItsTextOrAMessage) {
  const std::string good = "<html><body><a name=\"ID_Inhalt\">Inhalt</a></body></html>";
  const std::map<std::string, std::string> reasons{
      {"missing", std::strerror(ENOENT)},
      {"folder", std::strerror(EISDIR)},
      {"FIFO", "Not a regular file"},
      {"link to /dev/zero", "Not a regular file"},
      {"over the limit", "Larger than 4 MiB"},
  };
  for (const test::FileKind& kind : test::FileKinds(good, MaxHelpFileSize)) {
    SCOPED_TRACE(kind.what);
    ScratchDir dir;
    const std::string path = dir.File("tonalix_e.htm");
    ASSERT_TRUE(kind.make(path));
    const auto t0 = std::chrono::steady_clock::now();
    const HelpFileRead read = ReadHelpFile(path, LanguageEnglish);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
    EXPECT_EQ(read.Text.has_value(), kind.readable);
    if (kind.readable) {
      EXPECT_EQ(*read.Text, std::string(kind.what) == "good" ? good : "");
      EXPECT_EQ(read.Error, "");
    } else {
      EXPECT_EQ(read.Error, "The help file " + path + " cannot be shown: " + reasons.at(kind.what) + ".");
      EXPECT_EQ(ReadHelpFile(path, LanguageGerman).Error.rfind("Die Hilfedatei " + path + " kann nicht angezeigt werden: ", 0),
                0u);
    }
  }
}

}  // namespace
}  // namespace tonalix
