#include "core/app_handle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

// Sets one environment variable for a scope and restores it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The Downloads folder read from user-dirs.dirs. An entry that names the
// home folder, or a folder holding it, would let the Downloads scope reach
// ~/.config; ~/Downloads takes its place and exists afterwards. Without an
// entry ~/Downloads is used as it is: nothing is made at start.
TEST(AppHandleFromEnvironment, DownloadsFolderIsNeverHomeOrAboveIt) {
  const ScratchDir scratch;
  const fs::path home = scratch / "home";
  const fs::path config = home / ".config";
  struct Case {
    const char* name;
    std::optional<std::string> entry;  // none: no user-dirs.dirs at all
    fs::path downloads;
    bool made;  // whether ~/Downloads exists after start
  };
  const Case cases[] = {
      {"home_with_slash", R"("$HOME/")", home / "Downloads", true},
      {"home_bare", R"("$HOME")", home / "Downloads", true},
      {"home_absolute", "\"" + home.string() + "\"", home / "Downloads", true},
      {"home_through_dot_dot", R"("$HOME/Music/..")", home / "Downloads", true},
      {"above_home", "\"" + scratch.path().string() + "\"", home / "Downloads", true},
      {"root", R"("/")", home / "Downloads", true},
      {"no_entry", std::nullopt, home / "Downloads", false},
      {"own_folder_below_home", R"("$HOME/Téléchargements")", home / "Téléchargements", false},
      {"own_folder_elsewhere", "\"" + (scratch / "shared").string() + "\"", scratch / "shared",
       false},
  };
  const ScopedEnv home_env("HOME", home.string());
  const ScopedEnv config_env("XDG_CONFIG_HOME", config.string());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home);
    fs::create_directories(config);
    if (c.entry)
      std::ofstream(config / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=" << *c.entry << "\n";
    const auto app = AppHandle::from_environment(nullptr);
    ASSERT_TRUE(app.downloads_dir().ok());
    EXPECT_EQ(app.downloads_dir().value(), c.downloads);
    if (c.downloads == home / "Downloads") {
      EXPECT_EQ(fs::exists(c.downloads), c.made);
      EXPECT_EQ(fs::is_directory(c.downloads), c.made);
    }
  }
}

}  // namespace
}  // namespace qm
