/*
 * Exercises the orders store through the commands the page calls, against a real database file in
 * a scratch directory. The fixture empties the process-wide slot around each test; a test then
 * starts the store, sends JSON arguments through a Dispatcher and compares the answer text. Where
 * a command cannot show or cause a state, such as the column list, the stored time or a damaged
 * row, the test opens a second connection to the same file. Expected errors are compared as
 * complete texts.
 */
#include "stores/orders_db.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <asio/thread_pool.hpp>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bridge/dispatcher.h"
#include "core/http_client.h"
#include "list_answer_text.h"
#include "scratch_dir.h"

namespace qm::stores {
namespace {

// The expected columns of offline_orders, in table order, as PRAGMA
// table_info reports them; the first 11 are those of the oldest files.
struct ColumnSpec {
  const char* name;
  const char* type;
  bool not_null;
  const char* default_value;  // "" for none
  bool primary_key;
};

// temp_id is a primary key and still not marked NOT NULL, because SQLite does not imply that for a
// TEXT key and table_info reports 0 for it. The order of the entries matters: the migration test
// builds old tables from the first 11, 15 or 21 of them.
constexpr ColumnSpec kOrderColumns[] = {
    {"temp_id", "TEXT", false, "", true},
    {"order_data", "TEXT", true, "", false},
    {"status", "TEXT", true, "", false},
    {"timestamp", "INTEGER", true, "", false},
    {"retry_count", "INTEGER", true, "0", false},
    {"display_id", "TEXT", false, "", false},
    {"total_amount", "REAL", false, "", false},
    {"item_count", "INTEGER", false, "", false},
    {"table_no", "TEXT", false, "", false},
    {"order_type", "TEXT", false, "", false},
    {"created_at", "TEXT", false, "", false},
    {"bill_subtotal", "REAL", false, "", false},
    {"bill_cgst", "REAL", false, "", false},
    {"bill_sgst", "REAL", false, "", false},
    {"bill_service_charge", "REAL", false, "", false},
    {"bill_discount", "REAL", false, "", false},
    {"bill_tip", "REAL", false, "", false},
    {"bill_round_off", "REAL", false, "", false},
    {"bill_payment_mode", "TEXT", false, "", false},
    {"is_finalized", "INTEGER", false, "0", false},
    {"is_check_in", "INTEGER", false, "0", false},
    {"kot_printed", "INTEGER", false, "0", false},
};

// The retry_count entry gives "retry_count INTEGER NOT NULL DEFAULT 0". The result is also used as
// a column definition in CREATE TABLE, so it has to remain valid SQL.
std::string describe(const ColumnSpec& c) {
  return std::string(c.name) + " " + c.type + (c.not_null ? " NOT NULL" : "") +
         (*c.default_value ? std::string(" DEFAULT ") + c.default_value : "") +
         (c.primary_key ? " PRIMARY KEY" : "");
}

// "name TYPE [NOT NULL] [DEFAULT d] [PRIMARY KEY]" per column, in order.
std::vector<std::string> table_columns(const std::filesystem::path& file, const char* table) {
  // Without flags the file is opened read-only, so a missing file throws here and is not created
  // by the check.
  SQLite::Database db(file.string());
  SQLite::Statement q(db, std::string("PRAGMA table_info(") + table + ")");
  std::vector<std::string> out;
  while (q.executeStep()) {
    // A column without a default is reported as NULL and becomes the empty text that ColumnSpec
    // uses for none. The string has to be a named local because the struct below keeps only a
    // pointer into it.
    const std::string dflt = q.getColumn(4).isNull() ? "" : q.getColumn(4).getString();
    // The name and type pointers belong to the statement and end with the next step, so the column
    // is turned into an owned string within the same round. Result columns 1 to 5 are name, type,
    // not-null flag, default and primary key position.
    ColumnSpec c{q.getColumn(1).getText(), q.getColumn(2).getText(), q.getColumn(3).getInt() != 0,
                 dflt.c_str(), q.getColumn(5).getInt() != 0};
    out.push_back(describe(c));
  }
  return out;
}

std::vector<std::string> expected_order_columns() {
  std::vector<std::string> out;
  for (const auto& c : kOrderColumns) out.push_back(describe(c));
  return out;
}

// The connection slot belongs to the process, not to the fixture, so it is emptied before and
// after each test; otherwise a test could run on the file of the one before. The start is left to
// the test, because some need to prepare the file first or to see the start fail.
class OrdersStore : public testing::Test {
 protected:
  void SetUp() override { orders_db_reset(); }
  void TearDown() override {
    // Closes the database before the scratch directory member is destroyed.
    orders_db_reset();
    // Waits for the pool while the client and the directory still exist.
    pool_.join();
  }

