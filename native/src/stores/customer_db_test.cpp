/*
 * Exercises the customer store's commands against a real SQLite file in a scratch directory,
 * comparing the answers as exact text. The fixture is built anew for each test and runs the init
 * command first, so every test starts with the tables in place and nothing in them. Most calls
 * pass through the dispatcher, which also covers argument decoding and error text. Some tests open
 * the same file directly, to read columns no command shows or to damage the schema. That works
 * because a command holds no connection once it has answered.
 */
#include "stores/customer_db.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <asio/thread_pool.hpp>
#include <fstream>
#include <regex>
#include <string>

#include "bridge/dispatcher.h"
#include "scratch_dir.h"

namespace qm::stores {
namespace {

// The fraction is optional but must have 3, 6 or 9 digits, and the offset must be written out:
// "2024-01-02T03:04:05.123+00:00" matches, the same time ending in "Z" does not.
const std::regex kRfc3339(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{3}|\.\d{6}|\.\d{9})?\+00:00)");
constexpr const char* kFreshStatus =
    R"({"is_syncing":false,"last_synced":null,"pending_changes":0})";

// The store as the page reaches it: every command through the command table.
class CustomerStore : public testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running, so later failures are never just the
  // result of a missing schema.
  void SetUp() override {
    ASSERT_EQ(call("init_customer_database"), "Customer database initialized successfully");
  }

  /// A text answer itself, any other answer as JSON, or "error: " and the text.
  std::string call(std::string_view name, const Json& args = Json::object()) {
    // A string answer is unwrapped rather than dumped, since dump() would add quotes and escape
    // the JSON text that several commands return. An answer of [] therefore compares as [] and not
    // as "[]" with its quotes.
    auto r = dispatcher_.run(name, args);
    if (!r.ok()) return "error: " + r.error();
    return r.value().is_string() ? r.value().get<std::string>() : r.value().dump();
  }

  // Must name the same directory that `app_` is given below, or the direct checks would look at a
  // different file from the one the commands write.
  std::filesystem::path file() const { return dir_.path() / "data" / "customer_data.db"; }

  /// Columns of the profile row as stored, "|"-joined, or "" with no row.
  std::string details_row() {
    // SQLiteCpp opens read-only unless told otherwise, so this helper cannot create or alter the
    // file. The connection closes on return, before the next command runs.
    SQLite::Database db(file());
    // The third column is 1 while `synced_at` is NULL, so a row that was only saved locally ends
    // in "|1".
    SQLite::Statement st(db, "SELECT data, updated_at, synced_at IS NULL FROM customer_details");
    if (!st.executeStep()) return "";
    return st.getColumn(0).getString() + "|" + st.getColumn(1).getString() + "|" +
           st.getColumn(2).getString();
  }

  // Declaration order matters: `app_` takes its paths from `dir_`, and `dispatcher_` is built from
  // the three members before it. Destruction runs the other way, so the dispatcher goes first and
  // the directory object last.
  ScratchDir dir_;
  AppHandle app_{dir_.path() / "data", dir_.path() / "downloads", nullptr};
  HttpClient client_;
  asio::thread_pool pool_{1};
  Dispatcher dispatcher_{app_, client_, pool_};
};

TEST_F(CustomerStore, SchemaHoldsThreeTablesAndTheSyncRow) {
  SQLite::Database db(file());
  SQLite::Statement st(db,
                       "SELECT m.name, p.name, p.type, p.\"notnull\", coalesce(p.dflt_value, '-'), "
                       "p.pk FROM sqlite_master m, pragma_table_info(m.name) p "
                       "WHERE m.type = 'table' AND m.name LIKE 'customer%' ORDER BY m.name, p.cid");
  std::string got;
  while (st.executeStep()) {
    // Six fields make one entry: "customer_details data TEXT 1 - 0;" reads as NOT NULL, no
    // default, not part of the primary key.
    for (int i = 0; i < 6; ++i) got += st.getColumn(i).getString() + (i < 5 ? " " : ";");
  }
  EXPECT_EQ(got,
            "customer_details id INTEGER 0 - 1;customer_details data TEXT 1 - 0;"
            "customer_details synced_at TEXT 0 - 0;customer_details updated_at TEXT 1 - 0;"
            "customer_pending_changes id INTEGER 0 - 1;"
            "customer_pending_changes change_type TEXT 1 - 0;"
            "customer_pending_changes data TEXT 1 - 0;"
            "customer_pending_changes created_at TEXT 1 - 0;"
            "customer_pending_changes retry_count INTEGER 0 0 0;"
            "customer_sync_metadata id INTEGER 0 - 1;customer_sync_metadata last_synced TEXT 0 - 0;"
            "customer_sync_metadata is_syncing INTEGER 0 0 0;");
  // Indexes that SQLite makes by itself have NULL in `sql`, so this counts only those created by a
  // CREATE INDEX statement.
  EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT "
                          "NULL")
                .getInt(),
            0);
  // Single-row tables refuse any other id.
  EXPECT_THROW(db.exec("INSERT INTO customer_sync_metadata (id) VALUES (2)"), SQLite::Exception);
}

