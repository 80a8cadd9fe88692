/*
 * Keeps offline orders, cached cloud orders and customer texts in three SQLite tables behind one
 * shared connection. Start-up opens the file, creates and migrates the tables and only then hands
 * the connection to the slot; each operation borrows it there for the length of one lambda. Orders
 * come in through read_value, are bound by position, are read back by position and leave through
 * write_fields. The 22 columns are therefore listed in several places, which have to change
 * together and keep the same order.
 */
#include "stores/orders_db.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <utility>

#include "core/json_write.h"
#include "stores/connection.h"

namespace qm::stores {
namespace {

// Both texts end in a colon and a space because the cause is put after them, as in "Failed to open
// orders database: unable to open database file".
constexpr StoreFile kFile{"orders_offline.db", "Failed to create app data directory: ",
                          "Failed to open orders database: "};

// The first 21 columns; `kot_printed` only ever comes from the migrations,
// which also bring a table of an older release up to the same 22 columns in
// the same positions.
constexpr const char* kCreateOfflineOrders = R"(CREATE TABLE IF NOT EXISTS offline_orders (
    temp_id TEXT PRIMARY KEY,
    order_data TEXT NOT NULL,
    status TEXT NOT NULL,
    timestamp INTEGER NOT NULL,
    retry_count INTEGER NOT NULL DEFAULT 0,
    display_id TEXT,
    total_amount REAL,
    item_count INTEGER,
    table_no TEXT,
    order_type TEXT,
    created_at TEXT,
    bill_subtotal REAL,
    bill_cgst REAL,
    bill_sgst REAL,
    bill_service_charge REAL,
    bill_discount REAL,
    bill_tip REAL,
    bill_round_off REAL,
    bill_payment_mode TEXT,
    is_finalized INTEGER DEFAULT 0,
    is_check_in INTEGER DEFAULT 0
))";

// Run in this order at every start; a column that is already there fails
// as a duplicate, which is expected and ignored.
constexpr const char* kMigrations[] = {
    "ALTER TABLE offline_orders ADD COLUMN bill_subtotal REAL",
    "ALTER TABLE offline_orders ADD COLUMN bill_cgst REAL",
    "ALTER TABLE offline_orders ADD COLUMN bill_sgst REAL",
    "ALTER TABLE offline_orders ADD COLUMN bill_service_charge REAL",
    "ALTER TABLE offline_orders ADD COLUMN bill_discount REAL",
    "ALTER TABLE offline_orders ADD COLUMN bill_tip REAL",
    "ALTER TABLE offline_orders ADD COLUMN bill_round_off REAL",
    "ALTER TABLE offline_orders ADD COLUMN bill_payment_mode TEXT",
    "ALTER TABLE offline_orders ADD COLUMN is_finalized INTEGER DEFAULT 0",
    "ALTER TABLE offline_orders ADD COLUMN is_check_in INTEGER DEFAULT 0",
    "ALTER TABLE offline_orders ADD COLUMN kot_printed INTEGER DEFAULT 0",
};

// The primary key makes a second save under the same key replace the first. Keys compare byte by
// byte, so upper and lower case are different entries.
constexpr const char* kCreateCustomerCache = R"(CREATE TABLE IF NOT EXISTS customer_cache (
    key TEXT PRIMARY KEY,
    data TEXT NOT NULL,
    updated_at INTEGER NOT NULL
))";

// The table lets status and created_at be NULL, but the listing reads both as required texts, so a
// row without them fails the whole listing. Rows saved through this store have both.
constexpr const char* kCreateCachedOnlineOrders =
    R"(CREATE TABLE IF NOT EXISTS cached_online_orders (
    id TEXT PRIMARY KEY,
    data TEXT NOT NULL,
    status TEXT,
    created_at TEXT
))";

// REPLACE removes the row with the same temp_id and inserts a new one, so a value bound as none
// becomes NULL and the old one is not kept. As all 22 columns are named, the defaults of 0 do not
// apply to rows saved here: a flag that was not given stays NULL.
constexpr const char* kInsertOrder =
    "INSERT OR REPLACE INTO offline_orders (temp_id, order_data, status, timestamp, "
    "retry_count, display_id, total_amount, item_count, table_no, order_type, created_at, "
    "bill_subtotal, bill_cgst, bill_sgst, bill_service_charge, bill_discount, bill_tip, "
    "bill_round_off, bill_payment_mode, is_finalized, is_check_in, kot_printed) VALUES (?1, "
    "?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, "
    "?21, ?22)";

