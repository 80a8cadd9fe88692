/*
 * Runs the store's commands by name with JSON arguments, as a caller of the dispatcher would,
 * against a real SQLite file below a scratch directory, and compares the exact answer or error
 * text. Each call builds its own handle and dispatcher from the fixture's current data directory,
 * so the file alone carries state from one call to the next. Several tests also open that file
 * directly, to inspect the schema or to plant a trigger, an index or a wrongly typed value. Tests
 * that need the tables run init() first; those about refused arguments or failed opening leave it
 * out on purpose.
 */
#include "stores/table_layout_db.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <asio/thread_pool.hpp>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "bridge/dispatcher.h"
#include "core/http_client.h"
#include "scratch_dir.h"

namespace qm::stores {
namespace {

// "name|type|notnull|default|pk" per column, as PRAGMA table_info reports.
std::vector<std::string> table_columns(const std::filesystem::path& file, const char* table) {
  // SQLiteCpp opens read-only by default, so a missing file throws here instead of being created
  // empty.
  SQLite::Database db(file.string());
  SQLite::Statement q(db, std::string("PRAGMA table_info(") + table + ")");
  std::vector<std::string> out;
  while (q.executeStep()) {
    // Column 0, the position, is skipped. A NULL default becomes empty text between two bars: a
    // nullable TEXT primary key without default reads "id|TEXT|0||1".
    out.push_back(q.getColumn(1).getString() + "|" + q.getColumn(2).getString() + "|" +
                  q.getColumn(3).getString() + "|" +
                  (q.getColumn(4).isNull() ? "" : q.getColumn(4).getString()) + "|" +
                  q.getColumn(5).getString());
  }
  return out;
}

// Every command with arguments that read, for the cases that fail before or
// while opening the file.
constexpr const char* kCommands[][2] = {
    {"init_table_layout_database", "{}"},
    {"save_table_layout_local", R"({"tables":[],"labels":[]})"},
    {"get_local_table_layout", "{}"},
    {"clear_all_table_layout_data", "{}"},
    {"add_pending_table_layout_change", R"({"changeType":"update_layout","data":"{}"})"},
    {"get_pending_table_layout_changes", "{}"},
    {"remove_synced_table_layout_change", R"({"changeId":1})"},
    {"increment_table_layout_change_retry_count", R"({"changeId":1})"},
    {"get_table_layout_sync_status", "{}"},
    {"update_table_layout_sync_timestamp", "{}"},
};

// Gives each test its own scratch directory and one way to run a command. The data directory is
// only named here, not created, so tests can observe whether the store creates it.
class TableLayoutStore : public testing::Test {
 protected:
  // Waits for the worker to finish before the members it may use are destroyed.
  void TearDown() override { pool_.join(); }

  std::filesystem::path file() const { return data_dir_ / "table_layout.db"; }

  // The command's answer as compact JSON, or "error: " and its text.
  std::string call(const char* name, const std::string& args = "{}") {
    // Built anew on each call, so a test that assigns data_dir_ reaches the new directory with its
    // next call.
    const AppHandle app(data_dir_, scratch_ / "downloads", nullptr);
    const Dispatcher dispatcher(app, client_, pool_);
    auto r = dispatcher.run(name, Json::parse(args));
    // A string answer keeps its JSON quotes after dump(), which is why expected texts look like
    // R"("...")", while error text is compared without quotes.
    return r.ok() ? r.value().dump() : "error: " + r.error();
  }

  // A failed ASSERT here leaves only this helper; the calling test carries on and is still
  // reported as failed.
  void init() {
    ASSERT_EQ(call("init_table_layout_database"),
              R"("Table layout database initialized successfully")");
  }

