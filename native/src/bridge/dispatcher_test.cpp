// The command table's names and the dispatcher's answers for a name no
// command has and for a command whose arguments are missing.
#include "bridge/dispatcher.h"

#include <gtest/gtest.h>

#include <asio/thread_pool.hpp>
#include <string>

#include "bridge/command.h"
#include "core/app_handle.h"
#include "core/http_client.h"
#include "core/json.h"

namespace qm {
namespace {

TEST(CommandTable, NamesAreUniqueAndMatchedExactly) {
  EXPECT_TRUE(duplicate_command_name().empty());
  ASSERT_NE(find_command("show_in_folder"), nullptr);
  // Near misses of one real name: other case, a trailing space, empty, a bare prefix, then a name
  // unlike the rest.
  for (const char* name : {"Show_In_Folder", "show_in_folder ", "", "show_in", "x"}) {
    EXPECT_EQ(find_command(name), nullptr) << '"' << name << '"';
  }
  // One character longer than the longest name in the table,
  // increment_table_layout_change_retry_count, which has 41.
  EXPECT_EQ(find_command(std::string(42, 'a')), nullptr);
}

TEST(Dispatch, UnknownAndMissingArgumentsAnswerTexts) {
  const AppHandle app("/nonexistent", "/nonexistent", nullptr);
  HttpClient client;
  asio::thread_pool pool(1);
  const Dispatcher dispatcher(app, client, pool);
  // Only the capital S differs from a real command, and the error repeats the name as it was
  // given.
  auto unknown = dispatcher.run("Show_in_folder", Json::object());
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error(), "command Show_in_folder not found");
  // The name matches this time, so the failure comes from reading `path`, before show_in_folder is
  // called.
  auto missing = dispatcher.run("show_in_folder", Json::object());
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(),
            "invalid args `path` for command `show_in_folder`: command show_in_folder missing "
            "required key path");
  pool.join();
}

TEST(Dispatch, ReleasesUnknownCallsUntouched) {
  const AppHandle app("/nonexistent", "/nonexistent", nullptr);
  HttpClient client;
  asio::thread_pool pool(1);
  Dispatcher dispatcher(app, client, pool);
  bool answered = false;
  // Only respond could set `answered`. The name still reading `nope` afterwards shows that the
  // call was not moved into a pool task.
  Call call{"nope", Json::object(), [&](Result<OJson>) { answered = true; }, {}};
  EXPECT_FALSE(dispatcher.dispatch(call));
  EXPECT_FALSE(answered);
  EXPECT_EQ(call.name, "nope");
  pool.join();
}

}  // namespace
}  // namespace qm