// A missing profile is an error, while an empty queue is an ordinary answer.
TEST_F(CustomerStore, FreshStoreHasNoProfileAndAnEmptyQueue) {
  EXPECT_EQ(call("get_local_customer_details"), "error: No customer details found");
  EXPECT_EQ(call("get_pending_customer_changes"), "[]");
  EXPECT_EQ(call("get_customer_sync_status"), kFreshStatus);
  // Creating the schema again is harmless and changes nothing.
  EXPECT_EQ(call("save_customer_details_local", {{"details", "{}"}}),
            "Customer details saved locally");
  // The row text includes `updated_at`, so a second init that rewrote the same data with a new
  // stamp would be noticed too.
  const std::string before = details_row();
  EXPECT_EQ(call("init_customer_database"), "Customer database initialized successfully");
  EXPECT_EQ(details_row(), before);
}

TEST_F(CustomerStore, DetailsComeBackByteForByte) {
  for (const char* details : {R"({ "b" : 1,  "a" : [ 2 ] })", "not json at all", "",
                              "{\"name\":\"Caf\u00e9 \\u00e9\"}"}) {
    EXPECT_EQ(call("save_customer_details_local", {{"details", details}}),
              "Customer details saved locally");
    EXPECT_EQ(call("get_local_customer_details"), details);
  }
  // Checks the last text of the loop. A local save stamps `updated_at` in UTC and leaves
  // `synced_at` NULL, hence the closing 1.
  EXPECT_TRUE(std::regex_match(details_row(), std::regex(R"(\{"name".*\|.*\+00:00\|1)")));
}

TEST_F(CustomerStore, PreferencesMergeIntoTheStoredDocument) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: no profile yet
    const char* preferences;
    const char* expected;
  };
  // Saving preferences rewrites the whole document, so key order changes at every depth:
  // {"y":1,"x":2} comes back as {"x":2,"y":1}. Arrays and strings have no place for the key and
  // keep their content, but still lose their spacing.
  for (const Case& c : {
           Case{"no_profile", nullptr, R"({"theme": "dark"})",
                R"({"details":{},"id":0,"preferences":{"theme":"dark"},"user_id":0})"},
           Case{"no_profile_any_value", nullptr, "[1, 2]",
                R"({"details":{},"id":0,"preferences":[1,2],"user_id":0})"},
           Case{"replaces_only_preferences",
                R"({"z": {"y": 1, "x": 2}, "preferences": {"old": true}, "id": 4})",
                R"({"lang":"hi"})", R"({"id":4,"preferences":{"lang":"hi"},"z":{"x":2,"y":1}})"},
           Case{"gains_the_key", R"({"id":4})", "null", R"({"id":4,"preferences":null})"},
           Case{"array_unchanged", R"([ 3, {"b":1,"a":2} ])", R"({"lang":"hi"})",
                R"([3,{"a":2,"b":1}])"},
           Case{"string_unchanged", R"("text")", "1", R"("text")"},
       }) {
    SCOPED_TRACE(c.name);
    // Clearing for each case is what makes a nullptr in `stored` mean no profile, rather than the
    // one left by the case before.
    ASSERT_EQ(call("clear_customer_database"), "Customer database cleared successfully");
    if (c.stored) call("save_customer_details_local", {{"details", c.stored}});
    EXPECT_EQ(call("save_customer_preferences_local", {{"preferences", c.preferences}}),
              "Preferences saved locally");
    EXPECT_EQ(call("get_local_customer_details"), c.expected);
  }
}

