/*
 * Drives the desktop services end to end against a scratch folder, with a fake window system and a
 * fake HTTP performer. Each test sends calls through one helper, which waits for the answer, and
 * then looks at the files on disk, the addresses opened or the URLs fetched. One services object
 * lives for a whole test, so a path picked in the save dialog by one call affects the write that
 * follows. Refusals are checked by their exact text and by the absence of any effect.
 */
#include "desktop/desktop_services.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <iterator>

#include <gtest/gtest.h>

#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

// Answers each dialog before returning, on the calling thread, so the tests need no window or
// event loop. An empty `next_save` plays a cancelled save dialog.
class FakeUi : public DesktopUi {
 public:
  std::optional<std::string> next_save;
  std::vector<std::string> opened;
  void save_dialog(const Json&, std::function<void(std::optional<std::string>)> done) override {
    done(next_save);
  }
  void open_dialog(const Json&, Respond done) override { done(OJson(nullptr)); }
  void message_dialog(const Json&, Respond done) override { done(OJson(nullptr)); }
  Result<void> open_uri(const std::string& uri) override {
    opened.push_back(uri);
    return {};
  }
  std::string shell_version() const override { return "test"; }
};

class DesktopServicesTest : public testing::Test {
 protected:
  DesktopServicesTest()
      : app_(root_ / "data", root_ / "Downloads", nullptr),
        table_(ServerSettings{"http://localhost:8000", "https://api.example.test", "", ""}),
        services_(app_, ui_, pool_, table_, [this](const Json& request) -> Result<OJson> {
          // Runs on the pool thread, but the URL is recorded before the answer is given, and the
          // test reads the list only after waiting for that answer, so no lock is needed.
          fetched_.push_back(request.at("url").get<std::string>());
          return OJson{{"status", 200}};
        }) {
    fs::create_directories(root_ / "Downloads");
  }
  // Members are destroyed in reverse order, `services_` first. Joining here lets tasks still on
  // the pool finish while everything they may use is alive.
  ~DesktopServicesTest() override { pool_.join(); }

  Result<OJson> call(const char* service, const char* op, Json args) {
    // The promise is shared because `std::function` needs a copyable callable and a promise can
    // only be moved. It also stays valid if an answer arrives after the wait below has given up. A
    // second answer to the same call would throw from `set_value`.
    auto answer = std::make_shared<std::promise<Result<OJson>>>();
    auto future = answer->get_future();
    // Calls go out as the program's own page in the window `main`, so refusals seen in these tests
    // do not come from a foreign page.
    services_.call(ServiceCall{service, op, "main", std::move(args)}, true,
                   [answer](Result<OJson> r) { answer->set_value(std::move(r)); });
    // A handler that never answers fails the test after ten seconds instead of hanging it.
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      return Error{"no answer"};
    }
    return future.get();
  }

  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Declaration order is construction order: `root_` needs `scratch_`, `app_` needs `root_`, and
  // `services_` keeps references to the members above it, so it stays last.
  const ScratchDir scratch_;
  const fs::path root_ = scratch_.path();
  FakeUi ui_;
  asio::thread_pool pool_{1};
  AppHandle app_;
  PermissionTable table_;
  std::vector<std::string> fetched_;
  DesktopServices services_;
};

TEST_F(DesktopServicesTest, WritesIntoDownloadsAndRefusesElsewhere) {
  auto dir = call("path", "resolve_directory", {{"directory", "Download"}});
  ASSERT_TRUE(dir.ok()) << dir.error();
  auto path = call("path", "join", {{"paths", {dir.value().get<std::string>(), "qr_T1.jpg"}}});
  ASSERT_TRUE(path.ok());
  EXPECT_EQ(path.value(), (root_ / "Downloads" / "qr_T1.jpg").string());
  // File contents travel as an array of byte values. 0, 255 and 10 cover a zero byte, a byte that
  // is not valid UTF-8 and a newline, which must all reach the disk unchanged.
  auto written = call("fs", "write_file", {{"path", path.value()}, {"data", {0, 255, 10}}});
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(read(root_ / "Downloads" / "qr_T1.jpg"), std::string("\x00\xff\n", 3));

  const auto outside = (root_ / "data" / "x.bin").string();
  auto refused = call("fs", "write_file", {{"path", outside}, {"data", {1}}});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "forbidden path: " + outside);
  // The refusal must come before the file is created, not after an empty one is left behind.
  EXPECT_FALSE(fs::exists(outside));
}