// DB_CONNECTION: made on first use, empty until `orders_db_init` succeeds.
ConnectionSlot& slot() {
  // A local static is constructed once even when several threads make the first call together. The
  // text is what operations answer while the slot is empty.
  static ConnectionSlot s("Database connection not initialized");
  return s;
}

// The indexes are table positions: 0 to 20 come from the create statement and 21 is kot_printed
// from the last migration. Columns 0 to 4 are required; the others may be NULL and then read as
// none. A required column with the wrong type, or a retry_count beyond 32 bits such as 4294967296,
// fails the read.
OfflineOrder read_order_row(const Rows& s) {
  OfflineOrder o;
  o.temp_id = column_text(s, 0);
  o.order_data = column_text(s, 1);
  o.status = column_text(s, 2);
  o.timestamp = column_i64(s, 3);
  o.retry_count = column_i32(s, 4);
  o.display_id = column_opt_text(s, 5);
  o.total_amount = column_opt_f64(s, 6);
  o.item_count = column_opt_i32(s, 7);
  o.table_no = column_opt_text(s, 8);
  o.order_type = column_opt_text(s, 9);
  o.created_at = column_opt_text(s, 10);
  o.bill_subtotal = column_opt_f64(s, 11);
  o.bill_cgst = column_opt_f64(s, 12);
  o.bill_sgst = column_opt_f64(s, 13);
  o.bill_service_charge = column_opt_f64(s, 14);
  o.bill_discount = column_opt_f64(s, 15);
  o.bill_tip = column_opt_f64(s, 16);
  o.bill_round_off = column_opt_f64(s, 17);
  o.bill_payment_mode = column_opt_text(s, 18);
  o.is_finalized = column_opt_flag(s, 19);
  o.is_check_in = column_opt_flag(s, 20);
  o.kot_printed = column_opt_flag(s, 21);
  return o;
}

std::int64_t unix_seconds_now() {
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
  // A system clock set before 1970 gives a negative count, which is stored as 0.
  return secs < 0 ? 0 : static_cast<std::int64_t>(secs);
}

}  // namespace

ReadError read_value(const Json& v, OfflineOrder& out) {
  using O = OfflineOrder;
  // Built once and shared by later calls. The order is that of the array form, where index 0 is
  // temp_id and index 21 is kot_printed. The first five members are not optional, so leaving one
  // out, such as status, is refused with "missing field `status`".
  static const std::vector<Field<O>> fields = {
      field("temp_id", &O::temp_id),
      field("order_data", &O::order_data),
      field("status", &O::status),
      field("timestamp", &O::timestamp),
      field("retry_count", &O::retry_count),
      field("display_id", &O::display_id),
      field("total_amount", &O::total_amount),
      field("item_count", &O::item_count),
      field("table_no", &O::table_no),
      field("order_type", &O::order_type),
      field("created_at", &O::created_at),
      field("bill_subtotal", &O::bill_subtotal),
      field("bill_cgst", &O::bill_cgst),
      field("bill_sgst", &O::bill_sgst),
      field("bill_service_charge", &O::bill_service_charge),
      field("bill_discount", &O::bill_discount),
      field("bill_tip", &O::bill_tip),
      field("bill_round_off", &O::bill_round_off),
      field("bill_payment_mode", &O::bill_payment_mode),
      field("is_finalized", &O::is_finalized),
      field("is_check_in", &O::is_check_in),
      field("kot_printed", &O::kot_printed),
  };
  return read_record(v, "OfflineOrder", fields, out);
}

ReadError read_value(const Json& v, CachedOrderInput& out) {
  using C = CachedOrderInput;
  // None of the four members is optional, so a null status is refused here and does not reach the
  // table as NULL.
  static const std::vector<Field<C>> fields = {
      field("id", &C::id),
      field("data", &C::data),
      field("status", &C::status),
      field("created_at", &C::created_at),
  };
  return read_record(v, "CachedOrderInput", fields, out);
}

