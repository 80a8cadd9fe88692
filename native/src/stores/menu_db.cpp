#include "stores/menu_db.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>

#include "stores/data_dir.h"
#include "stores/rfc3339.h"
#include "stores/sql_result.h"
#include "stores/store_files.h"

namespace qm::stores {
namespace {

constexpr const char* kFileName = "menu_offline.db";
constexpr const char* kNoRows = "Query returned no rows";

// --- schema --------------------------------------------------------------------

struct SchemaStep {
  const char* sql;
  const char* failure_prefix;
};

constexpr SchemaStep kSchema[] = {
    {"CREATE TABLE IF NOT EXISTS menu_items (\n"
     "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
     "    server_id INTEGER UNIQUE,\n"
     "    menu_id INTEGER,\n"
     "    s_no INTEGER,\n"
     "    dish_name TEXT NOT NULL,\n"
     "    category TEXT NOT NULL,\n"
     "    description TEXT,\n"
     "    price REAL NOT NULL,\n"
     "    dish_image TEXT,\n"
     "    availability_status TEXT NOT NULL DEFAULT 'AVAILABLE',\n"
     "    highlight_status TEXT,\n"
     "    is_combo INTEGER NOT NULL DEFAULT 0,\n"
     "    is_mrp INTEGER NOT NULL DEFAULT 0,\n"
     "    food_type TEXT NOT NULL DEFAULT 'veg',\n"
     "    created_at TEXT,\n"
     "    updated_at TEXT,\n"
     "    deleted INTEGER NOT NULL DEFAULT 0,\n"
     "    synced INTEGER NOT NULL DEFAULT 0\n"
     ")",
     "Failed to create menu_items table: "},
    {"CREATE TABLE IF NOT EXISTS pending_changes (\n"
     "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
     "    item_id INTEGER,\n"
     "    server_id INTEGER,\n"
     "    operation TEXT NOT NULL,\n"
     "    data TEXT NOT NULL,\n"
     "    created_at TEXT NOT NULL,\n"
     "    retry_count INTEGER NOT NULL DEFAULT 0,\n"
     "    FOREIGN KEY (item_id) REFERENCES menu_items(id) ON DELETE CASCADE\n"
     ")",
     "Failed to create pending_changes table: "},
    {"CREATE TABLE IF NOT EXISTS sync_metadata (\n"
     "    key TEXT PRIMARY KEY,\n"
     "    value TEXT NOT NULL,\n"
     "    updated_at TEXT NOT NULL\n"
     ")",
     "Failed to create sync_metadata table: "},
    {"CREATE INDEX IF NOT EXISTS idx_menu_items_server_id ON menu_items(server_id)",
     "Failed to create index idx_menu_items_server_id: "},
    {"CREATE INDEX IF NOT EXISTS idx_menu_items_synced ON menu_items(synced)",
     "Failed to create index idx_menu_items_synced: "},
    {"CREATE INDEX IF NOT EXISTS idx_pending_changes_item_id ON pending_changes(item_id)",
     "Failed to create index idx_pending_changes_item_id: "},
};

// The 18 columns of `menu_items` in record order, for SELECT.
constexpr const char* kSelectItems =
    "SELECT id, server_id, menu_id, s_no, dish_name, category, description, price, "
    "dish_image, availability_status, highlight_status, is_combo, is_mrp, food_type, "
    "created_at, updated_at, deleted, synced FROM menu_items "
    "WHERE deleted = 0 ORDER BY id DESC";

constexpr const char* kInsertItem =
    "INSERT INTO menu_items (server_id, menu_id, s_no, dish_name, category, description, "
    "price, dish_image, availability_status, highlight_status, is_combo, is_mrp, food_type, "
    "created_at, updated_at, deleted, synced) VALUES (:server_id, :menu_id, :s_no, "
    ":dish_name, :category, :description, :price, :dish_image, :availability_status, "
    ":highlight_status, :is_combo, :is_mrp, :food_type, :created_at, :updated_at, :deleted, "
    ":synced)";

constexpr const char* kUpdateItem =
    "UPDATE menu_items SET server_id = :server_id, menu_id = :menu_id, s_no = :s_no, "
    "dish_name = :dish_name, category = :category, description = :description, "
    "price = :price, dish_image = :dish_image, availability_status = :availability_status, "
    "highlight_status = :highlight_status, is_combo = :is_combo, is_mrp = :is_mrp, "
    "food_type = :food_type, updated_at = :updated_at, deleted = :deleted, synced = :synced "
    "WHERE id = :id";

// Items from the cloud are stored as synced whatever they say.
constexpr const char* kReplaceItem =
    "INSERT OR REPLACE INTO menu_items (server_id, menu_id, s_no, dish_name, category, "
    "description, price, dish_image, availability_status, highlight_status, is_combo, "
    "is_mrp, food_type, created_at, updated_at, deleted, synced) VALUES (:server_id, "
    ":menu_id, :s_no, :dish_name, :category, :description, :price, :dish_image, "
    ":availability_status, :highlight_status, :is_combo, :is_mrp, :food_type, :created_at, "
    ":updated_at, :deleted, 1)";

// --- the slot ------------------------------------------------------------------

// DB_CONNECTION: the process's one connection, or none before the first
// successful opening. Made on first use; the connection is closed when the
// slot is refilled or the process ends.
struct Slot {
  std::mutex lock;
  std::optional<SQLite::Database> connection;
};

Slot& slot() {
  static Slot s;
  return s;
}

// The common frame of every operation but the opening: hold the lock, check
// the slot, run `body` on the connection. SQLite's exceptions become the
// operation's error; the lock is released however `body` ends.
template <class F>
auto with_connection(F&& body) {
  using R = std::invoke_result_t<F&, SQLite::Database&>;
  using Out = std::conditional_t<is_result<R>::value, R, Result<R>>;
  Slot& s = slot();
  std::unique_lock<std::mutex> guard(s.lock, std::defer_lock);
  try {
    guard.lock();
  } catch (const std::system_error& e) {
    return Out(Error{std::string("Failed to lock DB_CONNECTION: ") + e.what()});
  }
  if (!s.connection) return Out(Error{kNoRows});
  return sql([&] { return body(*s.connection); });
}

// --- rows ------------------------------------------------------------------------

// Binders by parameter name or position (both are SQLiteCpp bind keys).
template <class Key>
void bind_opt(SQLite::Statement& st, Key key, const std::optional<std::int64_t>& v) {
  if (v) {
    st.bind(key, *v);
  } else {
    st.bind(key);
  }
}

template <class Key>
void bind_opt(SQLite::Statement& st, Key key, const std::optional<std::string>& v) {
  if (v) {
    st.bindNoCopy(key, *v);
  } else {
    st.bind(key);
  }
}

template <class Key>
void bind_flag(SQLite::Statement& st, Key key, bool v) {
  st.bind(key, static_cast<std::int32_t>(v ? 1 : 0));
}

// Positions of an item's parameters `:server_id` to `:deleted` (all but
// `:created_at`) in one prepared statement, looked up once by name: a bulk
// save binds thousands of items to the same statement.
struct ItemParams {
  explicit ItemParams(const SQLite::Statement& st)
      : server_id(st.getIndex(":server_id")),
        menu_id(st.getIndex(":menu_id")),
        s_no(st.getIndex(":s_no")),
        dish_name(st.getIndex(":dish_name")),
        category(st.getIndex(":category")),
        description(st.getIndex(":description")),
        price(st.getIndex(":price")),
        dish_image(st.getIndex(":dish_image")),
        availability_status(st.getIndex(":availability_status")),
        highlight_status(st.getIndex(":highlight_status")),
        is_combo(st.getIndex(":is_combo")),
        is_mrp(st.getIndex(":is_mrp")),
        food_type(st.getIndex(":food_type")),
        updated_at(st.getIndex(":updated_at")),
        deleted(st.getIndex(":deleted")) {}

