#include "stores/customer_db.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/json.h"
#include "stores/data_dir.h"
#include "stores/rfc3339.h"
#include "stores/sql_result.h"
#include "stores/store_files.h"

namespace qm::stores {
namespace {

constexpr const char* kFileName = "customer_data.db";

// The schema, in the order it is created.
constexpr const char* kCreateDetails =
    "CREATE TABLE IF NOT EXISTS customer_details (\n"
    "    id INTEGER PRIMARY KEY CHECK(id = 1),\n"
    "    data TEXT NOT NULL,\n"
    "    synced_at TEXT,\n"
    "    updated_at TEXT NOT NULL\n"
    ")";
constexpr const char* kCreatePendingChanges =
    "CREATE TABLE IF NOT EXISTS customer_pending_changes (\n"
    "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    change_type TEXT NOT NULL,\n"
    "    data TEXT NOT NULL,\n"
    "    created_at TEXT NOT NULL,\n"
    "    retry_count INTEGER DEFAULT 0\n"
    ")";
constexpr const char* kCreateSyncMetadata =
    "CREATE TABLE IF NOT EXISTS customer_sync_metadata (\n"
    "    id INTEGER PRIMARY KEY CHECK(id = 1),\n"
    "    last_synced TEXT,\n"
    "    is_syncing INTEGER DEFAULT 0\n"
    ")";
constexpr const char* kSeedSyncMetadata =
    "INSERT OR IGNORE INTO customer_sync_metadata (id, last_synced, is_syncing) "
    "VALUES (1, NULL, 0)";

// The store's own errors besides SQLite's messages.
constexpr const char* kNoRows = "Query returned no rows";
constexpr const char* kNotJson = "Query is not read-only";

constexpr std::string_view kOpenPrefix = "Failed to create database connection: ";
constexpr std::string_view kSchemaOpenPrefix = "Failed to create customer database connection: ";

// Runs the given statements one by one, stopping at the first failure; the
// statements already run stay done.
Result<void> run_each(SQLite::Database& db, std::initializer_list<const char*> statements) {
  return sql([&] {
    for (const char* s : statements) db.exec(s);
  });
}

// A JSON text as the store reads it: strict JSON (no comments, no byte
// order mark); none when the text is not JSON.
std::optional<Json> parse_json_text(const std::string& text) {
  if (text.starts_with("\xEF\xBB\xBF")) return std::nullopt;
  Json v = Json::parse(text, nullptr, false);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

// Compact JSON text; `Json` objects write their keys in ascending byte order
// at every level. None when the value cannot be written.
std::optional<std::string> compact_json_text(const Json& v) {
  try {
    return v.dump();
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

// The command frame: open the file, run one operation, close the file (the
// connection goes when this returns) and answer the operation's value, or
// the prefixed error text.
template <class T, class Op>
Result<T> in_store(const AppHandle& app, std::string_view open_prefix, std::string_view op_prefix,
                   Op&& op) {
  auto db = open_customer_db(app);
  if (!db.ok()) return Error{std::string(open_prefix) + db.error()};
  Result<T> r = op(db.value());
  if (!r.ok()) return Error{std::string(op_prefix) + r.error()};
  return r;
}

// The frame of a command that only acts and answers a fixed text.
template <class Op>
Result<std::string> act(const AppHandle& app, std::string_view open_prefix,
                        std::string_view op_prefix, const char* success, Op&& op) {
  auto r = in_store<void>(app, open_prefix, op_prefix, std::forward<Op>(op));
  if (!r.ok()) return Error{r.error()};
  return std::string(success);
}

}  // namespace

// --- store operations --------------------------------------------------------

Result<SQLite::Database> open_customer_db(const AppHandle& app) {
  auto dir = prepare_data_dir(app);
  if (!dir.ok()) return Error{dir.error()};
  try {
    // No SQLite mutex: the connection never leaves the command that opened it.
    return SQLite::Database(dir.value() / kFileName,
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX,
                            kBusyTimeoutMs);
  } catch (const SQLite::Exception& e) {
    return Error{std::string("Failed to open customer database: ") + e.what()};
  }
}

Result<void> create_customer_schema(SQLite::Database& db) {
  return run_each(db,
                  {kCreateDetails, kCreatePendingChanges, kCreateSyncMetadata, kSeedSyncMetadata});
}

Result<void> customer_db_clear(SQLite::Database& db) {
  return run_each(db, {"DELETE FROM customer_details", "DELETE FROM customer_pending_changes",
                       "DELETE FROM customer_sync_metadata", kSeedSyncMetadata});
}

Result<void> customer_db_save_details(SQLite::Database& db, const std::string& details) {
  return sql([&] {
    SQLite::Statement st(db,
                         "INSERT OR REPLACE INTO customer_details (id, data, updated_at) "
                         "VALUES (1, :data, :updated_at)");
    st.bindNoCopy(":data", details);
    st.bind(":updated_at", now_rfc3339_utc());
    st.exec();
  });
}

Result<std::optional<std::string>> customer_db_get_details(SQLite::Database& db) {
  return sql([&]() -> std::optional<std::string> {
    SQLite::Statement st(db, "SELECT data FROM customer_details WHERE id = 1");
    if (!st.executeStep()) return std::nullopt;
    return st.getColumn(0).getString();
  });
}

Result<void> customer_db_save_preferences(SQLite::Database& db, const std::string& preferences) {
  auto stored = customer_db_get_details(db);
  if (!stored.ok()) return Error{stored.error()};

  Json document;
  if (!stored.value().has_value()) {
    auto prefs = parse_json_text(preferences);
    if (!prefs) return Error{kNotJson};
    document = Json{
        {"id", 0}, {"user_id", 0}, {"details", Json::object()}, {"preferences", std::move(*prefs)}};
  } else {
    auto current = parse_json_text(*stored.value());
    if (!current) return Error{kNotJson};
    auto prefs = parse_json_text(preferences);
    if (!prefs) return Error{kNotJson};
    document = std::move(*current);
    // Only an object has a place for the preferences; any other stored value
    // is written back as it is.
    if (document.is_object()) document["preferences"] = std::move(*prefs);
  }

  auto text = compact_json_text(document);
  if (!text) return Error{kNotJson};
  return customer_db_save_details(db, *text);
}

Result<void> customer_db_add_pending_change(SQLite::Database& db, const std::string& change_type,
                                            const std::string& data) {
  return sql([&] {
    SQLite::Statement st(db,
                         "INSERT INTO customer_pending_changes (change_type, data, created_at) "
                         "VALUES (:change_type, :data, :created_at)");
    st.bindNoCopy(":change_type", change_type);
    st.bindNoCopy(":data", data);
    st.bind(":created_at", now_rfc3339_utc());
    st.exec();
  });
}

Result<std::string> customer_db_pending_changes(SQLite::Database& db) {
  auto list = sql([&] {
    SQLite::Statement st(db,
                         "SELECT id, change_type, data, created_at, retry_count "
                         "FROM customer_pending_changes ORDER BY id ASC");
    Json changes = Json::array();
    while (st.executeStep()) {
      changes.push_back(Json{{"id", st.getColumn(0).getInt64()},
                             {"change_type", st.getColumn(1).getString()},
                             {"data", st.getColumn(2).getString()},
                             {"created_at", st.getColumn(3).getString()},
                             {"retry_count", st.getColumn(4).getInt64()}});
    }
    return changes;
  });
  if (!list.ok()) return Error{list.error()};
  auto text = compact_json_text(list.value());
  if (!text) return Error{kNotJson};
  return std::move(*text);
}

Result<void> customer_db_remove_change(SQLite::Database& db, std::int64_t id) {
  return sql([&] {
    SQLite::Statement st(db, "DELETE FROM customer_pending_changes WHERE id = :id");
    st.bind(":id", id);
    st.exec();
  });
}

Result<void> customer_db_increment_retry(SQLite::Database& db, std::int64_t id) {
  return sql([&] {
    SQLite::Statement st(
        db, "UPDATE customer_pending_changes SET retry_count = retry_count + 1 WHERE id = :id");
    st.bind(":id", id);
    st.exec();
  });
}

Result<void> customer_db_clear_pending_changes(SQLite::Database& db) {
  return run_each(db, {"DELETE FROM customer_pending_changes"});
}

Result<void> customer_db_set_last_synced(SQLite::Database& db) {
  return sql([&] {
    SQLite::Statement st(db,
                         "UPDATE customer_sync_metadata SET last_synced = :now, is_syncing = 0 "
                         "WHERE id = 1");
    st.bind(":now", now_rfc3339_utc());
    st.exec();
  });
}

Result<std::string> customer_db_sync_status(SQLite::Database& db) {
  auto status = sql([&]() -> Result<Json> {
    SQLite::Statement row(db,
                          "SELECT last_synced, is_syncing FROM customer_sync_metadata "
                          "WHERE id = 1");
    if (!row.executeStep()) return Error{kNoRows};
    Json last_synced = row.isColumnNull(0) ? Json(nullptr) : Json(row.getColumn(0).getString());
    const bool is_syncing = row.getColumn(1).getInt64() == 1;
    SQLite::Statement count(db, "SELECT COUNT(*) FROM customer_pending_changes");
    count.executeStep();
    return Json{{"last_synced", std::move(last_synced)},
                {"pending_changes", count.getColumn(0).getInt64()},
                {"is_syncing", is_syncing}};
  });
  if (!status.ok()) return Error{status.error()};
  auto text = compact_json_text(status.value());
  if (!text) return Error{kNotJson};
  return std::move(*text);
}

// --- commands ------------------------------------------------------------------

Result<std::string> init_customer_database(const AppHandle& app) {
  return act(app, kSchemaOpenPrefix, "Failed to initialize customer database: ",
             "Customer database initialized successfully", create_customer_schema);
}

Result<std::string> save_customer_details_local(const AppHandle& app, const std::string& details) {
  return act(app, kOpenPrefix,
             "Failed to save customer details: ", "Customer details saved locally",
             [&](SQLite::Database& db) { return customer_db_save_details(db, details); });
}

Result<std::string> get_local_customer_details(const AppHandle& app) {
  auto details = in_store<std::optional<std::string>>(
      app, kOpenPrefix, "Failed to get customer details: ", customer_db_get_details);
  if (!details.ok()) return Error{details.error()};
  if (!details.value()) return Error{"No customer details found"};
  return std::move(*details.value());
}

Result<std::string> save_customer_preferences_local(const AppHandle& app,
                                                    const std::string& preferences) {
  return act(app, kOpenPrefix, "Failed to save preferences: ", "Preferences saved locally",
             [&](SQLite::Database& db) { return customer_db_save_preferences(db, preferences); });
}

Result<std::string> add_pending_customer_change(const AppHandle& app,
                                                const std::string& change_type,
                                                const std::string& data) {
  return act(
      app, kOpenPrefix, "Failed to add pending change: ", "Pending change added",
      [&](SQLite::Database& db) { return customer_db_add_pending_change(db, change_type, data); });
}

Result<std::string> get_pending_customer_changes(const AppHandle& app) {
  return in_store<std::string>(app, kOpenPrefix,
                               "Failed to get pending changes: ", customer_db_pending_changes);
}

Result<std::string> remove_synced_customer_change(const AppHandle& app, std::int64_t id) {
  return act(app, kOpenPrefix, "Failed to remove change: ", "Change removed",
             [&](SQLite::Database& db) { return customer_db_remove_change(db, id); });
}

Result<std::string> increment_customer_change_retry_count(const AppHandle& app, std::int64_t id) {
  return act(app, kOpenPrefix, "Failed to increment retry count: ", "Retry count incremented",
             [&](SQLite::Database& db) { return customer_db_increment_retry(db, id); });
}

Result<std::string> mark_customer_synced(const AppHandle& app) {
  return act(app, kOpenPrefix, "Failed to mark as synced: ", "Customer marked as synced",
             customer_db_clear_pending_changes);
}

Result<std::string> update_customer_sync_timestamp(const AppHandle& app) {
  return act(app, kOpenPrefix, "Failed to update sync timestamp: ", "Sync timestamp updated",
             customer_db_set_last_synced);
}

Result<std::string> get_customer_sync_status(const AppHandle& app) {
  return in_store<std::string>(app, kOpenPrefix,
                               "Failed to get sync status: ", customer_db_sync_status);
}

Result<std::string> clear_customer_database(const AppHandle& app) {
  return act(app, kSchemaOpenPrefix,
             "Failed to clear customer database: ", "Customer database cleared successfully",
             customer_db_clear);
}

}  // namespace qm::stores
