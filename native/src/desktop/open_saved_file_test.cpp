/*
 * Runs open_saved_file against real files in a scratch directory, with a launcher that records
 * URIs or fails, so no application starts. The fixture saves some files through the fs.write_file
 * service, which makes the app remember them, and plants others directly on disk, which it does
 * not. Saving has to come before the swaps in set-up, because the swapped names must first be
 * known as saved. The tests then cover refusal, the URI handed over, and failures passed on from
 * the folder or the launcher.
 */
#include "desktop/open_saved_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <asio/thread_pool.hpp>

#include "desktop/desktop_services.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

// The save dialog answers the path the test picks; nothing else is shown.
class PickingUi : public DesktopUi {
 public:
  // While this is empty the save dialog answers null, like a cancelled one, and no path is picked.
  std::optional<std::string> next_save;
  // Answers before returning, which service() below depends on.
  void save_dialog(const Json&, std::function<void(std::optional<std::string>)> done) override {
    done(next_save);
  }
  void open_dialog(const Json&, Respond done) override { done(OJson(nullptr)); }
  void message_dialog(const Json&, Respond done) override { done(OJson(nullptr)); }
  Result<void> open_uri(const std::string&) override { return {}; }
  std::string shell_version() const override { return "test"; }
};

class OpenSavedFileTest : public ::testing::Test {
 protected:
  // Each planted entry breaks one condition for opening, so that a refusal can be traced to a
  // single cause.
  void SetUp() override {
    fs::create_directories(downloads_);
    fs::create_directories(root_ / "outside");
    fs::create_directories(root_ / "Documents");
    // What the host saved for the page.
    save(downloads_ / "DSR_2025-12-14.xlsx", {'P', 'K'});
    // The space and the '#' must be escaped in a URI; unescaped, the '#' would start a fragment
    // and cut the name short.
    save(downloads_ / "Item Wise #1.pdf", {'%', 'P', 'D', 'F', '-'});
    save(downloads_ / "Staff_Attendance.csv", {'a', ',', 'b'});
    // Saved by the host like the reports, so only its type can get it refused.
    save(downloads_ / "qr_T1.jpg", {0xFF, 0xD8});
    save(downloads_ / "Monthly_Revenue_2025-12.pdf", {'%', 'P'});
    save(downloads_ / "Inventory_Usage.pdf", {'%', 'P'});
    // Documents is outside Downloads, so the write below is admitted only because the dialog picks
    // this same path first.
    ui_.next_save = (root_ / "Documents" / "id-proof.pdf").string();
    ASSERT_TRUE(service("dialog", "save", Json::object()).ok());
    save(root_ / "Documents" / "id-proof.pdf", {'%', 'P'});
    // What others put there: a browser's download, a file outside.
    std::ofstream(downloads_ / "setup.pdf") << "%PDF-";
    // Has a report's extension but bypasses the service, so the app has no record of it.
    std::ofstream(downloads_ / "installer.xlsx") << "PK";
    std::ofstream(root_ / "outside" / "secret.txt") << "x";
    fs::create_directories(downloads_ / "folder");
    fs::create_symlink(root_ / "outside" / "secret.txt", downloads_ / "link-out.txt");
    // The reverse of link-out.txt: the link is outside but the file it reaches is a saved report,
    // which may be opened.
    fs::create_symlink(downloads_ / "DSR_2025-12-14.xlsx", root_ / "outside" / "link-in.xlsx");
    // Saved files whose name now holds something else: a link to a file the
    // host did not write, and another file. Each is made beside the name and
    // renamed over it, so the new file never takes the old one's inode.
    fs::create_symlink(downloads_ / "setup.pdf", downloads_ / "swap.tmp");
    fs::rename(downloads_ / "swap.tmp", downloads_ / "Monthly_Revenue_2025-12.pdf");
    std::ofstream(downloads_ / "swap.tmp") << "%PDF-";
    fs::rename(downloads_ / "swap.tmp", downloads_ / "Inventory_Usage.pdf");
  }

  // Makes one service call and returns its answer. The callback refers to the local `answer`, so
  // this suits only operations that answer before call() returns.
  Result<OJson> service(const char* name, const char* op, Json args) {
    std::optional<Result<OJson>> answer;
    services_.call(ServiceCall{name, op, "main", std::move(args)}, true,
                   [&answer](Result<OJson> r) { answer.emplace(std::move(r)); });
    return answer.value_or(Error{"no answer"});
  }

