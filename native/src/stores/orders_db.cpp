#include "stores/orders_db.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include "stores/data_dir.h"
#include "stores/store_files.h"

namespace qm::stores {
namespace {

constexpr const char* kFileName = "orders_offline.db";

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

constexpr const char* kCreateCustomerCache = R"(CREATE TABLE IF NOT EXISTS customer_cache (
    key TEXT PRIMARY KEY,
    data TEXT NOT NULL,
    updated_at INTEGER NOT NULL
))";

constexpr const char* kCreateCachedOnlineOrders =
    R"(CREATE TABLE IF NOT EXISTS cached_online_orders (
    id TEXT PRIMARY KEY,
    data TEXT NOT NULL,
    status TEXT,
    created_at TEXT
))";

constexpr const char* kInsertOrder =
    "INSERT OR REPLACE INTO offline_orders (temp_id, order_data, status, timestamp, "
    "retry_count, display_id, total_amount, item_count, table_no, order_type, created_at, "
    "bill_subtotal, bill_cgst, bill_sgst, bill_service_charge, bill_discount, bill_tip, "
    "bill_round_off, bill_payment_mode, is_finalized, is_check_in, kot_printed) VALUES (?1, "
    "?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, "
    "?21, ?22)";

// The store's lock stands in for SQLite's per-connection mutex.
constexpr int kOpenFlags =
    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;

// DB_CONNECTION: made on first use, empty until `orders_db_init` succeeds.
struct ConnectionSlot {
  std::mutex lock;
  std::unique_ptr<SQLite::Database> db;
};

ConnectionSlot& db_connection() {
  static ConnectionSlot slot;
  return slot;
}

// Runs one store operation on the held connection, under the slot's lock
// until it answers. A std::mutex is not poisoned by a holder that threw, so
// the lock fails only on a system error, answered like the initialiser's.
template <class T, class Work>
Result<T> with_connection(Work&& work) {
  ConnectionSlot& slot = db_connection();
  std::unique_lock<std::mutex> guard(slot.lock, std::defer_lock);
  try {
    guard.lock();
  } catch (const std::system_error& e) {
    return Error{fmt::format("Failed to lock DB_CONNECTION: {}", e.what())};
  }
  if (!slot.db) return Error{"Database connection not initialized"};
  try {
    return std::forward<Work>(work)(*slot.db);
  } catch (const std::exception& e) {
    return Error{e.what()};
  }
}

void bind_opt(SQLite::Statement& s, int index, const std::optional<std::string>& v) {
  v ? s.bind(index, *v) : s.bind(index);
}
void bind_opt(SQLite::Statement& s, int index, const std::optional<double>& v) {
  v ? s.bind(index, *v) : s.bind(index);
}
void bind_opt(SQLite::Statement& s, int index, const std::optional<std::int32_t>& v) {
  v ? s.bind(index, *v) : s.bind(index);
}
// Flags are stored as 1, 0 or NULL.
void bind_opt(SQLite::Statement& s, int index, const std::optional<bool>& v) {
  v ? s.bind(index, static_cast<std::int32_t>(*v ? 1 : 0)) : s.bind(index);
}

OfflineOrder read_order_row(SQLite::Statement& s) {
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

template <class T>
OJson or_null(const std::optional<T>& v) {
  return v ? OJson(*v) : OJson(nullptr);
}

std::int64_t unix_seconds_now() {
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
  return secs < 0 ? 0 : static_cast<std::int64_t>(secs);
}

}  // namespace

ReadError read_value(const Json& v, OfflineOrder& out) {
  using O = OfflineOrder;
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
  static const std::vector<Field<C>> fields = {
      field("id", &C::id),
      field("data", &C::data),
      field("status", &C::status),
      field("created_at", &C::created_at),
  };
  return read_record(v, "CachedOrderInput", fields, out);
}