  // Must stay declared before data_dir_, whose initializer reads it. Destruction runs the other
  // way, so the pool goes before the client and the directories.
  ScratchDir scratch_;
  std::filesystem::path data_dir_ = scratch_ / "data" / kBundleIdentifier;
  HttpClient client_;
  asio::thread_pool pool_{1};
};

// Compares whole column lists, so an added, reordered or retyped column fails the test.
TEST_F(TableLayoutStore, InitCreatesExactSchemaAndSeedsOneSyncRow) {
  init();
  EXPECT_EQ(
      table_columns(file(), "table_items"),
      (std::vector<std::string>{"id|TEXT|0||1", "label|TEXT|1||0", "x|REAL|1||0", "y|REAL|1||0",
                                "status|TEXT|1||0", "updated_at|TIMESTAMP|0|CURRENT_TIMESTAMP|0"}));
  EXPECT_EQ(
      table_columns(file(), "label_items"),
      (std::vector<std::string>{"id|TEXT|0||1", "text|TEXT|1||0", "x|REAL|1||0", "y|REAL|1||0",
                                "updated_at|TIMESTAMP|0|CURRENT_TIMESTAMP|0"}));
  // In "retry_count|INTEGER|0|0|0" the zeros are, in turn: NULL allowed, default 0, not part of
  // the primary key.
  EXPECT_EQ(table_columns(file(), "pending_changes"),
            (std::vector<std::string>{"id|INTEGER|0||1", "change_type|TEXT|1||0", "data|TEXT|1||0",
                                      "retry_count|INTEGER|0|0|0",
                                      "created_at|TIMESTAMP|0|CURRENT_TIMESTAMP|0"}));
  EXPECT_EQ(table_columns(file(), "sync_metadata"),
            (std::vector<std::string>{"id|INTEGER|0||1", "last_sync|TIMESTAMP|0||0"}));
  SQLite::Database db(file().string());
  const std::string sql =
      db.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'pending_changes'").getString();
  EXPECT_NE(sql.find("AUTOINCREMENT"), std::string::npos);
  EXPECT_NE(db.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'sync_metadata'")
                .getString()
                .find("CHECK (id = 1)"),
            std::string::npos);
  // Before any sync has been recorded the time is null, not an empty string.
  EXPECT_EQ(call("get_table_layout_sync_status"), R"({"last_sync":null,"pending_changes":0})");
}

TEST_F(TableLayoutStore, LayoutReadsBackInSavedOrderAndEmptySavesEmpty) {
  init();
  EXPECT_EQ(call("get_local_table_layout"), R"({"tables":[],"labels":[]})");
  // Ids out of sorted order: the read keeps the order of the save.
  EXPECT_EQ(call("save_table_layout_local", R"({
      "tables":[{"id":"30","label":"3","x":10,"y":20.5,"status":"occupied","extra":1},
                ["10","1",0.25,-4,"available"],
                {"id":"20","label":"2","x":1e2,"y":0,"status":"any text"}],
      "labels":[{"id":"L2","text":"Bar","x":5,"y":6},{"id":"L1","text":"Patio","x":7.5,"y":8}]})"),
            R"("Table layout saved locally")");
  // Coordinates come back as reals: 10 as 10.0, -4 as -4.0, 1e2 as 100.0. The unknown key "extra"
  // is gone, and the table sent as an array returns in keyed form. Sorting by id would give 10,
  // 20, 30 in place of 30, 10, 20.
  EXPECT_EQ(call("get_local_table_layout"),
            R"({"tables":[{"id":"30","label":"3","x":10.0,"y":20.5,"status":"occupied"},)"
            R"({"id":"10","label":"1","x":0.25,"y":-4.0,"status":"available"},)"
            R"({"id":"20","label":"2","x":100.0,"y":0.0,"status":"any text"}],)"
            R"("labels":[{"id":"L2","text":"Bar","x":5.0,"y":6.0},)"
            R"({"id":"L1","text":"Patio","x":7.5,"y":8.0}]})");