TEST_F(CustomerStore, PreferencesThatAreNotJsonChangeNothing) {
  struct Case {
    const char* stored;
    const char* preferences;
  };
  // The first four cases have bad preferences: unquoted keys, a cut-off object, empty text, and a
  // byte order mark before valid JSON. In the last the preferences are valid and the stored
  // profile is what cannot be parsed; the error text is the same.
  for (const Case& c :
       {Case{nullptr, "{theme: dark}"}, Case{R"({"id":1})", "{"}, Case{R"({"id":1})", ""},
        Case{R"({"id":1})", "\xEF\xBB\xBF{}"}, Case{"not json", "{}"}}) {
    SCOPED_TRACE(c.preferences);
    ASSERT_EQ(call("clear_customer_database"), "Customer database cleared successfully");
    if (c.stored) call("save_customer_details_local", {{"details", c.stored}});
    // With nothing stored this is "", so the comparison after the call also proves that no new
    // profile row was made.
    const std::string before = details_row();
    EXPECT_EQ(call("save_customer_preferences_local", {{"preferences", c.preferences}}),
              "error: Failed to save preferences: Query is not read-only");
    EXPECT_EQ(details_row(), before);  // updated_at included
  }
}

TEST_F(CustomerStore, QueueKeepsOrderAndCountsRetries) {
  EXPECT_EQ(call("add_pending_customer_change",
                 {{"changeType", "update_preferences"}, {"data", R"({"theme": "dark"})"}}),
            "Pending change added");
  EXPECT_EQ(call("add_pending_customer_change", {{"changeType", "other"}, {"data", "[]"}}),
            "Pending change added");
  // Ids start at 1 in a fresh file, so the first change should end with a count of 2 and the
  // second stay at 0.
  EXPECT_EQ(call("increment_customer_change_retry_count", {{"id", 1}}), "Retry count incremented");
  EXPECT_EQ(call("increment_customer_change_retry_count", {{"id", 1}}), "Retry count incremented");

  const std::string text = call("get_pending_customer_changes");
  const Json list = Json::parse(text);
  ASSERT_EQ(list.size(), 2u);
  for (const auto& change : list) {
    EXPECT_TRUE(std::regex_match(change.at("created_at").get<std::string>(), kRfc3339));
  }
  // The stamps cannot be predicted, so they are taken from the answer and put back into the
  // expected text; everything else is compared literally.
  const std::string t1 = list[0].at("created_at"), t2 = list[1].at("created_at");
  // Compact, keys in ascending order, data as the stored text.
  EXPECT_EQ(text, R"([{"change_type":"update_preferences","created_at":")" + t1 +
                      R"(","data":"{\"theme\": \"dark\"}","id":1,"retry_count":2},)"
                      R"({"change_type":"other","created_at":")" +
                      t2 + R"(","data":"[]","id":2,"retry_count":0}])");

  EXPECT_EQ(call("remove_synced_customer_change", {{"id", 1}}), "Change removed");
  // An id that matches no row is no error for remove or increment. The size check below shows that
  // the other change survived both calls.
  EXPECT_EQ(call("remove_synced_customer_change", {{"id", 99}}), "Change removed");
  EXPECT_EQ(call("increment_customer_change_retry_count", {{"id", 99}}), "Retry count incremented");
  EXPECT_EQ(Json::parse(call("get_pending_customer_changes")).size(), 1u);
}

TEST_F(CustomerStore, SyncMarksAndTimestampsTouchOnlyTheirPart) {
  call("add_pending_customer_change", {{"changeType", "x"}, {"data", "{}"}});
  EXPECT_EQ(call("update_customer_sync_timestamp"), "Sync timestamp updated");
  const Json status = Json::parse(call("get_customer_sync_status"));
  const std::string last = status.at("last_synced");
  EXPECT_TRUE(std::regex_match(last, kRfc3339)) << last;
  // The queued change still counts as pending, because the timestamp command leaves the queue
  // alone.
  EXPECT_EQ(call("get_customer_sync_status"),
            R"({"is_syncing":false,"last_synced":")" + last + R"(","pending_changes":1})");

  // The reverse case: the queue is emptied while the earlier `last_synced` stays.
  EXPECT_EQ(call("mark_customer_synced"), "Customer marked as synced");
  EXPECT_EQ(call("get_customer_sync_status"),
            R"({"is_syncing":false,"last_synced":")" + last + R"(","pending_changes":0})");
}