namespace {

// The 22 keys in column order, absent values as null, for either writer.
template <class Writer>
void write_fields(Writer&& w, const OfflineOrder& o) {
  w.add("temp_id", o.temp_id)
      .add("order_data", o.order_data)
      .add("status", o.status)
      .add("timestamp", o.timestamp)
      .add("retry_count", o.retry_count)
      .add("display_id", o.display_id)
      .add("total_amount", o.total_amount)
      .add("item_count", o.item_count)
      .add("table_no", o.table_no)
      .add("order_type", o.order_type)
      .add("created_at", o.created_at)
      .add("bill_subtotal", o.bill_subtotal)
      .add("bill_cgst", o.bill_cgst)
      .add("bill_sgst", o.bill_sgst)
      .add("bill_service_charge", o.bill_service_charge)
      .add("bill_discount", o.bill_discount)
      .add("bill_tip", o.bill_tip)
      .add("bill_round_off", o.bill_round_off)
      .add("bill_payment_mode", o.bill_payment_mode)
      .add("is_finalized", o.is_finalized)
      .add("is_check_in", o.is_check_in)
      .add("kot_printed", o.kot_printed);
}

}  // namespace

// The 22 equals the number of keys write_fields adds. Both writers go through that template, which
// keeps the JSON value and the text form from drifting apart.
void to_json(OJson& j, const OfflineOrder& o) { write_fields(ObjectWriter(j, 22), o); }

void write_json(std::string& out, const OfflineOrder& o) { write_fields(TextWriter(out), o); }

void to_json(OJson& j, const CachedOrder& o) {
  ObjectWriter(j, 4)
      .add("id", o.id)
      .add("data", o.data)
      .add("status", o.status)
      .add("created_at", o.created_at);
}

// Each step returns at its first failure, with the step's own prefix in the error. Because the
// slot is filled last, an operation on another thread sees either no connection or one whose
// tables are complete.
Result<void> orders_db_init(const AppHandle& app) {
  auto path = store_path(app, kFile);
  if (!path.ok()) return Error{path.error()};
  fmt::print(stdout, "Initializing orders database at: {}\n", path.value().string());

  // Opened, created and migrated outside the lock; only the hand-over to the
  // slot takes it. A failure closes this connection with `db`.
  auto db = open_store_file(path.value(), kFile);
  if (!db.ok()) return Error{db.error()};
  constexpr SqlStep kOrdersTable[] = {
      {kCreateOfflineOrders, "Failed to create offline_orders table: "}};
  constexpr SqlStep kOtherTables[] = {
      {kCreateCustomerCache, "Failed to create customer_cache table: "},
      {kCreateCachedOnlineOrders, "Failed to create cached_online_orders table: "}};
  // This table has to exist before the migrations run: ALTER TABLE on a missing table fails, and
  // the loop below ignores failures.
  if (auto r = exec_steps(db.value(), kOrdersTable); !r.ok()) return r;
  // tryExec returns a result code where exec would throw. On a new file the first ten statements
  // fail as duplicates and only kot_printed is added; on a file with the 11 oldest columns all
  // eleven succeed. Existing rows get NULL in the added bill columns and 0 in the added flags.
  for (const char* migration : kMigrations) (void)db.value().tryExec(migration);
  if (auto r = exec_steps(db.value(), kOtherTables); !r.ok()) return r;
  // Moves the connection out of db, which must not be used after this line.
  if (auto r = slot().fill(std::move(db).value()); !r.ok()) return r;
  fmt::print(stdout, "Orders database initialized successfully\n");
  return {};
}

Result<void> orders_db_save_order(const OfflineOrder& o) {
  return slot().with_connection([&o](SQLite::Database& db) {
    SQLite::Statement s(db, kInsertOrder);
    // The arguments are bound in the order given, the first to ?1 and the last to ?22, so this
    // list has to follow the column list in kInsertOrder. Swapping two members of the same type
    // would still compile and store them in each other's columns.
    exec_row(s, o.temp_id, o.order_data, o.status, o.timestamp, o.retry_count, o.display_id,
             o.total_amount, o.item_count, o.table_no, o.order_type, o.created_at, o.bill_subtotal,
             o.bill_cgst, o.bill_sgst, o.bill_service_charge, o.bill_discount, o.bill_tip,
             o.bill_round_off, o.bill_payment_mode, o.is_finalized, o.is_check_in, o.kot_printed);
  });
}

