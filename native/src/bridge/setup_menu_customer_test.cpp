// The setup hook's menu and customer steps: their failure lines come first,
// in that order, a customer file that cannot be opened never gets its schema
// attempted, and healthy stores write nothing to the error output.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bridge/setup.h"
#include "scratch_dir.h"
#include "stores/customer_db.h"
#include "stores/menu_db.h"
#include "stores/orders_db.h"

namespace qm {
namespace {

struct HookOutput {
  std::string out;
  std::string err;
};

// Resets the menu and orders stores on both sides of the hook, because their state would otherwise
// carry over from one run to the next within the test process. Both streams are captured only
// around the hook, so text from the resets stays out of the result.
HookOutput run_hook(const AppHandle& app) {
  stores::menu_db_reset_for_tests();
  stores::orders_db_reset();
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  setup_databases(app);
  HookOutput o{testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  stores::menu_db_reset_for_tests();
  stores::orders_db_reset();
  return o;
}

TEST(SetupHook, UnusableDataDirectoryWritesTheMenuThenTheCustomerLine) {
  const ScratchDir scratch;
  // A path below a regular file cannot be created by any user, root included, so the failure does
  // not depend on permissions.
  std::ofstream(scratch / "plain-file") << "not a folder";
  const AppHandle app(scratch / "plain-file" / kBundleIdentifier, scratch / "downloads", nullptr);
  const HookOutput o = run_hook(app);
  // The match stops at the layout prefix, since only the first two lines and what follows them
  // matter here.
  EXPECT_THAT(o.err, testing::StartsWith(
                         "Failed to initialize menu database: Failed to create app data "
                         "directory: Not a directory\n"
                         "Failed to create customer database connection: Failed to create app "
                         "data directory: Not a directory\n"
                         "Failed to initialize table layout database: "));
  EXPECT_THAT(o.out, testing::Not(testing::HasSubstr("Initializing database at")));
}

TEST(SetupHook, UnopenableCustomerFileSkipsItsSchema) {
  const ScratchDir scratch;
  const auto data = scratch / kBundleIdentifier;
  // A folder where the database file belongs makes SQLite's open fail, while the data directory
  // itself exists for the other stores. Comparing the whole error output then proves both that no
  // schema line follows and that those stores opened.
  std::filesystem::create_directories(data / "customer_data.db");
  const HookOutput o = run_hook(AppHandle(data, scratch / "downloads", nullptr));
  EXPECT_EQ(o.err,
            "Failed to create customer database connection: Failed to open customer database: "
            "unable to open database file\n");
}

TEST(SetupHook, HealthyStoresOpenQuietlyAndTheMenuLogsItsPath) {
  const ScratchDir scratch;
  const auto data = scratch / "share" / kBundleIdentifier;
  const AppHandle app(data, scratch / "downloads", nullptr);
  for (int start = 0; start < 2; ++start) {  // a second start finds the files in place
    const HookOutput o = run_hook(app);
    EXPECT_EQ(o.err, "");
    EXPECT_THAT(o.out, testing::StartsWith("Initializing database at: \"" +
                                           (data / "menu_offline.db").string() +
                                           "\"\nDatabase initialized successfully\n"));
  }
  // The mask drops bits such as set-group-ID, which a parent folder can pass on, and leaves 0700
  // to compare.
  EXPECT_EQ(std::filesystem::status(data).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // SQLiteCpp opens read-only by default, so this fails if the hook made no file. One row after
  // two starts shows that the second added none.
  SQLite::Database customer(data / "customer_data.db");
  EXPECT_EQ(customer.execAndGet("SELECT count(*) FROM customer_sync_metadata").getInt(), 1);
}

}  // namespace
}  // namespace qm
