// The data folder as the client leaves it: owner-only, whether the client
// made it or found it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, IsOwnerOnlyWhetherTheClientMadeItOrFoundIt) {
  struct Case {
    const char* name;
    int existingMode;  // -1: the folder and its parent are made by the client
  } cases[] = {{"made", -1}, {"found readable by all", 0755}, {"found writable by all", 0777}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir temp;
    ASSERT_FALSE(temp.Path().empty());
    const fs::path dir = c.existingMode < 0 ? temp.Path() / "new" / "data" : temp.Path() / "data";
    if (c.existingMode >= 0) {
      fs::create_directory(dir);
      ASSERT_EQ(::chmod(dir.c_str(), static_cast<mode_t>(c.existingMode)), 0);
    }
    const std::string command = test::ShellQuote(ZARN_CLIENT) + " --server-url http://127.0.0.1:9/ --seconds 0.1 --quiet --data-dir " +
                                test::ShellQuote(dir.string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(fs::status(dir).permissions(), fs::perms::owner_all);
    if (c.existingMode < 0) {
      EXPECT_EQ(fs::status(dir.parent_path()).permissions(), fs::perms::owner_all);
    }
  }
}

}  // namespace