  // The directory does not exist yet when a test begins, so a start also covers creating it.
  std::filesystem::path data_dir() const { return scratch_ / "data" / kBundleIdentifier; }
  std::filesystem::path file() const { return data_dir() / "orders_offline.db"; }
  AppHandle app() const { return AppHandle(data_dir(), scratch_ / "downloads", nullptr); }

  // Swallows the two start-up lines. The capture ends before the assertion, so that a failure
  // message is not caught with them. ASSERT_TRUE leaves only this helper; the calling test goes
  // on.
  void init() {
    testing::internal::CaptureStdout();
    auto r = orders_db_init(app());
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(r.ok()) << r.error();
  }

  // The listing as the window's bridge takes it: as text.
  std::string listed_text() {
    const AppHandle handle = app();
    Dispatcher dispatcher(handle, client_, pool_);
    return list_answer_text(dispatcher, "get_offline_orders");
  }

  // The command's answer as compact JSON, or "error: " and its text.
  std::string call(const char* name, const std::string& args = "{}") {
    const AppHandle handle = app();
    const Dispatcher dispatcher(handle, client_, pool_);
    auto r = dispatcher.run(name, Json::parse(args));
    return r.ok() ? r.value().dump() : "error: " + r.error();
  }

  ScratchDir scratch_;
  HttpClient client_;
  // One worker thread is enough, since the tests make one call at a time.
  asio::thread_pool pool_{1};
};

TEST_F(OrdersStore, StartCreatesExactSchemaAndSaysWhereAndWhenDone) {
  testing::internal::CaptureStdout();
  auto r = orders_db_init(app());
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(r.ok()) << r.error();
  // The whole output is compared, so an additional line or a missing final newline fails too.
  EXPECT_EQ(out, "Initializing orders database at: " + file().string() +
                     "\nOrders database initialized successfully\n");

  EXPECT_EQ(table_columns(file(), "offline_orders"), expected_order_columns());
  EXPECT_EQ(table_columns(file(), "customer_cache"),
            (std::vector<std::string>{"key TEXT PRIMARY KEY", "data TEXT NOT NULL",
                                      "updated_at INTEGER NOT NULL"}));
  EXPECT_EQ(table_columns(file(), "cached_online_orders"),
            (std::vector<std::string>{"id TEXT PRIMARY KEY", "data TEXT NOT NULL", "status TEXT",
                                      "created_at TEXT"}));

  struct stat st {};
  ASSERT_EQ(::stat(data_dir().c_str(), &st), 0);
  // The mode also holds the file type, so it is masked down to the permission bits before
  // comparing.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Files of older releases hold a leading part of the columns; every one is
// completed to the same 22 columns, and old rows read with no bill figures
// and the flags false. A second start changes neither schema nor rows.
TEST_F(OrdersStore, OlderFilesAreMigratedAndASecondStartChangesNothing) {
  // With 11 columns there is no bill column at all, with 15 the first four bill columns exist, and
  // with 21 only kot_printed is missing. The start thus meets none, four and ten duplicate
  // columns.
  for (std::size_t kept : {11u, 15u, 21u}) {
    SCOPED_TRACE("columns kept: " + std::to_string(kept));
    // The previous round leaves a connection open on the file, so it is closed before the
    // directory is removed.
    orders_db_reset();
    std::filesystem::remove_all(data_dir());
    std::filesystem::create_directories(data_dir());
    {
      // The enclosing block closes this connection before the store opens the same file.
      SQLite::Database old(file().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      std::string create = "CREATE TABLE offline_orders (";
      for (std::size_t i = 0; i < kept; ++i) {
        create += (i ? ", " : "") + describe(kOrderColumns[i]);
      }
      old.exec(create + ")");
      // Names only the 11 oldest columns, so the same insert works for each of the three table
      // widths.
      old.exec(
          "INSERT INTO offline_orders (temp_id, order_data, status, timestamp, retry_count, "
          "display_id, total_amount, item_count, table_no, order_type, created_at) VALUES "
          "('old-1', '{}', 'pending_create', 5, 1, 'D1', 12.5, 2, '7', 'dine_in', 'then')");
    }
    init();
    EXPECT_EQ(table_columns(file(), "offline_orders"), expected_order_columns());
    const std::string listed = call("get_offline_orders");
    // The bill columns have no default and read as null. The flags read as false, not null,
    // because of DEFAULT 0: it fills the existing row when a column is added, and it filled the
    // flags already present when the row was inserted.
    EXPECT_EQ(listed,
              R"([{"temp_id":"old-1","order_data":"{}","status":"pending_create","timestamp":5,)"
              R"("retry_count":1,"display_id":"D1","total_amount":12.5,"item_count":2,)"
              R"("table_no":"7","order_type":"dine_in","created_at":"then","bill_subtotal":null,)"
              R"("bill_cgst":null,"bill_sgst":null,"bill_service_charge":null,)"
              R"("bill_discount":null,"bill_tip":null,"bill_round_off":null,)"
              R"("bill_payment_mode":null,"is_finalized":false,"is_check_in":false,)"
              R"("kot_printed":false}])");

    // Closing and starting again runs all migrations on a complete table, where each of them fails
    // as a duplicate.
    orders_db_reset();
    init();
    EXPECT_EQ(table_columns(file(), "offline_orders"), expected_order_columns());
    EXPECT_EQ(call("get_offline_orders"), listed);
  }
}

TEST_F(OrdersStore, OfflineOrdersRoundTripNewestFirstWithTheirFlags) {
  init();
  // Saved oldest-but-one, newest, oldest; one millisecond apart.
  EXPECT_EQ(call("save_offline_order", R"({"order":{"temp_id":"A","order_data":"{\"n\":1}",
      "status":"pending_create","timestamp":1000,"retry_count":0,
      "local_created_at":"2024-05-01T10:00:00Z"}})"),
            "null");
  // The service charge is given as the whole number 10 and comes back as 10.0, since it is held as
  // a double. The flags cover all three states: is_finalized false, is_check_in null and
  // kot_printed true have to stay distinct.
  EXPECT_EQ(call("save_offline_order", R"({"order":{"temp_id":"B","order_data":"{\"items\":[1]}",
      "status":"offline_completed","timestamp":1002,"retry_count":2,"display_id":"D2",
      "total_amount":250.5,"item_count":3,"table_no":"4","order_type":"dine_in",
      "created_at":"2024-05-01T10:00:00Z","bill_subtotal":200.25,"bill_cgst":5.5,
      "bill_sgst":5.5,"bill_service_charge":10,"bill_discount":null,"bill_tip":1.25,
      "bill_round_off":-0.5,"bill_payment_mode":"UPI","is_finalized":false,
      "is_check_in":null,"kot_printed":true}})"),
            "null");
  // The positional form, in column order.
  EXPECT_EQ(call("save_offline_order", R"({"order":["C","{}","check_in",1001,0,null,null,null,
      null,null,null,null,null,null,null,null,null,null,null,true,true,null]})"),
            "null");

