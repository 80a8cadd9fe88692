/*
 * Runs the menu store against a real SQLite file in a scratch directory and compares its answers,
 * error texts and stored rows with exact expected text. Tests either send a command name and JSON
 * arguments through the dispatcher or call the C++ functions directly when they need typed values.
 * Rows are read back through a second connection, so a check does not depend on the store's own
 * reading code. The store's connection is one slot for the whole process, so the fixture empties
 * it around a test, and commands can succeed only after open().
 */
#include "stores/menu_db.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <asio/thread_pool.hpp>
#include <fstream>
#include <limits>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/dispatcher.h"
#include "list_answer_text.h"
#include "scratch_dir.h"

namespace qm::stores {
namespace {

// Accepts a UTC time whose offset is written as +00:00, with no fraction or with exactly 3, 6 or 9
// fraction digits. "2024-01-03T00:00:00+00:00" matches; a trailing "Z" or a two-digit fraction
// does not.
const std::regex kRfc3339(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{3}|\.\d{6}|\.\d{9})?\+00:00)");

// The page's view of the store: commands run through the command table, as
// the bridge runs them, against a data directory of the test's own.
class MenuStore : public testing::Test {
 protected:
  // The slot outlives the fixture, so it is emptied here as well as at the end. The test of
  // commands before opening depends on starting with an empty slot.
  void SetUp() override { menu_db_reset_for_tests(); }
  // Runs before the fixture's members are destroyed, so the connection to the file is closed while
  // dir_ still exists.
  void TearDown() override { menu_db_reset_for_tests(); }

  // A failed ASSERT returns only from this helper. The test body carries on after it and will then
  // report "Query returned no rows" errors as well.
  void open() { ASSERT_TRUE(menu_db_init(app_).ok()); }

  /// The command's answer as compact JSON, or "error: " and its text.
  std::string call(std::string_view name, const char* args = "{}") {
    auto r = dispatcher_.run(name, Json::parse(args));
    // A text answer is dumped as JSON and keeps its quotes, which is why expected messages are
    // written R"("...")" while error texts are compared without quotes.
    return r.ok() ? r.value().dump() : "error: " + r.error();
  }

  // Must name the same directory as the first argument of app_ below; otherwise peek() would look
  // at a different place from the one the store writes to.
  std::filesystem::path file() const { return dir_.path() / "data" / "menu_offline.db"; }

  /// A second connection to the file, to look at rows as stored.
  SQLite::Database peek() const { return SQLite::Database(file(), SQLite::OPEN_READWRITE); }

  // Flattens a result to text: columns joined by "|", rows ended by ";", SQL NULL as the word
  // NULL. Two rows of three columns read "1|NULL|1;2|30|1;", and no rows give an empty string.
  std::string row(const std::string& query) {
    // A fresh connection for each call sees only what the store has committed, and leaves the
    // store's own connection settings, such as foreign key enforcement, untouched. It is opened
    // without the create flag, so a missing file throws instead of giving an empty database.
    auto db = peek();
    SQLite::Statement st(db, query);
    std::string out;
    while (st.executeStep()) {
      for (int i = 0; i < st.getColumnCount(); ++i) {
        out += (i ? "|" : "");
        out += st.getColumn(i).isNull() ? "NULL" : st.getColumn(i).getString();
      }
      out += ";";
    }
    return out;
  }