// A second save of one name never replaces the first: each write takes the
// next free name, as a browser's download does, and answers the path it
// wrote. A file someone else left there, or a link under the name, counts
// as taken too.
TEST_F(DesktopServicesTest, SavesIntoDownloadsNeverReplaceAFile) {
  const fs::path downloads = root_ / "Downloads";
  std::ofstream(downloads / "notes") << "theirs";
  // The link's target does not exist, so a check that follows links would take the name as free,
  // and writing through it would create `elsewhere.pdf`.
  fs::create_symlink(downloads / "elsewhere.pdf", downloads / "linked.pdf");
  struct Case {
    const char* asked;
    const char* written;
  };
  // The cases run in order and build on each other: the third request for the same name finds both
  // the plain name and ` (1)` taken and gets ` (2)`. The number goes before the extension, or at
  // the end when there is none.
  const Case cases[] = {
      {"DSR_2025-12-14.xlsx", "DSR_2025-12-14.xlsx"},
      {"DSR_2025-12-14.xlsx", "DSR_2025-12-14 (1).xlsx"},
      {"DSR_2025-12-14.xlsx", "DSR_2025-12-14 (2).xlsx"},
      {"notes", "notes (1)"},
      {"linked.pdf", "linked (1).pdf"},
  };
  // Each write carries its own byte, 1 to 5, so reading a file back tells which write made it.
  std::uint8_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    ++n;
    auto written =
        call("fs", "write_file", {{"path", (downloads / c.asked).string()}, {"data", {n}}});
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(written.value(), OJson((downloads / c.written).string()));
    EXPECT_EQ(read(downloads / c.written), std::string(1, static_cast<char>(n)));
  }
  // Still the byte of the first write, after two more saves under that name.
  EXPECT_EQ(read(downloads / "DSR_2025-12-14.xlsx"), std::string(1, '\x01'));
  EXPECT_EQ(read(downloads / "notes"), "theirs");
  EXPECT_FALSE(fs::exists(downloads / "elsewhere.pdf")) << "the link was followed";

  // The path just picked in the save dialog is written as picked: the
  // dialog itself asked before replacing a file.
  ui_.next_save = (downloads / "notes").string();
  // The same path was written as `notes (1)` above; only this pick makes the next write replace
  // the file.
  ASSERT_TRUE(call("dialog", "save", Json::object()).ok());
  auto picked = call("fs", "write_file", {{"path", (downloads / "notes").string()}, {"data", {7}}});
  ASSERT_TRUE(picked.ok()) << picked.error();
  EXPECT_EQ(picked.value(), OJson((downloads / "notes").string()));
  EXPECT_EQ(read(downloads / "notes"), "\x07");
}

TEST_F(DesktopServicesTest, SaveDialogAdmitsThePickedPath) {
  // A folder outside Downloads, where a write is refused unless the path was picked first, so the
  // dialog call must precede the write.
  fs::create_directories(root_ / "Documents");
  const auto picked = (root_ / "Documents" / "id-proof.pdf").string();
  ui_.next_save = picked;
  auto chosen = call("dialog", "save", {{"options", {{"defaultPath", "id-proof.pdf"}}}});
  ASSERT_TRUE(chosen.ok());
  EXPECT_EQ(chosen.value(), picked);
  EXPECT_TRUE(call("fs", "write_file", {{"path", picked}, {"data", {37, 80}}}).ok());
  EXPECT_EQ(read(picked), "%P");
  ui_.next_save.reset();
  // Cancelling is a successful answer holding null, not an error.
  EXPECT_TRUE(call("dialog", "save", Json::object()).value().is_null());
}

TEST_F(DesktopServicesTest, HttpScopeIsCheckedBeforeAnyRequest) {
  // Same scheme as the configured server but another host and port, so it falls outside the scope.
  // The empty list afterwards shows the performer was never reached.
  auto refused = call("http", "fetch", {{"url", "http://127.0.0.1:9/x"}});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "url not allowed on the configured scope: http://127.0.0.1:9/x");
  EXPECT_TRUE(fetched_.empty());
  EXPECT_TRUE(call("http", "fetch", {{"url", "http://localhost:8000/api/v1/x"}}).ok());
  EXPECT_EQ(fetched_, std::vector<std::string>{"http://localhost:8000/api/v1/x"});
}

TEST_F(DesktopServicesTest, RefusesUngrantedAndAnswersUnsupported) {
  // Stopped by the permission table, before any handler could look for the file.
  auto remove = call("fs", "remove", {{"path", (root_ / "Downloads" / "a").string()}});
  ASSERT_FALSE(remove.ok());
  EXPECT_EQ(remove.error(),
            "fs.remove not allowed: the permission table does not grant it to this window");
  // This call passes the permission check and fails at the row lookup, hence the different text.
  auto tray = call("tray", "new", Json::object());
  ASSERT_FALSE(tray.ok());
  EXPECT_EQ(tray.error(), "tray.new is not supported by this desktop shell");
  auto ftp = call("shell", "open", {{"path", "ftp://x"}});
  EXPECT_FALSE(ftp.ok());
  EXPECT_TRUE(call("shell", "open", {{"path", "https://example.test/qr"}}).ok());
  // The exact list also proves that the refused `ftp` address was not handed to the system.
  EXPECT_EQ(ui_.opened, std::vector<std::string>{"https://example.test/qr"});
  EXPECT_EQ(call("app", "name", Json::object()).value(), "Quillmar Restaurant Management");
  EXPECT_EQ(call("app", "version", Json::object()).value(), "1.0.80");
}

}  // namespace
}  // namespace qm