  int server_id, menu_id, s_no, dish_name, category, description, price, dish_image,
      availability_status, highlight_status, is_combo, is_mrp, food_type, updated_at, deleted;
};

// Binds the item's columns from `server_id` to `deleted` but `created_at`;
// the statement must not outlive the item (texts are bound without a copy).
void bind_item(SQLite::Statement& st, const ItemParams& p, const MenuItem& item) {
  bind_opt(st, p.server_id, item.server_id);
  bind_opt(st, p.menu_id, item.menu_id);
  bind_opt(st, p.s_no, item.s_no);
  st.bindNoCopy(p.dish_name, item.dish_name);
  st.bindNoCopy(p.category, item.category);
  bind_opt(st, p.description, item.description);
  st.bind(p.price, item.price);
  bind_opt(st, p.dish_image, item.dish_image);
  st.bindNoCopy(p.availability_status, item.availability_status);
  bind_opt(st, p.highlight_status, item.highlight_status);
  bind_flag(st, p.is_combo, item.is_combo);
  bind_flag(st, p.is_mrp, item.is_mrp);
  st.bindNoCopy(p.food_type, item.food_type);
  bind_opt(st, p.updated_at, item.updated_at);
  bind_flag(st, p.deleted, item.deleted);
}

// A query read through SQLite's C interface. Listings read 18 columns of
// thousands of rows, and each of SQLiteCpp's Column objects takes a shared
// reference on its statement. Failures throw SQLite::Exception, as SQLiteCpp's
// own calls do, so they reach the operation's error the same way.
class RowQuery {
 public:
  RowQuery(SQLite::Database& db, const char* query) : db_(db.getHandle()) {
    sqlite3_stmt* prepared = nullptr;
    const int rc = sqlite3_prepare_v2(db_, query, -1, &prepared, nullptr);
    stmt_.reset(prepared);
    if (rc != SQLITE_OK) throw SQLite::Exception(db_, rc);
  }