  // Saved as A, B, C and listed by timestamp as B with 1002, C with 1001 and A with 1000. The
  // answer shows null for each key that was left out, and A's unknown key local_created_at is
  // gone.
  EXPECT_EQ(call("get_offline_orders"),
            R"([{"temp_id":"B","order_data":"{\"items\":[1]}","status":"offline_completed",)"
            R"("timestamp":1002,"retry_count":2,"display_id":"D2","total_amount":250.5,)"
            R"("item_count":3,"table_no":"4","order_type":"dine_in",)"
            R"("created_at":"2024-05-01T10:00:00Z","bill_subtotal":200.25,"bill_cgst":5.5,)"
            R"("bill_sgst":5.5,"bill_service_charge":10.0,"bill_discount":null,"bill_tip":1.25,)"
            R"("bill_round_off":-0.5,"bill_payment_mode":"UPI","is_finalized":false,)"
            R"("is_check_in":null,"kot_printed":true},)"
            R"({"temp_id":"C","order_data":"{}","status":"check_in","timestamp":1001,)"
            R"("retry_count":0,"display_id":null,"total_amount":null,"item_count":null,)"
            R"("table_no":null,"order_type":null,"created_at":null,"bill_subtotal":null,)"
            R"("bill_cgst":null,"bill_sgst":null,"bill_service_charge":null,)"
            R"("bill_discount":null,"bill_tip":null,"bill_round_off":null,)"
            R"("bill_payment_mode":null,"is_finalized":true,"is_check_in":true,)"
            R"("kot_printed":null},)"
            R"({"temp_id":"A","order_data":"{\"n\":1}","status":"pending_create",)"
            R"("timestamp":1000,"retry_count":0,"display_id":null,"total_amount":null,)"
            R"("item_count":null,"table_no":null,"order_type":null,"created_at":null,)"
            R"("bill_subtotal":null,"bill_cgst":null,"bill_sgst":null,)"
            R"("bill_service_charge":null,"bill_discount":null,"bill_tip":null,)"
            R"("bill_round_off":null,"bill_payment_mode":null,"is_finalized":null,)"
            R"("is_check_in":null,"kot_printed":null}])");
  // The text the window's bridge is handed is that value's very text.
  EXPECT_EQ(listed_text(), call("get_offline_orders"));

