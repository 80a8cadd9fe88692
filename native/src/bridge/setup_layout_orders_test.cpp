// The setup hook's table-layout and orders steps when the application data
// directory cannot be created: each writes its own line, in that order, and
// start-up goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "bridge/setup.h"
#include "scratch_dir.h"
#include "stores/orders_db.h"

namespace qm {
namespace {

TEST(SetupHook, UnusableDataDirectoryWritesTheLayoutThenTheOrdersLine) {
  stores::orders_db_reset();
  const ScratchDir scratch;
  std::ofstream(scratch / "plain-file") << "not a folder";
  const AppHandle app(scratch / "plain-file" / kBundleIdentifier, scratch / "downloads", nullptr);

  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  setup_databases(app);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_THAT(err, testing::EndsWith(
                       "Failed to initialize table layout database: Failed to create database "
                       "directory: Not a directory\n"
                       "Failed to initialize orders database: Failed to create app data "
                       "directory: Not a directory\n"));
  EXPECT_THAT(out, testing::Not(testing::HasSubstr("Orders database initialized")));
  stores::orders_db_reset();
}

}  // namespace
}  // namespace qm