  // Empty lists replace the plan like any others; they do not mean "leave unchanged".
  EXPECT_EQ(call("save_table_layout_local", R"({"tables":[],"labels":[]})"),
            R"("Table layout saved locally")");
  EXPECT_EQ(call("get_local_table_layout"), R"({"tables":[],"labels":[]})");
}

// The plan is the only offline copy of the floor: a save that fails part-way
// answers its step's text and leaves the previous plan whole.
TEST_F(TableLayoutStore, FailedSaveKeepsThePreviousPlan) {
  init();
  // Written exactly as the store answers, with its key order and 1.0 rather than 1, so the same
  // text serves as argument and as expected read.
  const std::string plan =
      R"({"tables":[{"id":"1","label":"1","x":1.0,"y":2.0,"status":"available"}],)"
      R"("labels":[{"id":"L","text":"Door","x":3.0,"y":4.0}]})";
  ASSERT_EQ(call("save_table_layout_local", plan), R"("Table layout saved locally")");

  struct Case {
    const char* args;
    const char* error;
  };
  // In both cases rows have been inserted before the failure: table "7" once in the first, table
  // "7" and label "M" in the second. Without a rollback the old plan would already be deleted and
  // these rows left in its place.
  const Case cases[] = {
      {R"({"tables":[{"id":"7","label":"7","x":0,"y":0,"status":"a"},
                     {"id":"7","label":"8","x":0,"y":0,"status":"a"}],"labels":[]})",
       "error: Failed to insert table: UNIQUE constraint failed: table_items.id"},
      {R"({"tables":[{"id":"7","label":"7","x":0,"y":0,"status":"a"}],
           "labels":[{"id":"M","text":"a","x":0,"y":0},{"id":"M","text":"b","x":0,"y":0}]})",
       "error: Failed to insert label: UNIQUE constraint failed: label_items.id"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(call("save_table_layout_local", c.args), c.error);
    // Read after each failure, so the next case is known to start from the intact plan too.
    EXPECT_EQ(call("get_local_table_layout"), plan);
  }

  // A label table that cannot be written fails at its delete, after the
  // table delete had already run inside the transaction.
  {
    SQLite::Database db(file().string(), SQLite::OPEN_READWRITE);
    // A row trigger fires only if there is a row to delete, so this depends on label "L" in the
    // saved plan. RAISE(ABORT) undoes just the failing statement and leaves the transaction open;
    // the earlier table delete is undone only by rolling the transaction back.
    db.exec(
        "CREATE TRIGGER no_label_delete BEFORE DELETE ON label_items "
        "BEGIN SELECT RAISE(ABORT, 'labels are locked'); END");
  }
  EXPECT_EQ(call("save_table_layout_local", R"({"tables":[],"labels":[]})"),
            "error: Failed to clear label_items: labels are locked");
  EXPECT_EQ(call("get_local_table_layout"), plan);
}

