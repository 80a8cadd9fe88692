#include "desktop/open_saved_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

class OpenSavedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(downloads_);
    fs::create_directories(root_ / "outside");
    std::ofstream(downloads_ / "DSR_2025-12-14.xlsx") << "PK";
    std::ofstream(downloads_ / "Item Wise #1.pdf") << "%PDF-";
    std::ofstream(root_ / "outside" / "secret.txt") << "x";
    fs::create_directories(downloads_ / "folder");
    fs::create_symlink(root_ / "outside" / "secret.txt", downloads_ / "link-out.txt");
    fs::create_symlink(downloads_ / "DSR_2025-12-14.xlsx", root_ / "outside" / "link-in.xlsx");
  }

  Result<void> open(const fs::path& path) {
    const AppHandle app(root_ / "data", downloads_, nullptr);
    return open_saved_file(app, path.string(), [this](const std::string& uri) -> Result<void> {
      launched_.push_back(uri);
      return {};
    });
  }

  ScratchDir scratch_;
  fs::path root_ = scratch_.path();
  fs::path downloads_ = root_ / "Downloads";
  std::vector<std::string> launched_;
};

TEST_F(OpenSavedFileTest, RefusesAnythingButARegularFileInsideDownloads) {
  struct Case {
    const char* name;
    fs::path path;
  };
  const Case cases[] = {
      {"outside", root_ / "outside" / "secret.txt"},
      {"dot_dot_escape", downloads_ / ".." / "outside" / "secret.txt"},
      {"symlink_escape", downloads_ / "link-out.txt"},
      {"folder", downloads_ / "folder"},
      {"downloads_itself", downloads_},
      {"missing", downloads_ / "gone.pdf"},
      {"empty", fs::path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto opened = open(c.path);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), "open_saved_file refused: " + c.path.string() +
                                  " is not a saved file in the Downloads folder");
  }
  EXPECT_TRUE(launched_.empty()) << "nothing may be launched for a refused path";
}

TEST_F(OpenSavedFileTest, HandsAFileInsideToTheLauncherAsAFileUri) {
  ASSERT_TRUE(open(downloads_ / "DSR_2025-12-14.xlsx").ok());
  // A path that reaches the file through `..` or a link from outside is the same file.
  ASSERT_TRUE(open(downloads_ / "folder" / ".." / "Item Wise #1.pdf").ok());
  ASSERT_TRUE(open(root_ / "outside" / "link-in.xlsx").ok());
  const std::string base = "file://" + fs::canonical(downloads_).string();
  EXPECT_EQ(launched_, (std::vector<std::string>{base + "/DSR_2025-12-14.xlsx",
                                                 base + "/Item%20Wise%20%231.pdf",
                                                 base + "/DSR_2025-12-14.xlsx"}));
}

TEST_F(OpenSavedFileTest, PassesOnFailuresOfTheFolderAndTheLauncher) {
  const AppHandle unresolved(root_ / "data", fs::path(), nullptr);
  const auto no_folder = open_saved_file(unresolved, (downloads_ / "DSR_2025-12-14.xlsx").string(),
                                         [](const std::string&) -> Result<void> { return {}; });
  ASSERT_FALSE(no_folder.ok());
  EXPECT_EQ(no_folder.error(), "Could not determine the Downloads folder");

  const AppHandle app(root_ / "data", downloads_, nullptr);
  const auto failed = open_saved_file(app, (downloads_ / "DSR_2025-12-14.xlsx").string(),
                                      [](const std::string&) -> Result<void> {
                                        return Error{"No application is registered"};
                                      });
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "No application is registered");
}

}  // namespace
}  // namespace qm