  // Flags stored by someone else: 1 reads true, any other integer false.
  {
    // The command accepts only booleans for flags, so the 2 has to be written directly into the
    // file. The block closes this connection before the listing.
    SQLite::Database db(file().string(), SQLite::OPEN_READWRITE);
    db.exec("UPDATE offline_orders SET is_finalized = 2, is_check_in = 1 WHERE temp_id = 'A'");
  }
  auto listed = Json::parse(call("get_offline_orders"));
  // A has the lowest timestamp and is therefore at index 2.
  EXPECT_EQ(listed[2]["is_finalized"], false);
  EXPECT_EQ(listed[2]["is_check_in"], true);

  // Saving again replaces the whole row, leaving none fields NULL.
  EXPECT_EQ(call("save_offline_order", R"({"order":{"temp_id":"B","order_data":"{}",
      "status":"modified","timestamp":1003,"retry_count":3}})"),
            "null");
  listed = Json::parse(call("get_offline_orders"));
  ASSERT_EQ(listed.size(), 3u);
  // B's new timestamp of 1003 keeps it first, and the count of three shows it was replaced, not
  // added. Its total of 250.5 and its set kot_printed flag are gone because the second save did
  // not name them.
  EXPECT_EQ(listed[0]["temp_id"], "B");
  EXPECT_EQ(listed[0]["status"], "modified");
  EXPECT_TRUE(listed[0]["total_amount"].is_null());
  EXPECT_TRUE(listed[0]["kot_printed"].is_null());

  EXPECT_EQ(call("delete_offline_order", R"({"tempId":"B"})"), "null");
  // An id that was never saved gets the same answer as one that was deleted, so only the count
  // below tells them apart: three orders less one leaves two.
  EXPECT_EQ(call("delete_offline_order", R"({"tempId":"never-saved"})"), "null");
  EXPECT_EQ(Json::parse(call("get_offline_orders")).size(), 2u);
}

// A record that does not read is refused before the store is touched.
TEST_F(OrdersStore, MalformedOrdersAreRefusedAndNothingIsWritten) {
  init();
  struct Case {
    const char* key;
    const char* value;  // nullptr removes the key
    const char* reason;
  };
  // The integers lie just outside 32 bits: 2147483648 is one above the maximum and -2147483649 one
  // below the minimum. 1e3 is a whole number but is parsed as floating point because of its
  // exponent, and so is refused for an integer. A 1 does not pass for true, and order_data has to
  // be text, not an object.
  const Case cases[] = {
      {"timestamp", "1.5", "invalid type: floating point `1.5`, expected i64"},
      {"timestamp", "1e3", "invalid type: floating point `1000.0`, expected i64"},
      {"retry_count", "2147483648", "invalid value: integer `2147483648`, expected i32"},
      {"item_count", "-2147483649", "invalid value: integer `-2147483649`, expected i32"},
      {"status", nullptr, "missing field `status`"},
      {"temp_id", "null", "invalid type: null, expected a string"},
      {"is_finalized", "1", "invalid type: integer `1`, expected a boolean"},
      {"order_data", "{}", "invalid type: map, expected a string"},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh valid order, so the one changed key is the only possible
    // reason for the refusal.
    Json order = Json::parse(
        R"({"temp_id":"X","order_data":"{}","status":"pending_create","timestamp":1,
            "retry_count":0})");
    if (c.value == nullptr) {
      order.erase(c.key);
    } else {
      // The value is parsed from text to keep its JSON type; a number written in C++ could not
      // tell 1e3 from 1000 in this table.
      order[c.key] = Json::parse(c.value);
    }
    EXPECT_EQ(
        call("save_offline_order", Json{{"order", order}}.dump()),
        std::string("error: invalid args `order` for command `save_offline_order`: ") + c.reason)
        << c.key;
  }
  // The eight refused orders left no row behind.
  EXPECT_EQ(call("get_offline_orders"), "[]");
}