  // The order of these members matters: app_ takes its paths from dir_, and dispatcher_ is built
  // from app_, client_ and pool_. Members are constructed from top to bottom and destroyed in
  // reverse.
  ScratchDir dir_;
  AppHandle app_{dir_.path() / "data", dir_.path() / "downloads", nullptr};
  HttpClient client_;
  asio::thread_pool pool_{1};
  Dispatcher dispatcher_{app_, client_, pool_};
};

// `fields` is a run of JSON members without braces, placed after the defaults. A key that repeats
// a default overrides it because the last one counts: "dish_name":"Chai" wins over "Tea". An empty
// string adds no comma, which keeps the JSON valid.
std::string item_json(const std::string& fields) {
  return R"({"item":{"dish_name":"Tea","category":"Drinks","price":10,)"
         R"("availability_status":"AVAILABLE","is_combo":false,"is_mrp":false,)"
         R"("food_type":"veg","deleted":false,"synced":false)" +
         (fields.empty() ? "" : "," + fields) + "}}";
}

// Leaves `id` unset, so saving the result inserts a row instead of updating one. `synced` also
// keeps its default, which the bulk save test sees stored as 0.
MenuItem item(std::optional<std::int64_t> server_id, const std::string& name) {
  MenuItem i;
  i.server_id = server_id;
  i.dish_name = name;
  i.category = "Mains";
  i.price = 100.0;
  i.availability_status = "AVAILABLE";
  i.food_type = "veg";
  return i;
}

// --- opening -------------------------------------------------------------------

TEST_F(MenuStore, OpeningCreatesTheTablesIndexesAndKeyExactly) {
  open();
  struct Column {
    const char* table;
    std::string columns;  // name type notnull default pk, per column
  };
  const Column tables[] = {
      {"menu_items",
       "id INTEGER 0 NULL 1;server_id INTEGER 0 NULL 0;menu_id INTEGER 0 NULL 0;"
       "s_no INTEGER 0 NULL 0;dish_name TEXT 1 NULL 0;category TEXT 1 NULL 0;"
       "description TEXT 0 NULL 0;price REAL 1 NULL 0;dish_image TEXT 0 NULL 0;"
       "availability_status TEXT 1 'AVAILABLE' 0;highlight_status TEXT 0 NULL 0;"
       "is_combo INTEGER 1 0 0;is_mrp INTEGER 1 0 0;food_type TEXT 1 'veg' 0;"
       "created_at TEXT 0 NULL 0;updated_at TEXT 0 NULL 0;deleted INTEGER 1 0 0;"
       "synced INTEGER 1 0 0;"},
      {"pending_changes",
       "id INTEGER 0 NULL 1;item_id INTEGER 0 NULL 0;server_id INTEGER 0 NULL 0;"
       "operation TEXT 1 NULL 0;data TEXT 1 NULL 0;created_at TEXT 1 NULL 0;"
       "retry_count INTEGER 1 0 0;"},
      {"sync_metadata", "key TEXT 0 NULL 1;value TEXT 1 NULL 0;updated_at TEXT 1 NULL 0;"},
  };
  for (const Column& t : tables) {
    // A column without a default gives SQL NULL, turned into the word here. Text defaults come
    // back as SQL expressions, so 'AVAILABLE' keeps its quotes in the expected list.
    std::string spaced =
        row("SELECT name, type, \"notnull\", coalesce(dflt_value, 'NULL'), pk "
            "FROM pragma_table_info('" +
            std::string(t.table) + "')");
    // row() separates columns with "|"; spaces make the result comparable with the table above, as
    // in "id INTEGER 0 NULL 1;".
    std::replace(spaced.begin(), spaced.end(), '|', ' ');
    EXPECT_EQ(spaced, t.columns) << t.table;
  }
  // The index that SQLite makes by itself for a UNIQUE constraint has no SQL text, so `sql IS NOT
  // NULL` leaves just the ones created by name.
  EXPECT_EQ(row("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                "ORDER BY name"),
            "idx_menu_items_server_id|menu_items;idx_menu_items_synced|menu_items;"
            "idx_pending_changes_item_id|pending_changes;");
  // One name comes back per indexed column, so a second column added to one of these indexes would
  // show up as an extra entry.
  EXPECT_EQ(row("SELECT name FROM pragma_index_info('idx_menu_items_server_id') UNION ALL "
                "SELECT name FROM pragma_index_info('idx_menu_items_synced') UNION ALL "
                "SELECT name FROM pragma_index_info('idx_pending_changes_item_id')"),
            "server_id;synced;item_id;");
  EXPECT_EQ(row("SELECT \"table\", \"from\", \"to\", on_delete "
                "FROM pragma_foreign_key_list('pending_changes')"),
            "menu_items|item_id|id|CASCADE;");
  // AUTOINCREMENT keys and the unique cloud id.
  EXPECT_NE(row("SELECT sql FROM sqlite_master WHERE name = 'menu_items'")
                .find("id INTEGER PRIMARY KEY AUTOINCREMENT"),
            std::string::npos);
  // The primary key adds nothing to this count: an INTEGER PRIMARY KEY is the table's rowid and
  // needs no index of its own. The one unique index is therefore that of the cloud id.
  EXPECT_EQ(row("SELECT count(*) FROM pragma_index_list('menu_items') WHERE \"unique\" = 1"), "1;");
}

TEST_F(MenuStore, ReopeningKeepsEveryRowAndSwapsTheConnection) {
  open();
  // The first 7 characters are {"id":1, enough to show that the first row of a new file got id 1
  // without repeating the whole answer.
  ASSERT_EQ(call("save_menu_item", item_json("").c_str()).substr(0, 7), R"({"id":1)");
  EXPECT_EQ(call("init_menu_database"), R"("Database initialized successfully")");
  EXPECT_EQ(row("SELECT count(*) FROM menu_items"), "1;");
  EXPECT_EQ(row("SELECT count(*) FROM pending_changes"), "1;");
  EXPECT_EQ(call("get_menu_sync_status"),
            R"({"pending_changes":1,"last_sync":null,"is_syncing":false})");
}

TEST_F(MenuStore, FailedOpeningsAnswerTheirStepAndKeepTheSlot) {
  // A file where the data directory should be.
  { std::ofstream(dir_.path() / "blocked") << "x"; }
  // The data directory would lie below a regular file, so the failure comes from creating
  // directories, before SQLite is involved.
  const AppHandle blocked(dir_.path() / "blocked" / "data", dir_.path(), nullptr);
  auto r = init_menu_database(blocked);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "Failed to initialize database: Failed to create app data directory: "
            "Not a directory");

  // With empty paths the first step already fails, so this error carries the prefix of the path
  // lookup and not that of creating the directory.
  const AppHandle unknown("", "", nullptr);
  EXPECT_EQ(init_menu_database(unknown).error(),
            "Failed to initialize database: Failed to get app data directory: unknown path");

  // A directory in place of the file: SQLite cannot open it.
  std::filesystem::create_directories(dir_.path() / "dir" / "menu_offline.db");
  // The directory exists already, so creating it succeeds and the failure moves on to the step
  // that opens the file.
  const AppHandle unopenable(dir_.path() / "dir", dir_.path(), nullptr);
  EXPECT_EQ(init_menu_database(unopenable).error(),
            "Failed to initialize database: Failed to open menu database: unable to open "
            "database file");

  // None of them emptied or replaced a working slot.
  open();
  // After this failure the list command must still answer "[]". An emptied slot would answer
  // "Query returned no rows" instead.
  ASSERT_FALSE(init_menu_database(unopenable).ok());
  EXPECT_EQ(call("get_local_menu_items"), "[]");
}

TEST_F(MenuStore, EveryCommandBeforeOpeningAnswersNoRows) {
  struct Case {
    const char* name;
    const char* args;
    const char* prefix;
  };
  for (const Case& c : {
           Case{"get_local_menu_items", "{}", "Failed to get menu items: "},
           Case{"save_menu_item", nullptr, "Failed to save menu item: "},
           Case{"bulk_save_menu_items", R"({"items":[]})", "Failed to save menu items: "},
           Case{"delete_local_menu_item", R"({"id":1})", "Failed to delete menu item: "},
           Case{"mark_menu_item_synced", R"({"id":1})", "Failed to mark item as synced: "},
           Case{"add_pending_sync_change", R"({"operation":"X","data":"{}"})",
                "Failed to add pending change: "},
           Case{"get_pending_sync_changes", "{}", "Failed to get pending changes: "},
           Case{"remove_synced_change", R"({"id":1})", "Failed to remove pending change: "},
           Case{"increment_change_retry_count", R"({"id":1})", "Failed to increment retry count: "},
           Case{"update_sync_timestamp", "{}", "Failed to update sync timestamp: "},
           Case{"get_menu_sync_status", "{}", "Failed to get sync status: "},
           Case{"clear_menu_database", "{}", "Failed to clear menu database: "},
       }) {
    // A null `args` stands for a complete item, built here because the table holds only plain
    // pointers. The local string keeps the text alive during the call. Arguments have to be valid
    // in each case, or the answer would be an argument error and the slot check would not be
    // reached.
    const std::string args = c.args ? c.args : item_json("");
    EXPECT_EQ(call(c.name, args.c_str()),
              std::string("error: ") + c.prefix + "Query returned no rows")
        << c.name;
  }
}

TEST_F(MenuStore, FreshStoreAnswersEmptyListsAndStatus) {
  open();
  EXPECT_EQ(call("get_local_menu_items"), "[]");
  EXPECT_EQ(call("get_pending_sync_changes"), "[]");
  EXPECT_EQ(call("get_menu_sync_status"),
            R"({"pending_changes":0,"last_sync":null,"is_syncing":false})");
}

// --- saving and deleting one item ----------------------------------------------

TEST_F(MenuStore, SavingANewItemAnswersItUnsyncedAndQueuesCreate) {
  open();
  const std::string saved =
      call("save_menu_item", item_json(R"("server_id":55,"synced":true)").c_str());
  // The price was sent as 10 and comes back as 10.0, since the record holds it as a floating point
  // number. `synced` was sent as true and is answered as false.
  EXPECT_EQ(saved, R"({"id":1,"server_id":55,"menu_id":null,"s_no":null,"dish_name":"Tea",)"
                   R"("category":"Drinks","description":null,"price":10.0,"dish_image":null,)"
                   R"("availability_status":"AVAILABLE","highlight_status":null,"is_combo":false,)"
                   R"("is_mrp":false,"food_type":"veg","created_at":null,"updated_at":null,)"
                   R"("deleted":false,"synced":false})");
  // The row keeps the flag as sent; the queue holds the answer itself.
  EXPECT_EQ(row("SELECT synced FROM menu_items WHERE id = 1"), "1;");
  auto db = peek();
  SQLite::Statement q(db,
                      "SELECT item_id, server_id, operation, data, retry_count "
                      "FROM pending_changes");
  ASSERT_TRUE(q.executeStep());
  EXPECT_EQ(q.getColumn(0).getInt64(), 1);
  EXPECT_EQ(q.getColumn(1).getInt64(), 55);
  EXPECT_EQ(q.getColumn(2).getString(), "CREATE");
  EXPECT_EQ(q.getColumn(3).getString(), saved);
  EXPECT_EQ(q.getColumn(4).getInt64(), 0);
  // No second row: one save queues exactly one change.
  EXPECT_FALSE(q.executeStep());
}

TEST_F(MenuStore, SavingWithAnIdUpdatesTheRowAndQueuesUpdate) {
  open();
  call("save_menu_item", item_json(R"("created_at":"c0","updated_at":"u0")").c_str());
  const std::string saved = call(
      "save_menu_item",
      item_json(R"("id":1,"dish_name":"Chai","created_at":"c1","updated_at":"u1","synced":true)")
          .c_str());
  EXPECT_NE(saved.find(R"("id":1,)"), std::string::npos);
  // The answer repeats the item as sent, so it shows "c1" although the row keeps its first
  // created_at, "c0". A caller can't take this field of the answer as what is stored.
  EXPECT_NE(saved.find(R"("created_at":"c1","updated_at":"u1","deleted":false,"synced":false})"),
            std::string::npos);
  // created_at stays as stored; synced is the item's own flag.
  EXPECT_EQ(row("SELECT dish_name, created_at, updated_at, synced FROM menu_items"),
            "Chai|c0|u1|1;");

  // An id that no row has changes nothing and still queues an UPDATE.
  const std::string ghost =
      call("save_menu_item", item_json(R"("id":99,"dish_name":"Ghost")").c_str());
  EXPECT_EQ(ghost.substr(0, 8), R"({"id":99)");
  EXPECT_EQ(row("SELECT id, dish_name FROM menu_items"), "1|Chai;");
  EXPECT_EQ(row("SELECT item_id, operation FROM pending_changes ORDER BY id"),
            "1|CREATE;1|UPDATE;99|UPDATE;");
}

TEST_F(MenuStore, SavingATakenCloudIdFailsAndQueuesNothing) {
  open();
  call("save_menu_item", item_json(R"("server_id":5)").c_str());
  // A single save does not replace a row with the same cloud id, unlike a bulk save. The insert
  // fails before the queueing step, so the count below stays at the 1 left by the first save.
  EXPECT_EQ(call("save_menu_item", item_json(R"("server_id":5)").c_str()),
            "error: Failed to save menu item: UNIQUE constraint failed: menu_items.server_id");
  EXPECT_EQ(row("SELECT count(*) FROM pending_changes"), "1;");
}

TEST_F(MenuStore, BadArgumentsNeverReachTheStore) {
  open();
  EXPECT_EQ(call("save_menu_item", R"({"item":{"dish_name":"Tea"}})"),
            "error: invalid args `item` for command `save_menu_item`: missing field `category`");
  EXPECT_EQ(call("delete_local_menu_item", R"({"id":1.5})"),
            "error: invalid args `id` for command `delete_local_menu_item`: invalid type: "
            "floating point `1.5`, expected i64");
  EXPECT_EQ(call("add_pending_sync_change", R"({"itemId":null,"data":"{}"})"),
            "error: invalid args `operation` for command `add_pending_sync_change`: command "
            "add_pending_sync_change missing required key operation");
  // The store is open, so an accepted save, delete or queue command would have left a row here.
  // Zero shows that the arguments were refused before the store was called.
  EXPECT_EQ(row("SELECT count(*) FROM pending_changes"), "0;");
}

TEST_F(MenuStore, SoftDeleteHidesTheItemAndQueuesDelete) {
  open();
  call("save_menu_item", item_json(R"("server_id":8)").c_str());
  call("save_menu_item", item_json(R"("dish_name":"Coffee")").c_str());
  EXPECT_EQ(call("delete_local_menu_item", R"({"id":1,"serverId":8})"),
            R"("Item deleted locally")");
  // No row has id 42, yet the command succeeds and still queues a DELETE, as the last check of
  // this test shows.
  EXPECT_EQ(call("delete_local_menu_item", R"({"id":42,"serverId":null})"),
            R"("Item deleted locally")");

  const std::string listed = call("get_local_menu_items");
  // The text the window's bridge is handed is that value's very text.
  EXPECT_EQ(list_answer_text(dispatcher_, "get_local_menu_items"), listed);
  // The comma in the pattern keeps id 1 from matching 10 or 12, and the quote before `id` keeps
  // "server_id" from matching.
  EXPECT_EQ(listed.find(R"("id":1,)"), std::string::npos);
  EXPECT_NE(listed.find(R"("id":2,)"), std::string::npos);

  auto db = peek();
  SQLite::Statement stored(db, "SELECT deleted, synced, updated_at FROM menu_items WHERE id = 1");
  ASSERT_TRUE(stored.executeStep());
  EXPECT_EQ(stored.getColumn(0).getInt(), 1);
  EXPECT_EQ(stored.getColumn(1).getInt(), 0);
  // The time can't be known in advance, so only its form is checked. The row was saved without
  // updated_at, so the stamp must come from the delete.
  EXPECT_TRUE(std::regex_match(stored.getColumn(2).getString(), kRfc3339));
  EXPECT_EQ(row("SELECT item_id, server_id, operation, data FROM pending_changes "
                "WHERE operation = 'DELETE' ORDER BY id"),
            R"(1|8|DELETE|{"id":1,"server_id":8};42|NULL|DELETE|{"id":42,"server_id":null};)");
}

TEST_F(MenuStore, MarkingSyncedSetsTheFlagAndTheCloudId) {
  open();
  call("save_menu_item", item_json(R"("server_id":3)").c_str());
  call("save_menu_item", item_json("").c_str());
  // Leaving out serverId does not keep the stored cloud id: row 1 goes from 3 to NULL. A caller
  // that wants to keep it has to pass it again.
  EXPECT_EQ(call("mark_menu_item_synced", R"({"id":1})"), R"("Item marked as synced")");
  EXPECT_EQ(call("mark_menu_item_synced", R"({"id":2,"serverId":30})"),
            R"("Item marked as synced")");
  EXPECT_EQ(row("SELECT id, server_id, synced FROM menu_items ORDER BY id"), "1|NULL|1;2|30|1;");
}

// --- the cloud's list ------------------------------------------------------------

TEST_F(MenuStore, BulkSaveReplacesByCloudIdAndKeepsOtherRows) {
  open();
  ASSERT_TRUE(menu_db_save_item(item(10, "Old ten")).ok());          // id 1
  ASSERT_TRUE(menu_db_save_item(item(std::nullopt, "Local")).ok());  // id 2
  ASSERT_TRUE(menu_db_save_item(item(20, "Twenty")).ok());           // id 3

  MenuItem ten = item(10, "New ten");
  ten.id = 1;  // ignored: the row gets a new local id
  MenuItem loose = item(std::nullopt, "No cloud id");
  // An empty list is a success that changes nothing; the ids below still go on from 4.
  EXPECT_EQ(call("bulk_save_menu_items", R"({"items":[]})"), R"("Menu items saved successfully")");
  ASSERT_TRUE(bulk_save_menu_items({ten, loose}).ok());
  ASSERT_TRUE(bulk_save_menu_items({loose}).ok());
  // Replacing cloud id 10 deletes row 1 and inserts a new one, which gets 4 because AUTOINCREMENT
  // does not reuse ids. The item without a cloud id gets 5 and then 6: NULLs do not clash in a
  // UNIQUE column, so saving it twice gives two rows.
  EXPECT_EQ(row("SELECT id, server_id, dish_name, synced FROM menu_items ORDER BY id"),
            "2|NULL|Local|0;3|20|Twenty|0;4|10|New ten|1;5|NULL|No cloud id|1;"
            "6|NULL|No cloud id|1;");
}

TEST_F(MenuStore, BulkSaveIsAllOrNothing) {
  open();
  ASSERT_TRUE(menu_db_save_item(item(1, "Kept")).ok());
  const std::string before = row("SELECT * FROM menu_items ORDER BY id");

  // The middle item cannot be stored (SQLite keeps a NaN price as NULL, which
  // the column refuses), after the first has already been written.
  MenuItem bad = item(3, "Bad");
  bad.price = std::numeric_limits<double>::quiet_NaN();
  // The first item has already replaced "Kept" when the third one fails, so the rollback must
  // bring back the old row with its old id as well as remove "New".
  auto r = bulk_save_menu_items({item(1, "Replaced"), item(2, "New"), bad, item(4, "Late")});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Failed to save menu items: NOT NULL constraint failed: menu_items.price");
  EXPECT_EQ(row("SELECT * FROM menu_items ORDER BY id"), before);

  // The connection is usable again: nothing was left open.
  ASSERT_TRUE(bulk_save_menu_items({item(2, "New")}).ok());
  // "Kept" from the start of the test plus the "New" just saved.
  EXPECT_EQ(row("SELECT count(*) FROM menu_items"), "2;");
}

// --- the queue and the sync state -------------------------------------------------

TEST_F(MenuStore, QueueListsOldestFirstAndCountsRetries) {
  open();
  int id = 0;
  for (const char* op : {"CREATE", "UPDATE", "DELETE"}) {
    const std::string args = std::string(R"({"operation":")") + op + R"(","data":"{\"k\":1}"})";
    EXPECT_EQ(call("add_pending_sync_change", args.c_str()), std::to_string(++id));
  }
  // Queue order follows the time written, not the id.
  auto db = peek();
  // Reverses the order: id 1 gets 2024-01-03 and id 3 gets 2024-01-01. The parentheses are needed
  // because || binds tighter than minus in SQLite.
  db.exec("UPDATE pending_changes SET created_at = '2024-01-0' || (4 - id) || 'T00:00:00+00:00'");
  EXPECT_EQ(call("increment_change_retry_count", R"({"id":2})"), R"("Retry count incremented")");
  EXPECT_EQ(call("increment_change_retry_count", R"({"id":2})"), R"("Retry count incremented")");
  EXPECT_EQ(call("get_pending_sync_changes"),
            R"([{"id":3,"item_id":null,"server_id":null,"operation":"DELETE",)"
            R"("data":"{\"k\":1}","created_at":"2024-01-01T00:00:00+00:00","retry_count":0},)"
            R"({"id":2,"item_id":null,"server_id":null,"operation":"UPDATE",)"
            R"("data":"{\"k\":1}","created_at":"2024-01-02T00:00:00+00:00","retry_count":2},)"
            R"({"id":1,"item_id":null,"server_id":null,"operation":"CREATE",)"
            R"("data":"{\"k\":1}","created_at":"2024-01-03T00:00:00+00:00","retry_count":0}])");

  EXPECT_EQ(call("remove_synced_change", R"({"id":2})"), R"("Pending change removed")");
  // Removing or counting up an id that is not in the queue succeeds and changes no row, so
  // repeating a removal does no harm.
  EXPECT_EQ(call("remove_synced_change", R"({"id":77})"), R"("Pending change removed")");
  EXPECT_EQ(call("increment_change_retry_count", R"({"id":77})"), R"("Retry count incremented")");
  EXPECT_EQ(row("SELECT id, retry_count FROM pending_changes ORDER BY id"), "1|0;3|0;");
}