  /// True with a row to read, false after the last one.
  bool step() {
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw SQLite::Exception(db_, rc);
  }

  [[nodiscard]] sqlite3_stmt* get() const { return stmt_.get(); }

 private:
  sqlite3* db_;
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt_{nullptr, &sqlite3_finalize};
};

std::int64_t col_int(sqlite3_stmt* s, int i) { return sqlite3_column_int64(s, i); }

std::optional<std::int64_t> col_opt_int(sqlite3_stmt* s, int i) {
  if (sqlite3_column_type(s, i) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int64(s, i);
}

std::string col_text(sqlite3_stmt* s, int i) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  if (p == nullptr) return {};
  return {p, static_cast<std::size_t>(sqlite3_column_bytes(s, i))};
}

std::optional<std::string> col_opt_text(sqlite3_stmt* s, int i) {
  if (sqlite3_column_type(s, i) == SQLITE_NULL) return std::nullopt;
  return col_text(s, i);
}

// A row of kSelectItems.
MenuItem read_item(sqlite3_stmt* s) {
  MenuItem item;
  item.id = col_int(s, 0);
  item.server_id = col_opt_int(s, 1);
  item.menu_id = col_opt_int(s, 2);
  item.s_no = col_opt_int(s, 3);
  item.dish_name = col_text(s, 4);
  item.category = col_text(s, 5);
  item.description = col_opt_text(s, 6);
  item.price = sqlite3_column_double(s, 7);
  item.dish_image = col_opt_text(s, 8);
  item.availability_status = col_text(s, 9);
  item.highlight_status = col_opt_text(s, 10);
  item.is_combo = col_int(s, 11) != 0;
  item.is_mrp = col_int(s, 12) != 0;
  item.food_type = col_text(s, 13);
  item.created_at = col_opt_text(s, 14);
  item.updated_at = col_opt_text(s, 15);
  item.deleted = col_int(s, 16) != 0;
  item.synced = col_int(s, 17) != 0;
  return item;
}

// A stored integer the record holds in 32 bits; a wider value fails the read
// rather than being cut.
Result<std::int32_t> to_i32(std::int64_t v, std::string_view column) {
  if (v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max()) {
    return Error{fmt::format("integer {} out of range for column {}", v, column)};
  }
  return static_cast<std::int32_t>(v);
}

// "Initializing database at:" shows the path quoted, backslashes doubled.
std::string quoted_path(const std::filesystem::path& p) {
  std::string out = "\"";
  for (char c : p.string()) {
    if (c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Compact JSON text of an answer record; none when it cannot be written.
Result<std::string> compact_text(const OJson& j) {
  try {
    return j.dump();
  } catch (const OJson::exception& e) {
    return Error{e.what()};
  }
}

template <class T>
Result<T> prefixed(std::string_view prefix, Result<T> r) {
  if (!r.ok()) return Error{std::string(prefix) + r.error()};
  return r;
}

Result<std::string> done(std::string_view prefix, const Result<void>& r, const char* success) {
  if (!r.ok()) return Error{std::string(prefix) + r.error()};
  return std::string(success);
}

}  // namespace

// --- store operations --------------------------------------------------------

Result<void> menu_db_init(const AppHandle& app) {
  auto dir = prepare_data_dir(app);
  if (!dir.ok()) return Error{dir.error()};
  const auto path = dir.value() / kFileName;
  fmt::print("Initializing database at: {}\n", quoted_path(path));
  std::fflush(stdout);

  // Opened and prepared without the lock: no other operation can see this
  // connection until it is put in the slot.
  std::optional<SQLite::Database> db;
  try {
    db.emplace(
        path,
        SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX,
        kBusyTimeoutMs);
  } catch (const SQLite::Exception& e) {
    return Error{std::string("Failed to open menu database: ") + e.what()};
  }
  sqlite3_extended_result_codes(db->getHandle(), 1);
  for (const SchemaStep& step : kSchema) {
    try {
      db->exec(step.sql);
    } catch (const SQLite::Exception& e) {
      return Error{std::string(step.failure_prefix) + e.what()};
    }
  }

  Slot& s = slot();
  std::unique_lock<std::mutex> guard(s.lock, std::defer_lock);
  try {
    guard.lock();
  } catch (const std::system_error& e) {
    return Error{std::string("Failed to lock DB_CONNECTION: ") + e.what()};
  }
  s.connection = std::move(db);  // closes the connection held before
  fmt::print("Database initialized successfully\n");
  std::fflush(stdout);
  return {};
}

void menu_db_reset_for_tests() {
  Slot& s = slot();
  const std::lock_guard<std::mutex> guard(s.lock);
  s.connection.reset();
}

Result<std::vector<MenuItem>> menu_db_list_items() {
  return with_connection([](SQLite::Database& db) {
    RowQuery rows(db, kSelectItems);
    std::vector<MenuItem> items;
    while (rows.step()) items.push_back(read_item(rows.get()));
    return items;
  });
}

Result<std::int64_t> menu_db_save_item(const MenuItem& item) {
  return with_connection([&](SQLite::Database& db) -> std::int64_t {
    if (item.id) {
      // `created_at` keeps its stored value; a missing row changes nothing.
      SQLite::Statement st(db, kUpdateItem);
      bind_item(st, ItemParams(st), item);
      bind_flag(st, ":synced", item.synced);
      st.bind(":id", *item.id);
      st.exec();
      return *item.id;
    }
    SQLite::Statement st(db, kInsertItem);
    bind_item(st, ItemParams(st), item);
    bind_opt(st, ":created_at", item.created_at);
    bind_flag(st, ":synced", item.synced);
    st.exec();
    return db.getLastInsertRowid();
  });
}

Result<void> menu_db_soft_delete(std::int64_t id) {
  return with_connection([&](SQLite::Database& db) {
    SQLite::Statement st(db,
                         "UPDATE menu_items SET deleted = 1, synced = 0, updated_at = :now "
                         "WHERE id = :id");
    st.bind(":now", now_rfc3339_utc());
    st.bind(":id", id);
    st.exec();
  });
}

Result<void> menu_db_bulk_save(const std::vector<MenuItem>& items) {
  return with_connection([&](SQLite::Database& db) {
    // Rolled back by the destructor unless commit() succeeds, so a failing
    // item or a failing COMMIT leaves nothing of this call behind.
    SQLite::Transaction tx(db, SQLite::TransactionBehavior::DEFERRED);
    SQLite::Statement st(db, kReplaceItem);
    const ItemParams params(st);
    const int created_at = st.getIndex(":created_at");
    for (const MenuItem& item : items) {
      bind_item(st, params, item);
      bind_opt(st, created_at, item.created_at);
      st.exec();
      st.reset();
    }
    tx.commit();
  });
}

Result<void> menu_db_mark_synced(std::int64_t id, std::optional<std::int64_t> server_id) {
  return with_connection([&](SQLite::Database& db) {
    SQLite::Statement st(db,
                         "UPDATE menu_items SET synced = 1, server_id = :server_id "
                         "WHERE id = :id");
    bind_opt(st, ":server_id", server_id);
    st.bind(":id", id);
    st.exec();
  });
}

Result<std::int64_t> menu_db_add_pending_change(std::optional<std::int64_t> item_id,
                                                std::optional<std::int64_t> server_id,
                                                const std::string& operation,
                                                const std::string& data) {
  return with_connection([&](SQLite::Database& db) {
    SQLite::Statement st(db,
                         "INSERT INTO pending_changes (item_id, server_id, operation, data, "
                         "created_at, retry_count) VALUES (:item_id, :server_id, :operation, "
                         ":data, :created_at, 0)");
    bind_opt(st, ":item_id", item_id);
    bind_opt(st, ":server_id", server_id);
    st.bindNoCopy(":operation", operation);
    st.bindNoCopy(":data", data);
    st.bind(":created_at", now_rfc3339_utc());
    st.exec();
    return db.getLastInsertRowid();
  });
}

Result<std::vector<MenuPendingChange>> menu_db_pending_changes() {
  return with_connection([](SQLite::Database& db) -> Result<std::vector<MenuPendingChange>> {
    RowQuery rows(db,
                  "SELECT id, item_id, server_id, operation, data, created_at, "
                  "retry_count FROM pending_changes ORDER BY created_at ASC");
    std::vector<MenuPendingChange> changes;
    while (rows.step()) {
      sqlite3_stmt* s = rows.get();
      auto retries = to_i32(col_int(s, 6), "retry_count");
      if (!retries.ok()) return Error{retries.error()};
      changes.push_back(MenuPendingChange{col_int(s, 0), col_opt_int(s, 1), col_opt_int(s, 2),
                                          col_text(s, 3), col_text(s, 4), col_text(s, 5),
                                          retries.value()});
    }
    return changes;
  });
}

Result<void> menu_db_remove_change(std::int64_t id) {
  return with_connection([&](SQLite::Database& db) {
    SQLite::Statement st(db, "DELETE FROM pending_changes WHERE id = :id");
    st.bind(":id", id);
    st.exec();
  });
}

Result<void> menu_db_increment_retry(std::int64_t id) {
  return with_connection([&](SQLite::Database& db) {
    SQLite::Statement st(db,
                         "UPDATE pending_changes SET retry_count = retry_count + 1 WHERE id = :id");
    st.bind(":id", id);
    st.exec();
  });
}

Result<void> menu_db_set_last_sync() {
  return with_connection([](SQLite::Database& db) {
    SQLite::Statement st(db,
                         "INSERT OR REPLACE INTO sync_metadata (key, value, updated_at) "
                         "VALUES ('last_sync', :now, :now)");
    st.bind(":now", now_rfc3339_utc());
    st.exec();
  });
}

Result<MenuSyncStatus> menu_db_sync_status() {
  return with_connection([](SQLite::Database& db) -> Result<MenuSyncStatus> {
    SQLite::Statement count(db, "SELECT COUNT(*) FROM pending_changes");
    count.executeStep();
    auto pending = to_i32(count.getColumn(0).getInt64(), "COUNT(*)");
    if (!pending.ok()) return Error{pending.error()};
    MenuSyncStatus status;
    status.pending_changes = pending.value();
    // An unreadable or missing `last_sync` is reported as never synced.
    try {
      SQLite::Statement last(db, "SELECT value FROM sync_metadata WHERE key = 'last_sync'");
      if (last.executeStep()) status.last_sync = last.getColumn(0).getString();
    } catch (const SQLite::Exception&) {
      status.last_sync.reset();
    }
    return status;
  });
}

Result<void> menu_db_clear() {
  return with_connection([](SQLite::Database& db) {
    // Failures of the pragma and of the counter resets are ignored: the
    // clear's outcome is the three deletions.
    try {
      db.exec("PRAGMA foreign_keys = ON");
    } catch (const SQLite::Exception&) {
    }
    db.exec("DELETE FROM menu_items");
    db.exec("DELETE FROM pending_changes");
    db.exec("DELETE FROM sync_metadata");
    for (const char* reset : {"DELETE FROM sqlite_sequence WHERE name='menu_items'",
                              "DELETE FROM sqlite_sequence WHERE name='pending_changes'"}) {
      try {
        db.exec(reset);
      } catch (const SQLite::Exception&) {
      }
    }
  });
}

// --- commands ------------------------------------------------------------------

Result<std::string> init_menu_database(const AppHandle& app) {
  return done("Failed to initialize database: ", menu_db_init(app),
              "Database initialized successfully");
}

Result<std::vector<MenuItem>> get_local_menu_items() {
  return prefixed("Failed to get menu items: ", menu_db_list_items());
}

Result<MenuItem> save_menu_item(const MenuItem& item) {
  auto local_id = menu_db_save_item(item);
  if (!local_id.ok()) return Error{"Failed to save menu item: " + local_id.error()};

  // The answer says "not yet in the cloud" even where the row keeps the
  // item's own flag, and the change is queued whatever the flags say.
  MenuItem saved = item;
  saved.id = local_id.value();
  saved.synced = false;
  auto text = compact_text(OJson(saved));
  if (!text.ok()) return Error{"Failed to serialize item: " + text.error()};

  auto queued = menu_db_add_pending_change(local_id.value(), item.server_id,
                                           item.id ? "UPDATE" : "CREATE", text.value());
  if (!queued.ok()) return Error{"Failed to add pending change: " + queued.error()};
  return saved;
}

Result<std::string> bulk_save_menu_items(const std::vector<MenuItem>& items) {
  return done("Failed to save menu items: ", menu_db_bulk_save(items),
              "Menu items saved successfully");
}

Result<std::string> delete_local_menu_item(std::int64_t id, std::optional<std::int64_t> server_id) {
  auto deleted = menu_db_soft_delete(id);
  if (!deleted.ok()) return Error{"Failed to delete menu item: " + deleted.error()};
  OJson data = OJson::object();
  data["id"] = id;
  data["server_id"] = server_id ? OJson(*server_id) : OJson(nullptr);
  auto queued = menu_db_add_pending_change(id, server_id, "DELETE", data.dump());
  if (!queued.ok()) return Error{"Failed to add pending change: " + queued.error()};
  return std::string("Item deleted locally");
}

Result<std::string> mark_menu_item_synced(std::int64_t id, std::optional<std::int64_t> server_id) {
  return done("Failed to mark item as synced: ", menu_db_mark_synced(id, server_id),
              "Item marked as synced");
}

Result<std::int64_t> add_pending_sync_change(std::optional<std::int64_t> item_id,
                                             std::optional<std::int64_t> server_id,
                                             const std::string& operation,
                                             const std::string& data) {
  return prefixed("Failed to add pending change: ",
                  menu_db_add_pending_change(item_id, server_id, operation, data));
}

Result<std::vector<MenuPendingChange>> get_pending_sync_changes() {
  return prefixed("Failed to get pending changes: ", menu_db_pending_changes());
}

Result<std::string> remove_synced_change(std::int64_t id) {
  return done("Failed to remove pending change: ", menu_db_remove_change(id),
              "Pending change removed");
}

Result<std::string> increment_change_retry_count(std::int64_t id) {
  return done("Failed to increment retry count: ", menu_db_increment_retry(id),
              "Retry count incremented");
}

Result<std::string> update_sync_timestamp() {
  return done("Failed to update sync timestamp: ", menu_db_set_last_sync(),
              "Sync timestamp updated");
}

Result<MenuSyncStatus> get_menu_sync_status() {
  return prefixed("Failed to get sync status: ", menu_db_sync_status());
}

Result<std::string> clear_menu_database() {
  return done("Failed to clear menu database: ", menu_db_clear(),
              "Menu database cleared successfully");
}

}  // namespace qm::stores