TEST_F(OrdersStore, CachedOrdersRoundTripByteForByteLatestDayFirst) {
  init();
  // An empty list is a valid argument and stores nothing.
  EXPECT_EQ(call("save_cached_online_orders", R"({"orders":[]})"), "null");
  EXPECT_EQ(call("get_cached_online_orders"), "[]");

  // Mixes multi-byte UTF-8, escaped quotes and a zero byte. The zero byte is added as a counted
  // string because a plain literal would end there; the tail behind it shows whether binding and
  // reading go by length.
  const std::string tricky = std::string("{\"note\":\"caf\xC3\xA9 \\\"q\\\" \xF0\x9F\x8D\x9B\"}") +
                             std::string(1, '\0') + "tail";
  Json first = Json::array();
  first.push_back({{"id", "41"},
                   {"data", "v1"},
                   {"status", "completed"},
                   {"created_at", "2024-05-01T23:30:00Z"}});
  first.push_back({{"id", "42"},
                   {"data", tricky},
                   {"status", "in_progress"},
                   {"created_at", "2024-05-02T00:15:00Z"}});
  // The id 41 occurs a second time in the same list, so this entry has to replace the "v1" above.
  first.push_back({{"id", "41"},
                   {"data", "v2"},
                   {"status", "refunded"},
                   {"created_at", "2024-05-01T23:30:00Z"}});
  EXPECT_EQ(call("save_cached_online_orders", Json{{"orders", first}}.dump()), "null");
  // A later save without them keeps the earlier ones.
  EXPECT_EQ(call("save_cached_online_orders", R"({"orders":[["40","v0","parked",
      "2024-04-30T12:00:00Z"]]})"),
            "null");

  // Parsed as OJson because the dump of a single element is compared below and its key order has
  // to survive the parsing.
  const OJson listed = OJson::parse(call("get_cached_online_orders"));
  ASSERT_EQ(listed.size(), 3u);
  // 42 was created 45 minutes after 41 but on the next day, so the date decides and it comes
  // first.
  EXPECT_EQ(listed[0]["id"], "42");
  EXPECT_EQ(listed[0]["data"].get<std::string>(), tricky);
  EXPECT_EQ(listed[1].dump(),
            R"({"id":"41","data":"v2","status":"refunded","created_at":"2024-05-01T23:30:00Z"})");
  EXPECT_EQ(listed[2]["id"], "40");

  // One bad element refuses the whole list.
  EXPECT_EQ(call("save_cached_online_orders", R"({"orders":[
      {"id":"50","data":"x","status":"completed","created_at":"2024-06-01T00:00:00Z"},
      {"id":"51","data":"x","status":null,"created_at":"2024-06-01T00:00:00Z"}]})"),
            "error: invalid args `orders` for command `save_cached_online_orders`: invalid "
            "type: null, expected a string");
  // The valid element 50 in front of the bad one was not stored either: arguments are read
  // completely before the store is called, so the count stays at three.
  EXPECT_EQ(Json::parse(call("get_cached_online_orders")).size(), 3u);
}