  // Writes the file through the host's own file-write service, as the page does.
  void save(const fs::path& path, const std::vector<int>& bytes) {
    // The bytes travel as a JSON array of numbers, which the handler reads back as 8-bit values.
    const auto written = service("fs", "write_file", {{"path", path.string()}, {"data", bytes}});
    ASSERT_TRUE(written.ok()) << written.error();
    // A taken name in Downloads would be answered as "name (1).ext", so equality also proves that
    // the name was free.
    ASSERT_EQ(written.value(), OJson(path.string()));
  }

  // Records the URI and reports success, so a failure seen by a test comes from open_saved_file
  // itself.
  Result<void> open(const fs::path& path) {
    return open_saved_file(app_, path.string(), [this](const std::string& uri) -> Result<void> {
      launched_.push_back(uri);
      return {};
    });
  }

  // Members are initialised in this order: root_ needs scratch_, downloads_ needs root_, and
  // services_ is built from app_, ui_ and pool_. Keep the order when adding one.
  ScratchDir scratch_;
  fs::path root_ = scratch_.path();
  fs::path downloads_ = root_ / "Downloads";
  AppHandle app_{root_ / "data", downloads_, nullptr};
  PickingUi ui_;
  asio::thread_pool pool_{1};
  DesktopServices services_{app_, ui_, pool_, PermissionTable::resolved(), nullptr};
  std::vector<std::string> launched_;
};

TEST_F(OpenSavedFileTest, RefusesAnythingButAReportTheHostSavedIntoDownloads) {
  struct Case {
    const char* name;
    fs::path path;
  };
  const Case cases[] = {
      {"outside", root_ / "outside" / "secret.txt"},
      {"saved_outside_downloads", root_ / "Documents" / "id-proof.pdf"},
      {"dot_dot_escape", downloads_ / ".." / "outside" / "secret.txt"},
      {"symlink_escape", downloads_ / "link-out.txt"},
      {"folder", downloads_ / "folder"},
      {"downloads_itself", downloads_},
      {"missing", downloads_ / "gone.pdf"},
      {"empty", fs::path()},
      {"not_saved_by_the_host", downloads_ / "setup.pdf"},
      {"not_saved_by_the_host_report_type", downloads_ / "installer.xlsx"},
      {"saved_of_another_type", downloads_ / "qr_T1.jpg"},
      {"saved_then_replaced_by_a_link", downloads_ / "Monthly_Revenue_2025-12.pdf"},
      {"saved_then_replaced_by_another_file", downloads_ / "Inventory_Usage.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto opened = open(c.path);
    // Stops here on an unexpected success, because the next check reads the error.
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), "open_saved_file refused: " + c.path.string() +
                                  " is not a saved file in the Downloads folder");
  }
  // The list is shared by all the cases, so one check after the loop covers them.
  EXPECT_TRUE(launched_.empty()) << "nothing may be launched for a refused path";
}

TEST_F(OpenSavedFileTest, HandsAFileInsideToTheLauncherAsAFileUri) {
  ASSERT_TRUE(open(downloads_ / "DSR_2025-12-14.xlsx").ok());
  // A path that reaches the file through `..` or a link from outside is the same file.
  ASSERT_TRUE(open(downloads_ / "folder" / ".." / "Item Wise #1.pdf").ok());
  ASSERT_TRUE(open(root_ / "outside" / "link-in.xlsx").ok());
  ASSERT_TRUE(open(downloads_ / "Staff_Attendance.csv").ok());
  // Links are resolved in the expected base too, since the scratch directory may itself be reached
  // through one.
  const std::string base = "file://" + fs::canonical(downloads_).string();
  // Four opens give four URIs in call order; the report reached through link-in.xlsx appears under
  // its real name, not the link's.
  EXPECT_EQ(launched_, (std::vector<std::string>{
                           base + "/DSR_2025-12-14.xlsx", base + "/Item%20Wise%20%231.pdf",
                           base + "/DSR_2025-12-14.xlsx", base + "/Staff_Attendance.csv"}));
}

TEST_F(OpenSavedFileTest, PassesOnFailuresOfTheFolderAndTheLauncher) {
  // An empty Downloads path stands for a folder that could not be determined.
  const AppHandle unresolved(root_ / "data", fs::path(), nullptr);
  const auto no_folder = open_saved_file(unresolved, (downloads_ / "DSR_2025-12-14.xlsx").string(),
                                         [](const std::string&) -> Result<void> { return {}; });
  ASSERT_FALSE(no_folder.ok());
  EXPECT_EQ(no_folder.error(), "Could not determine the Downloads folder");

  // The same report opens in the test above, so the failure here can only come from the launcher.
  const auto failed = open_saved_file(
      app_, (downloads_ / "DSR_2025-12-14.xlsx").string(),
      [](const std::string&) -> Result<void> { return Error{"No application is registered"}; });
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "No application is registered");
}

}  // namespace
}  // namespace qm