void to_json(OJson& j, const OfflineOrder& o) {
  j = OJson{
      {"temp_id", o.temp_id},
      {"order_data", o.order_data},
      {"status", o.status},
      {"timestamp", o.timestamp},
      {"retry_count", o.retry_count},
      {"display_id", or_null(o.display_id)},
      {"total_amount", or_null(o.total_amount)},
      {"item_count", or_null(o.item_count)},
      {"table_no", or_null(o.table_no)},
      {"order_type", or_null(o.order_type)},
      {"created_at", or_null(o.created_at)},
      {"bill_subtotal", or_null(o.bill_subtotal)},
      {"bill_cgst", or_null(o.bill_cgst)},
      {"bill_sgst", or_null(o.bill_sgst)},
      {"bill_service_charge", or_null(o.bill_service_charge)},
      {"bill_discount", or_null(o.bill_discount)},
      {"bill_tip", or_null(o.bill_tip)},
      {"bill_round_off", or_null(o.bill_round_off)},
      {"bill_payment_mode", or_null(o.bill_payment_mode)},
      {"is_finalized", or_null(o.is_finalized)},
      {"is_check_in", or_null(o.is_check_in)},
      {"kot_printed", or_null(o.kot_printed)},
  };
}

void to_json(OJson& j, const CachedOrder& o) {
  j = OJson{{"id", o.id}, {"data", o.data}, {"status", o.status}, {"created_at", o.created_at}};
}

Result<void> orders_db_init(const AppHandle& app) {
  auto dir = prepare_data_dir(app);
  if (!dir.ok()) return Error{dir.error()};
  const std::filesystem::path path = dir.value() / kFileName;
  fmt::print(stdout, "Initializing orders database at: {}\n", path.string());

  // Opened, created and migrated outside the lock; only the hand-over to the
  // slot takes it. A failure closes this connection with `db`.
  std::unique_ptr<SQLite::Database> db;
  try {
    db = std::make_unique<SQLite::Database>(path.string(), kOpenFlags, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db->getHandle(), 1);
  } catch (const std::exception& e) {
    return Error{fmt::format("Failed to open orders database: {}", e.what())};
  }
  const auto create = [&db](const char* sql, const char* failure) -> Result<void> {
    try {
      db->exec(sql);
    } catch (const std::exception& e) {
      return Error{fmt::format("{}{}", failure, e.what())};
    }
    return {};
  };
  if (auto r = create(kCreateOfflineOrders, "Failed to create offline_orders table: "); !r) {
    return r;
  }
  for (const char* migration : kMigrations) (void)db->tryExec(migration);
  if (auto r = create(kCreateCustomerCache, "Failed to create customer_cache table: "); !r) {
    return r;
  }
  if (auto r = create(kCreateCachedOnlineOrders, "Failed to create cached_online_orders table: ");
      !r) {
    return r;
  }

  ConnectionSlot& slot = db_connection();
  std::unique_ptr<SQLite::Database> previous;  // closed after the lock is released
  {
    std::unique_lock<std::mutex> guard(slot.lock, std::defer_lock);
    try {
      guard.lock();
    } catch (const std::system_error& e) {
      return Error{fmt::format("Failed to lock DB_CONNECTION: {}", e.what())};
    }
    previous = std::exchange(slot.db, std::move(db));
  }
  fmt::print(stdout, "Orders database initialized successfully\n");
  return {};
}

Result<void> orders_db_save_order(const OfflineOrder& o) {
  return with_connection<void>([&o](SQLite::Database& db) -> Result<void> {
    SQLite::Statement s(db, kInsertOrder);
    s.bind(1, o.temp_id);
    s.bind(2, o.order_data);
    s.bind(3, o.status);
    s.bind(4, o.timestamp);
    s.bind(5, o.retry_count);
    bind_opt(s, 6, o.display_id);
    bind_opt(s, 7, o.total_amount);
    bind_opt(s, 8, o.item_count);
    bind_opt(s, 9, o.table_no);
    bind_opt(s, 10, o.order_type);
    bind_opt(s, 11, o.created_at);
    bind_opt(s, 12, o.bill_subtotal);
    bind_opt(s, 13, o.bill_cgst);
    bind_opt(s, 14, o.bill_sgst);
    bind_opt(s, 15, o.bill_service_charge);
    bind_opt(s, 16, o.bill_discount);
    bind_opt(s, 17, o.bill_tip);
    bind_opt(s, 18, o.bill_round_off);
    bind_opt(s, 19, o.bill_payment_mode);
    bind_opt(s, 20, o.is_finalized);
    bind_opt(s, 21, o.is_check_in);
    bind_opt(s, 22, o.kot_printed);
    s.exec();
    return {};
  });
}