TEST_F(OrdersStore, KeyValueCacheKeepsTextsExactlyAndStampsUnixSeconds) {
  init();
  EXPECT_EQ(call("get_customer_cache", R"({"key":"customer_details"})"), "null");

  // Holds a three-byte character, a zero byte, a backslash and a quote, so each layer of escaping
  // has to be undone exactly once for the text to come back equal.
  const std::string logo =
      std::string("data:image/png;base64,iVBOR\xE2\x82\xAC") + std::string(1, '\0') + "\\\"end";
  // The save is enclosed between two readings of the same clock, both cut to whole seconds as the
  // store does. The stamp has to lie between them, with equality allowed because the save usually
  // takes less than a second.
  const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  EXPECT_EQ(call("save_customer_cache", Json{{"key", "logo_a/b.png"}, {"data", logo}}.dump()),
            "null");
  const auto after = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  auto cached = Json::parse(call("get_customer_cache", R"({"key":"logo_a/b.png"})"));
  EXPECT_EQ(cached.get<std::string>(), logo);
  {
    // The command answers the text alone, so the stamp is read from the file directly.
    SQLite::Database db(file().string());
    const auto stamp =
        db.execAndGet("SELECT updated_at FROM customer_cache WHERE key = 'logo_a/b.png'")
            .getInt64();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
  }

  EXPECT_EQ(call("save_customer_cache", R"({"key":"logo_a/b.png","data":"second"})"), "null");
  EXPECT_EQ(call("get_customer_cache", R"({"key":"logo_a/b.png"})"), R"("second")");
  // Keys match exactly.
  EXPECT_EQ(call("get_customer_cache", R"({"key":"LOGO_a/b.png"})"), "null");
}

TEST_F(OrdersStore, ClearDatabaseEmptiesAllThreeTablesAndKeepsThem) {
  init();
  ASSERT_EQ(call("save_offline_order", R"({"order":{"temp_id":"A","order_data":"{}",
      "status":"pending_create","timestamp":1,"retry_count":0}})"),
            "null");
  ASSERT_EQ(call("save_cached_online_orders",
                 R"({"orders":[{"id":"1","data":"{}","status":"completed","created_at":"t"}]})"),
            "null");
  ASSERT_EQ(call("save_customer_cache", R"({"key":"customer_details","data":"{}"})"), "null");

  // One row was put into each table above, so each of the three checks that follow depends on its
  // own delete.
  EXPECT_EQ(call("clear_database"), "null");
  EXPECT_EQ(call("get_offline_orders"), "[]");
  EXPECT_EQ(call("get_cached_online_orders"), "[]");
  EXPECT_EQ(call("get_customer_cache", R"({"key":"customer_details"})"), "null");
  EXPECT_EQ(table_columns(file(), "offline_orders"), expected_order_columns());
  // A write after the clearing shows that the table is still there and the connection still
  // usable.
  EXPECT_EQ(call("save_customer_cache", R"({"key":"k","data":"d"})"), "null");
}

TEST_F(OrdersStore, RowsThatDoNotReadFailTheListingAndStatementsAnswerSqliteText) {
  init();
  ASSERT_EQ(call("save_offline_order", R"({"order":{"temp_id":"A","order_data":"{}",
      "status":"pending_create","timestamp":1,"retry_count":0}})"),
            "null");
  struct Case {
    const char* tamper;
    const char* command;
    const char* answer;
  };
  // The cases run in order on one database and build on each other. 'soon' cannot be converted to
  // an integer and stays text in the timestamp column. The second case sets the timestamp back to
  // 1, so reading gets past index 3 and fails at index 4, where 4294967296 is 2^32. The third
  // leaves status NULL, and the fourth removes the table that is cleared last.
  const Case cases[] = {
      {"UPDATE offline_orders SET timestamp = 'soon'", "get_offline_orders",
       "error: Invalid column type Text at index: 3, name: timestamp"},
      {"UPDATE offline_orders SET timestamp = 1, retry_count = 4294967296", "get_offline_orders",
       "error: Integer 4294967296 out of range at index 4"},
      {"INSERT INTO cached_online_orders (id, data) VALUES ('1', '{}')", "get_cached_online_orders",
       "error: Invalid column type Null at index: 2, name: status"},
      {"DROP TABLE customer_cache", "clear_database", "error: no such table: customer_cache"},
  };
  for (const auto& c : cases) {
    {
      // The block ends this connection before the command runs, so the store meets the change but
      // no second open connection.
      SQLite::Database db(file().string(), SQLite::OPEN_READWRITE);
      db.exec(c.tamper);
    }
    EXPECT_EQ(call(c.command), c.answer) << c.tamper;
  }
  // The clear stopped at the missing table; the two before it are empty.
  SQLite::Database db(file().string());
  // Counted through SQL, so a row counts even if the listing could not read it. Before the
  // clearing each of the two tables held one such row.
  EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM offline_orders").getInt(), 0);
  EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM cached_online_orders").getInt(), 0);
}