Result<std::vector<OfflineOrder>> orders_db_list_orders() {
  // Orders with equal timestamps have no fixed order among themselves.
  return slot().with_connection([](SQLite::Database& db) {
    // Read by position: the migrations keep every column in its place.
    return read_rows(db, "SELECT * FROM offline_orders ORDER BY timestamp DESC", read_order_row);
  });
}

Result<void> orders_db_delete_order(const std::string& temp_id) {
  return slot().with_connection([&temp_id](SQLite::Database& db) {
    SQLite::Statement s(db, "DELETE FROM offline_orders WHERE temp_id = ?1");
    bind_value(s, 1, temp_id);
    // A DELETE that matches no row still succeeds in SQLite, which is why an unknown id passes
    // without a check.
    s.exec();
  });
}

Result<void> orders_db_save_cached_orders(const std::vector<CachedOrderInput>& orders) {
  return slot().with_connection([&orders](SQLite::Database& db) {
    SQLite::Statement s(db,
                        "INSERT OR REPLACE INTO cached_online_orders (id, data, status, "
                        "created_at) VALUES (?1, ?2, ?3, ?4)");
    // One prepared statement serves the whole list. There is no surrounding transaction, so when
    // the third order fails the first two stay stored. If an id occurs twice, the later entry
    // wins: 41 with "v1" and then 41 with "v2" leaves "v2". An empty list writes nothing.
    for (const auto& o : orders) exec_row(s, o.id, o.data, o.status, o.created_at);
  });
}

Result<std::vector<CachedOrder>> orders_db_list_cached_orders() {
  return slot().with_connection([](SQLite::Database& db) {
    // created_at is compared as text, which matches time order as long as the texts share one
    // format and zone: "2024-05-02T00:15:00Z" comes before "2024-05-01T23:30:00Z" in this listing.
    return read_rows(db,
                     "SELECT id, data, status, created_at FROM cached_online_orders "
                     "ORDER BY created_at DESC",
                     [](const Rows& s) {
                       return CachedOrder{column_text(s, 0), column_text(s, 1), column_text(s, 2),
                                          column_text(s, 3)};
                     });
  });
}

Result<void> orders_db_save_customer_cache(const std::string& key, const std::string& data) {
  return slot().with_connection([&](SQLite::Database& db) {
    SQLite::Statement s(db,
                        "INSERT OR REPLACE INTO customer_cache (key, data, updated_at) VALUES "
                        "(?1, ?2, ?3)");
    bind_value(s, 1, key);
    bind_value(s, 2, data);
    // Every save sets a new stamp, also when it replaces an entry. The lookup below does not
    // consult it, so an entry does not expire by age.
    bind_value(s, 3, unix_seconds_now());
    s.exec();
  });
}

Result<std::optional<std::string>> orders_db_get_customer_cache(const std::string& key) {
  // The return type is spelled out because the lambda returns nullopt on one path and a string on
  // the other. The key is the primary key, so there is at most one row and a single step is
  // enough.
  return slot().with_connection([&key](SQLite::Database& db) -> std::optional<std::string> {
    Rows s(db, "SELECT data FROM customer_cache WHERE key = ?1");
    s.bind_text(1, key);
    if (!s.next()) return std::nullopt;
    return column_text(s, 0);
  });
}

Result<void> orders_db_clear_all() {
  return slot().with_connection([](SQLite::Database& db) {
    // The three deletes are separate statements. If customer_cache is missing, the error comes
    // from the last one and the first two tables are already empty.
    db.exec("DELETE FROM offline_orders");
    db.exec("DELETE FROM cached_online_orders");
    db.exec("DELETE FROM customer_cache");
  });
}

// Afterwards every operation answers with the slot's error text until orders_db_init has succeeded
// again.
void orders_db_reset() { slot().empty(); }

}  // namespace qm::stores