TEST_F(CustomerStore, ClearResetsEverythingButTheIdCounter) {
  call("save_customer_details_local", {{"details", "{}"}});
  call("add_pending_customer_change", {{"changeType", "x"}, {"data", "{}"}});
  call("add_pending_customer_change", {{"changeType", "x"}, {"data", "{}"}});
  call("update_customer_sync_timestamp");
  EXPECT_EQ(call("clear_customer_database"), "Customer database cleared successfully");
  EXPECT_EQ(call("get_customer_sync_status"), kFreshStatus);
  EXPECT_EQ(call("get_local_customer_details"), "error: No customer details found");
  call("add_pending_customer_change", {{"changeType", "x"}, {"data", "{}"}});
  // Ids 1 and 2 were used before the clear, so the next is 3. A late removal by an old id can then
  // not hit a newer change.
  EXPECT_EQ(Json::parse(call("get_pending_customer_changes"))[0].at("id"), 3);
}

TEST_F(CustomerStore, StoreErrorsCarryTheCommandsPrefix) {
  {
    // Write access has to be asked for. The enclosing block closes this connection before the
    // commands open their own.
    SQLite::Database db(file(), SQLite::OPEN_READWRITE);
    db.exec("DROP TABLE customer_details");
    db.exec("DELETE FROM customer_sync_metadata");
  }
  EXPECT_EQ(call("save_customer_details_local", {{"details", "{}"}}),
            "error: Failed to save customer details: no such table: customer_details");
  EXPECT_EQ(call("get_local_customer_details"),
            "error: Failed to get customer details: no such table: customer_details");
  // The preferences are valid JSON, so the failure comes from the dropped table and not from
  // parsing.
  EXPECT_EQ(call("save_customer_preferences_local", {{"preferences", "{}"}}),
            "error: Failed to save preferences: no such table: customer_details");
  EXPECT_EQ(call("get_customer_sync_status"),
            "error: Failed to get sync status: Query returned no rows");
}

TEST_F(CustomerStore, UnreachableDirectoryAnswersTheOpenPrefix) {
  { std::ofstream(dir_.path() / "blocked") << "x"; }
  // "blocked" is a plain file, so no directory can be made beneath it. This handle differs from
  // the fixture's, which is why the command functions are called directly.
  const AppHandle blocked(dir_.path() / "blocked" / "data", dir_.path(), nullptr);
  EXPECT_EQ(save_customer_details_local(blocked, "{}").error(),
            "Failed to create database connection: Failed to create app data directory: Not a "
            "directory");
  EXPECT_EQ(init_customer_database(blocked).error(),
            "Failed to create customer database connection: Failed to create app data "
            "directory: Not a directory");
  EXPECT_EQ(clear_customer_database(AppHandle("", "", nullptr)).error(),
            "Failed to create customer database connection: Failed to get app data directory: "
            "unknown path");
  // A directory takes the place of the database file, so the directory step succeeds and only the
  // open fails.
  std::filesystem::create_directories(dir_.path() / "dir" / "customer_data.db");
  EXPECT_EQ(get_customer_sync_status(AppHandle(dir_.path() / "dir", dir_.path(), nullptr)).error(),
            "Failed to create database connection: Failed to open customer database: unable to "
            "open database file");
}

TEST_F(CustomerStore, ArgumentsAreCheckedBeforeTheStore) {
  // The key is misspelt, and the error names the one that was expected.
  EXPECT_EQ(call("save_customer_details_local", {{"detail", "{}"}}),
            "error: invalid args `details` for command `save_customer_details_local`: command "
            "save_customer_details_local missing required key details");
  // A numeric string is not converted to an integer.
  EXPECT_EQ(call("remove_synced_customer_change", {{"id", "1"}}),
            "error: invalid args `id` for command `remove_synced_customer_change`: invalid "
            "type: string \"1\", expected i64");
  // Argument keys are camelCase, unlike the C++ parameter `change_type`.
  EXPECT_EQ(call("add_pending_customer_change", {{"data", "{}"}}),
            "error: invalid args `changeType` for command `add_pending_customer_change`: "
            "command add_pending_customer_change missing required key changeType");
}

}  // namespace
}  // namespace qm::stores