// Start-up failures name their step; the store then has no connection and
// every command says so.
TEST_F(OrdersStore, FailedStartNamesItsStepAndLeavesCommandsWithoutConnection) {
  struct Case {
    const char* name;
    // Receives the scratch directory of the case, sets up the obstacle in it and returns the
    // directory the start is to use.
    std::function<std::filesystem::path(const ScratchDir&)> prepare;  // the data dir to use
    const char* error;
  };
  // Builds a valid database in which an index already has the name of one of the store's tables.
  // IF NOT EXISTS passes over an existing table but not over an index of that name, so exactly
  // that creation step fails. The connection closes on return.
  const auto in_place = [](const ScratchDir& s, const char* sql) {
    const auto dir = s / "in-place";
    std::filesystem::create_directories(dir);
    SQLite::Database db((dir / "orders_offline.db").string(),
                        SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE other (a)");
    db.exec(sql);
    return dir;
  };
  // The cases follow the order of the start: finding the directory, creating it, opening the file,
  // then the three tables. An empty path stands for an unknown directory, a plain file as parent
  // makes creating the directory fail, and a directory under the database's name cannot be opened
  // as a file.
  const Case cases[] = {
      {"no data dir", [](const ScratchDir&) { return std::filesystem::path(); },
       "Failed to get app data directory: unknown path"},
      {"dir under a file",
       [](const ScratchDir& s) {
         std::ofstream(s / "plain-file") << "not a folder";
         return s / "plain-file" / kBundleIdentifier;
       },
       "Failed to create app data directory: Not a directory"},
      {"file is a directory",
       [](const ScratchDir& s) {
         std::filesystem::create_directories(s / "d" / "orders_offline.db");
         return s / "d";
       },
       "Failed to open orders database: unable to open database file"},
      {"name taken for offline_orders",
       [&](const ScratchDir& s) { return in_place(s, "CREATE INDEX offline_orders ON other (a)"); },
       "Failed to create offline_orders table: there is already an index named offline_orders"},
      {"name taken for customer_cache",
       [&](const ScratchDir& s) { return in_place(s, "CREATE INDEX customer_cache ON other (a)"); },
       "Failed to create customer_cache table: there is already an index named customer_cache"},
      {"name taken for cached_online_orders",
       [&](const ScratchDir& s) {
         return in_place(s, "CREATE INDEX cached_online_orders ON other (a)");
       },
       "Failed to create cached_online_orders table: there is already an index named "
       "cached_online_orders"},
  };
  // The arguments are valid for each command, so the error can only come from the empty slot and
  // not from reading them.
  const char* const commands[][2] = {
      {"save_offline_order",
       R"({"order":{"temp_id":"A","order_data":"{}","status":"s","timestamp":1,"retry_count":0}})"},
      {"get_offline_orders", "{}"},
      {"delete_offline_order", R"({"tempId":"A"})"},
      {"clear_database", "{}"},
      {"save_customer_cache", R"({"key":"k","data":"d"})"},
      {"get_customer_cache", R"({"key":"k"})"},
      {"save_cached_online_orders", R"({"orders":[]})"},
      {"get_cached_online_orders", "{}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own directory, so the obstacle of one cannot affect the next.
    const ScratchDir scratch;
    const AppHandle handle(c.prepare(scratch), scratch / "downloads", nullptr);
    testing::internal::CaptureStdout();
    auto r = orders_db_init(handle);
    // The first line may have been printed before the failing step, so the output is caught and
    // dropped without a check.
    testing::internal::GetCapturedStdout();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), c.error);
    for (const auto& [name, args] : commands) {
      // call uses the fixture's own directories, not the handle of this case. That makes no
      // difference, because the commands depend on the slot, which SetUp emptied and no failed
      // start has filled.
      EXPECT_EQ(call(name, args), "error: Database connection not initialized") << name;
    }
  }
}

}  // namespace
}  // namespace qm::stores