TEST_F(MenuStore, FreshQueueEntriesAreStampedNow) {
  open();
  // The store does not limit `operation` to CREATE, UPDATE and DELETE, nor does it require `data`
  // to be JSON; both are kept as given.
  EXPECT_EQ(call("add_pending_sync_change",
                 R"({"itemId":null,"serverId":9,"operation":"RENAME","data":"x"})"),
            "1");
  auto changes = get_pending_sync_changes();
  ASSERT_TRUE(changes.ok());
  ASSERT_EQ(changes.value().size(), 1u);
  EXPECT_EQ(changes.value()[0].server_id, 9);
  EXPECT_EQ(changes.value()[0].operation, "RENAME");
  EXPECT_TRUE(std::regex_match(changes.value()[0].created_at, kRfc3339));
}

TEST_F(MenuStore, SyncStatusBeforeAndAfterTheTimestamp) {
  open();
  call("add_pending_sync_change", R"({"operation":"CREATE","data":"{}"})");
  EXPECT_EQ(call("get_menu_sync_status"),
            R"({"pending_changes":1,"last_sync":null,"is_syncing":false})");
  EXPECT_EQ(call("update_sync_timestamp"), R"("Sync timestamp updated")");

  const std::string stored =
      row("SELECT value, updated_at FROM sync_metadata "
          "WHERE key = 'last_sync'");
  const std::string value = stored.substr(0, stored.find('|'));
  EXPECT_TRUE(std::regex_match(value, kRfc3339)) << value;
  // Both columns must hold the same text down to the last digit, so one time stamp has to serve
  // for both.
  EXPECT_EQ(stored, value + "|" + value + ";");
  EXPECT_EQ(call("get_menu_sync_status"),
            R"({"pending_changes":1,"last_sync":")" + value + R"(","is_syncing":false})");
}