Result<std::vector<OfflineOrder>> orders_db_list_orders() {
  return with_connection<std::vector<OfflineOrder>>(
      [](SQLite::Database& db) -> Result<std::vector<OfflineOrder>> {
        // Read by position: the migrations keep every column in its place.
        SQLite::Statement s(db, "SELECT * FROM offline_orders ORDER BY timestamp DESC");
        std::vector<OfflineOrder> orders;
        while (s.executeStep()) orders.push_back(read_order_row(s));
        return orders;
      });
}

Result<void> orders_db_delete_order(const std::string& temp_id) {
  return with_connection<void>([&temp_id](SQLite::Database& db) -> Result<void> {
    SQLite::Statement s(db, "DELETE FROM offline_orders WHERE temp_id = ?1");
    s.bind(1, temp_id);
    s.exec();
    return {};
  });
}

Result<void> orders_db_save_cached_orders(const std::vector<CachedOrderInput>& orders) {
  return with_connection<void>([&orders](SQLite::Database& db) -> Result<void> {
    SQLite::Statement s(db,
                        "INSERT OR REPLACE INTO cached_online_orders (id, data, status, "
                        "created_at) VALUES (?1, ?2, ?3, ?4)");
    for (const auto& o : orders) {
      s.bind(1, o.id);
      s.bind(2, o.data);
      s.bind(3, o.status);
      s.bind(4, o.created_at);
      s.exec();
      s.reset();
    }
    return {};
  });
}

Result<std::vector<CachedOrder>> orders_db_list_cached_orders() {
  return with_connection<std::vector<CachedOrder>>(
      [](SQLite::Database& db) -> Result<std::vector<CachedOrder>> {
        SQLite::Statement s(db,
                            "SELECT id, data, status, created_at FROM cached_online_orders "
                            "ORDER BY created_at DESC");
        std::vector<CachedOrder> orders;
        while (s.executeStep()) {
          orders.push_back(CachedOrder{column_text(s, 0), column_text(s, 1), column_text(s, 2),
                                       column_text(s, 3)});
        }
        return orders;
      });
}

Result<void> orders_db_save_customer_cache(const std::string& key, const std::string& data) {
  return with_connection<void>([&](SQLite::Database& db) -> Result<void> {
    SQLite::Statement s(db,
                        "INSERT OR REPLACE INTO customer_cache (key, data, updated_at) VALUES "
                        "(?1, ?2, ?3)");
    s.bind(1, key);
    s.bind(2, data);
    s.bind(3, unix_seconds_now());
    s.exec();
    return {};
  });
}

Result<std::optional<std::string>> orders_db_get_customer_cache(const std::string& key) {
  return with_connection<std::optional<std::string>>(
      [&key](SQLite::Database& db) -> Result<std::optional<std::string>> {
        SQLite::Statement s(db, "SELECT data FROM customer_cache WHERE key = ?1");
        s.bind(1, key);
        if (!s.executeStep()) return std::optional<std::string>();
        return std::optional<std::string>(column_text(s, 0));
      });
}

Result<void> orders_db_clear_all() {
  return with_connection<void>([](SQLite::Database& db) -> Result<void> {
    db.exec("DELETE FROM offline_orders");
    db.exec("DELETE FROM cached_online_orders");
    db.exec("DELETE FROM customer_cache");
    return {};
  });
}

void orders_db_reset() {
  ConnectionSlot& slot = db_connection();
  std::unique_ptr<SQLite::Database> previous;
  {
    const std::lock_guard<std::mutex> guard(slot.lock);
    previous = std::move(slot.db);
  }
}

}  // namespace qm::stores
