/*
 * Checks the page's permissions: granted operations, HTTP addresses, window patterns, file paths
 * and the addresses that shell.open accepts. The table tests share one table built from fixed test
 * servers, so their results do not depend on the build's settings. The file tests use real folders
 * and symbolic links in a scratch directory, because FsScope resolves paths on disk.
 */
#include "desktop/permissions.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "desktop/desktop_services.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

// Being static, it keeps the grant pointers that check() returns valid for the whole run.
const PermissionTable& table() {
  static const PermissionTable t(ServerSettings{"http://localhost:8000", "https://api.example.test",
                                                "https://preprod.example.test",
                                                "https://downloads.example.test"});
  return t;
}

TEST(PermissionTable, GrantsOnlyListedOperationsToOurPage) {
  struct Case {
    const char* service;
    const char* op;
    bool own_page;
    bool granted;
  };
  // The last two rows vary a granted call: the same operation from a page that is not ours, and a
  // service name differing only in case.
  const Case cases[] = {
      {"fs", "write_file", true, true},         {"path", "resolve_directory", true, true},
      {"path", "join", true, true},             {"dialog", "save", true, true},
      {"shell", "open", true, true},            {"event", "listen", true, true},
      {"http", "fetch", true, true},            {"app", "version", true, true},
      {"window", "internal_toggle_maximize", true, true},
      {"fs", "remove", true, false},            {"fs", "rename", true, false},
      {"shell", "execute", true, false},        {"shell", "spawn", true, false},
      {"window", "set_size", true, false},      {"app", "hide", true, false},
      {"fs", "write_file", false, false},       {"Fs", "write_file", true, false},
  };
  for (const auto& c : cases) {
    auto r = table().check(c.service, c.op, "main", c.own_page);
    EXPECT_EQ(r.ok(), c.granted) << c.service << "." << c.op;
    if (!r.ok()) {
      // The text is the same for an unknown operation and for a foreign page.
      EXPECT_EQ(r.error(), std::string(c.service) + "." + c.op +
                               " not allowed: the permission table does not grant it to this "
                               "window");
    }
  }
  EXPECT_FALSE(PermissionTable::kOwnCommandsHaveEntries);
}

TEST(PermissionTable, HttpScopeAdmitsOnlyTheListedServers) {
  // url_allowed needs a grant with an HTTP scope, so the real one for fetch is looked up first.
  const Grant* fetch = table().check("http", "fetch", "main", true).value();
  struct Case {
    const char* url;
    bool allowed;
  };
  // Refused rows differ from a listed server in port, scheme or host, or carry a listed name where
  // it is not the host: as a prefix, as user information or in the query.
  const Case cases[] = {
      {"http://localhost:8000/api/v1/health", true},
      {"https://api.example.test/api/v1/users/login?x=1", true},
      {"https://API.example.test/", true},
      {"https://api.example.test:443/a", true},
      {"https://downloads.example.test/QuillmarSetup.exe", true},
      {"http://localhost:8001/", false},
      {"http://api.example.test/", false},  // plain http to an https-only server
      {"https://api.example.test.evil.test/", false},
      {"https://api.example.test@evil.test/", false},
      {"https://evil.test/?https://api.example.test/", false},
      {"http://127.0.0.1:8000/", false},
      {"file:///etc/passwd", false},
      {"not a url", false},
  };
  for (const auto& c : cases) EXPECT_EQ(table().url_allowed(*fetch, c.url), c.allowed) << c.url;
}

// Covers a star alone, a single-character wildcard, a star after a prefix, and a plain label that
// differs.
TEST(GlobMatch, WindowPatterns) {
  EXPECT_TRUE(glob_match("*", "main"));
  EXPECT_TRUE(glob_match("ma?n", "main"));
  EXPECT_TRUE(glob_match("m*", "main"));
  EXPECT_FALSE(glob_match("settings", "main"));
}

class FsScopeTest : public testing::Test {
 protected:
  // Plants two ways out of Downloads, a linked folder and a linked file. The file x.txt is never
  // created, so link.txt points at nothing yet, and a write through it would create the file
  // outside.
  void SetUp() override {
    fs::create_directories(root_ / "Downloads" / "qr");
    fs::create_directories(root_ / "outside");
    fs::create_symlink(root_ / "outside", root_ / "Downloads" / "escape");
    fs::create_symlink(root_ / "outside" / "x.txt", root_ / "Downloads" / "link.txt");
  }
  const ScratchDir scratch_;
  // Must stay below scratch_, which it is initialised from.
  const fs::path root_ = scratch_.path();
};

TEST_F(FsScopeTest, AdmitsDownloadsAtAnyDepthAndNothingElse) {
  FsScope scope(root_ / "Downloads");
  struct Case {
    fs::path path;
    bool allowed;
  };
  const fs::path d = root_ / "Downloads";
  // None of the admitted files exist, since a path has to be judged before its first write.
  // "Downloads-other" guards against comparing paths as plain text prefixes.
  const Case cases[] = {
      {d / "qr_T1.jpg", true},
      {d / "qr" / "deeper" / "sheet.pdf", true},
      {d / "qr" / ".." / "a.pdf", true},
      {d, false},  // the folder itself is not a file to write
      {d / ".." / "outside" / "x.txt", false},
      {d / "escape" / "x.txt", false},  // a symbolic link out of Downloads
      {d / "link.txt", false},
      {root_ / "outside" / "x.txt", false},
      {root_ / "Downloads-other" / "x", false},
      {"relative.txt", false},
      {"/etc/passwd", false},
  };
  for (const auto& c : cases) EXPECT_EQ(scope.allows(c.path), c.allowed) << c.path;
}

TEST_F(FsScopeTest, AdmitsExactlyThePathPickedInTheSaveDialog) {
  FsScope scope(root_ / "Downloads");
  // Lies outside Downloads, so only the pick can admit it, as the check before allow_picked
  // confirms.
  const fs::path picked = root_ / "outside" / "contract.pdf";
  EXPECT_FALSE(scope.allows(picked));
  scope.allow_picked(picked);
  EXPECT_TRUE(scope.allows(picked));
  EXPECT_FALSE(scope.allows(root_ / "outside" / "other.pdf"));
  // A new pick withdraws the one before; picks do not add up.
  scope.allow_picked(root_ / "outside" / "other.pdf");
  EXPECT_FALSE(scope.allows(picked));
}

TEST(ShellOpen, OnlyWebMailAndTelephoneAddresses) {
  struct Case {
    const char* uri;
    bool allowed;
  };
  const Case cases[] = {
      {"https://order.example.test/r/12", true}, {"http://x.test", true},
      {"mailto:support@example.test", true},     {"tel:9876543210", true},
      {"ftp://x", false},                        {"file:///etc", false},
      {"javascript:alert(1)", false},            {"https://", false},
      {"smb://host/share", false},               {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopServices::shell_open_allowed(c.uri), c.allowed) << c.uri;
  }
}

}  // namespace
}  // namespace qm