TEST_F(MenuStore, ClearEmptiesAllRestartsIdsAndEnforcesForeignKeys) {
  open();
  // Without foreign keys a change may name an item that does not exist.
  EXPECT_EQ(call("add_pending_sync_change", R"({"itemId":500,"operation":"X","data":"{}"})"), "1");
  call("save_menu_item", item_json("").c_str());
  call("update_sync_timestamp");

  EXPECT_EQ(call("clear_menu_database"), R"("Menu database cleared successfully")");
  // Joins the three counts into one text, so three empty tables read "000".
  EXPECT_EQ(row("SELECT (SELECT count(*) FROM menu_items) || (SELECT count(*) FROM "
                "pending_changes) || (SELECT count(*) FROM sync_metadata)"),
            "000;");
  EXPECT_EQ(call("get_menu_sync_status"),
            R"({"pending_changes":0,"last_sync":null,"is_syncing":false})");

  // The same call succeeded at the start of the test. Clearing switched foreign keys on for this
  // connection, and no item 500 exists.
  EXPECT_EQ(call("add_pending_sync_change", R"({"itemId":500,"operation":"X","data":"{}"})"),
            "error: Failed to add pending change: FOREIGN KEY constraint failed");
  // Id 1 was already used before the clear, so getting it again shows that the AUTOINCREMENT
  // counter was restarted too.
  EXPECT_EQ(call("save_menu_item", item_json("").c_str()).substr(0, 7), R"({"id":1)");
  EXPECT_EQ(row("SELECT id, item_id, operation FROM pending_changes"), "1|1|CREATE;");

  // A new connection no longer enforces them.
  EXPECT_EQ(call("init_menu_database"), R"("Database initialized successfully")");
  // The answer is 2 because the CREATE change queued above holds id 1.
  EXPECT_EQ(call("add_pending_sync_change", R"({"itemId":500,"operation":"X","data":"{}"})"), "2");
}