TEST_F(TableLayoutStore, QueueIdsAreNeverReusedAndUnknownIdsStillSucceed) {
  init();
  EXPECT_EQ(call("add_pending_table_layout_change",
                 R"({"changeType":"update_layout","data":"{\"tables\":[]}"})"),
            "1");
  // The data text is opaque to the queue: "b" is not JSON and is accepted.
  EXPECT_EQ(call("add_pending_table_layout_change", R"({"changeType":"update_layout","data":"b"})"),
            "2");
  EXPECT_EQ(call("increment_table_layout_change_retry_count", R"({"changeId":1})"),
            R"("Retry count incremented")");
  EXPECT_EQ(call("increment_table_layout_change_retry_count", R"({"changeId":1})"),
            R"("Retry count incremented")");
  EXPECT_EQ(call("remove_synced_table_layout_change", R"({"changeId":2})"),
            R"("Pending change removed")");
  // An id that matches no row changes nothing and counts as success, so removing a change twice is
  // harmless to the caller.
  EXPECT_EQ(call("remove_synced_table_layout_change", R"({"changeId":99})"),
            R"("Pending change removed")");
  EXPECT_EQ(call("increment_table_layout_change_retry_count", R"({"changeId":99})"),
            R"("Retry count incremented")");

  // Of ids 1 and 2 only 1 is left, with its two increments; the calls for id 99 neither added a
  // row nor touched this one.
  const Json queue = Json::parse(call("get_pending_table_layout_changes"));
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0]["id"], 1);
  EXPECT_EQ(queue[0]["change_type"], "update_layout");
  // The payload returns as a string with the same characters, not as a nested object.
  EXPECT_EQ(queue[0]["data"], "{\"tables\":[]}");
  EXPECT_EQ(queue[0]["retry_count"], 2);
  // The time itself varies from run to run, so only its form is checked.
  EXPECT_TRUE(std::regex_match(queue[0]["created_at"].get<std::string>(),
                               std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")));
  // Key order is part of the answer and is checked through OJson, which keeps the order of the
  // text.
  EXPECT_EQ(std::vector<std::string>({"id", "change_type", "data", "retry_count", "created_at"}),
            [&] {
              std::vector<std::string> keys;
              const OJson ordered = OJson::parse(call("get_pending_table_layout_changes"));
              for (const auto& item : ordered[0].items()) keys.push_back(item.key());
              return keys;
            }());

  EXPECT_EQ(call("clear_all_table_layout_data"), R"("All table layout data cleared")");
  EXPECT_EQ(call("get_pending_table_layout_changes"), "[]");
  // Ids 1 and 2 were given before the clear, so the next is 3. AUTOINCREMENT remembers the highest
  // id used; a plain integer key would start again at 1 in the emptied table.
  EXPECT_EQ(call("add_pending_table_layout_change", R"({"changeType":"update_layout","data":"c"})"),
            "3");
}

TEST_F(TableLayoutStore, SyncTimeHasSqliteFormAndSurvivesClearAndReinit) {
  init();
  EXPECT_EQ(call("update_table_layout_sync_timestamp"), R"("Sync timestamp updated")");
  ASSERT_EQ(call("save_table_layout_local",
                 R"({"tables":[{"id":"1","label":"1","x":1,"y":1,"status":"a"}],"labels":[]})"),
            R"("Table layout saved locally")");
  ASSERT_EQ(call("add_pending_table_layout_change", R"({"changeType":"t","data":"d"})"), "1");

  // Kept as raw text so that the answer after the second init can be compared as a whole, time
  // included.
  const std::string status = call("get_table_layout_sync_status");
  const Json parsed = Json::parse(status);
  EXPECT_TRUE(std::regex_match(parsed["last_sync"].get<std::string>(),
                               std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
      << status;
  EXPECT_EQ(parsed["pending_changes"], 1);

  // A second init keeps plan, queue and time.
  const std::string plan = call("get_local_table_layout");
  // Seeding must not overwrite the existing sync_metadata row, or the time of the last sync would
  // be lost at each start.
  init();
  EXPECT_EQ(call("get_table_layout_sync_status"), status);
  EXPECT_EQ(call("get_local_table_layout"), plan);

  EXPECT_EQ(call("clear_all_table_layout_data"), R"("All table layout data cleared")");
  EXPECT_EQ(call("get_local_table_layout"), R"({"tables":[],"labels":[]})");
  // Clearing empties the plan and the queue but leaves the time, so a null last_sync cannot be
  // used to detect a cleared store.
  EXPECT_EQ(Json::parse(call("get_table_layout_sync_status"))["last_sync"], parsed["last_sync"]);
  EXPECT_EQ(Json::parse(call("get_table_layout_sync_status"))["pending_changes"], 0);
}

// Arguments are read before the file is touched: a refused call does not
// even create the data directory.
TEST_F(TableLayoutStore, MalformedArgumentsAreRefusedBeforeTheFileIsOpened) {
  struct Case {
    const char* command;
    const char* args;
    const char* error;
  };
  // Argument names are camelCase although answers use snake_case, so "change_type" is refused. Ids
  // are strict integers: 1.0 is rejected for changeId, whereas coordinates take integers and reals
  // alike. An array entry must have its full length; four elements are too few for a table.
  const Case cases[] = {
      {"remove_synced_table_layout_change", R"({"id":1})",
       "invalid args `changeId` for command `remove_synced_table_layout_change`: command "
       "remove_synced_table_layout_change missing required key changeId"},
      {"increment_table_layout_change_retry_count", R"({"id":1})",
       "invalid args `changeId` for command `increment_table_layout_change_retry_count`: "
       "command increment_table_layout_change_retry_count missing required key changeId"},
      {"remove_synced_table_layout_change", R"({"changeId":1.0})",
       "invalid args `changeId` for command `remove_synced_table_layout_change`: invalid type: "
       "floating point `1.0`, expected i64"},
      {"save_table_layout_local", R"({"tables":["t"],"labels":[]})",
       "invalid args `tables` for command `save_table_layout_local`: invalid type: string "
       "\"t\", expected struct TableItem"},
      {"save_table_layout_local", R"({"tables":[["1","1",0,0]],"labels":[]})",
       "invalid args `tables` for command `save_table_layout_local`: invalid length 4, "
       "expected struct TableItem with 5 elements"},
      {"save_table_layout_local", R"({"tables":[],"labels":[{"id":"L","x":0,"y":0}]})",
       "invalid args `labels` for command `save_table_layout_local`: missing field `text`"},
      {"save_table_layout_local", R"({"tables":[],"labels":[[1,"a",0,0]]})",
       "invalid args `labels` for command `save_table_layout_local`: invalid type: integer "
       "`1`, expected a string"},
      {"save_table_layout_local", R"({"tables":[]})",
       "invalid args `labels` for command `save_table_layout_local`: command "
       "save_table_layout_local missing required key labels"},
      {"add_pending_table_layout_change", R"({"change_type":"t","data":"d"})",
       "invalid args `changeType` for command `add_pending_table_layout_change`: command "
       "add_pending_table_layout_change missing required key changeType"},
  };
  for (const auto& c : cases) {
    // The arguments are printed on failure because several cases share one command.
    EXPECT_EQ(call(c.command, c.args), std::string("error: ") + c.error) << c.args;
  }
  // Checked once after all cases, since a single call that got as far as opening would have
  // created the directory. For the same reason init() is not called here.
  EXPECT_FALSE(std::filesystem::exists(data_dir_));
}

TEST_F(TableLayoutStore, UnusableDataDirectoryFailsEveryCommandWithItsOpeningText) {
  struct Case {
    const char* name;
    std::filesystem::path dir;
    const char* error;
  };
  // The temporary stream is closed at the end of this statement, leaving a regular file where a
  // parent directory is needed.
  std::ofstream(scratch_ / "plain-file") << "not a folder";
  // Creates a directory under the database's own file name, so the data directory is usable and
  // only the opening can fail.
  std::filesystem::create_directories(scratch_ / "d" / "table_layout.db");
  // One case for each stage of opening, in the order they run: finding the path, creating the
  // directory, opening the file.
  const Case cases[] = {
      {"no data dir", std::filesystem::path(), "Failed to get app data directory: unknown path"},
      {"dir under a file", scratch_ / "plain-file" / kBundleIdentifier,
       "Failed to create database directory: Not a directory"},
      {"file is a directory", scratch_ / "d",
       "Failed to open database: unable to open database file"},
  };
  for (const auto& c : cases) {
    data_dir_ = c.dir;
    // Every command goes through the same opening steps, so all ten must give the same text for a
    // given case.
    for (const auto& [name, args] : kCommands) {
      EXPECT_EQ(call(name, args), std::string("error: ") + c.error) << c.name << ": " << name;
    }
  }
}

// Without the schema every command fails at its first statement with that
// step's text.
TEST_F(TableLayoutStore, EachCommandNamesItsFailedStep) {
  // SQLite can create a missing file but not its parent directory, so the test makes the directory
  // before creating an empty database.
  std::filesystem::create_directories(data_dir_);
  { SQLite::Database db(file().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE); }
  // Matched to kCommands by position: a command added or moved there needs the same change here.
  const char* const expected[] = {
      nullptr,  // init creates what is missing
      "Failed to clear table_items: no such table: table_items",
      "Failed to prepare table query: no such table: table_items",
      "Failed to clear tables: no such table: table_items",
      "Failed to add pending change: no such table: pending_changes",
      "Failed to prepare query: no such table: pending_changes",
      "Failed to remove pending change: no such table: pending_changes",
      "Failed to increment retry count: no such table: pending_changes",
      "Failed to get last sync: no such table: sync_metadata",
      "Failed to update sync timestamp: no such table: sync_metadata",
  };
  // Starts at 1 because running init would create the tables and let the commands after it
  // succeed.
  for (std::size_t i = 1; i < std::size(kCommands); ++i) {
    EXPECT_EQ(call(kCommands[i][0], kCommands[i][1]), std::string("error: ") + expected[i])
        << kCommands[i][0];
  }

  // Schema steps: a name already taken by an index stops creation there; the
  // tables made before it stay.
  {
    SQLite::Database db(file().string(), SQLite::OPEN_READWRITE);
    // The index needs some table to stand on; "other" has no further role.
    db.exec("CREATE TABLE other (a)");
    // Tables and indexes share one set of names in SQLite, and IF NOT EXISTS does not excuse a
    // clash with an index.
    db.exec("CREATE INDEX pending_changes ON other (a)");
  }
  EXPECT_EQ(call("init_table_layout_database"),
            "error: Failed to create pending_changes table: there is already an index named "
            "pending_changes");
  // The read succeeds because table_items and label_items are created before pending_changes and
  // are not rolled back when that step fails.
  EXPECT_EQ(call("get_local_table_layout"), R"({"tables":[],"labels":[]})");

  // A stored value of the wrong type fails the whole read.
  {
    SQLite::Database db(file().string(), SQLite::OPEN_READWRITE);
    // A REAL column converts text that looks like a number, so '5' would be stored as 5.0. 'left'
    // cannot be converted and stays text, which SQLite accepts.
    db.exec("INSERT INTO table_items (id, label, x, y, status) VALUES ('1', '1', 'left', 0, 'a')");
  }
  // The index counts from 0: id, label, then x at 2. One unreadable row fails the command instead
  // of being skipped, so a caller never gets a partial plan.
  EXPECT_EQ(call("get_local_table_layout"),
            "error: Failed to collect tables: Invalid column type Text at index: 2, name: x");
}

}  // namespace
}  // namespace qm::stores