TEST_F(MenuStore, ConcurrentCommandsShareTheOneConnectionSafely) {
  open();
  // Task commands run on several pool threads at once; the connection has no
  // SQLite mutex of its own, so only the slot's lock keeps this sound.
  constexpr int kThreads = 4;
  constexpr int kSavesEach = 8;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is captured by value, since the loop goes on changing its own copy while the threads
    // run.
    threads.emplace_back([t] {
      for (int i = 0; i < kSavesEach; ++i) {
        // Gives a different cloud id for each save: thread 2 at step 3 uses 203. The factor 100
        // must stay at least as large as kSavesEach, or ranges would overlap and saves would fail
        // on the UNIQUE column.
        EXPECT_TRUE(save_menu_item(item(t * 100 + i, "Dish")).ok());
        EXPECT_TRUE(get_local_menu_items().ok());
      }
    });
  }
  // Joining first means that the counts below see finished work; destroying a thread that is still
  // joinable would also end the process.
  for (auto& th : threads) th.join();
  // 4 threads with 8 saves each give 32 distinct rows.
  EXPECT_EQ(row("SELECT count(DISTINCT id), count(DISTINCT server_id) FROM menu_items"), "32|32;");
  // Saving and queueing are separate steps, and other threads may save in between. Matching both
  // ids proves that each change names the item of its own save and not the latest one in the
  // table.
  EXPECT_EQ(row("SELECT count(*) FROM pending_changes p JOIN menu_items m ON m.id = p.item_id "
                "AND m.server_id = p.server_id WHERE p.operation = 'CREATE'"),
            "32;");
}

TEST_F(MenuStore, ListingGivesLiveItemsNewestIdFirst) {
  open();
  for (const char* name : {"A", "B", "C"}) {
    ASSERT_TRUE(menu_db_save_item(item(std::nullopt, name)).ok());
  }
  ASSERT_TRUE(menu_db_soft_delete(2).ok());
  auto items = get_local_menu_items();
  ASSERT_TRUE(items.ok());
  ASSERT_EQ(items.value().size(), 2u);
  EXPECT_EQ(items.value()[0].dish_name, "C");
  EXPECT_EQ(items.value()[0].id, 3);
  EXPECT_EQ(items.value()[1].dish_name, "A");
  // Only the id is filled in before comparing, so an item has to come back from the store equal to
  // what was passed in.
  MenuItem expected = item(std::nullopt, "A");
  expected.id = 1;
  EXPECT_EQ(items.value()[1], expected);
}

}  // namespace
}  // namespace qm::stores
