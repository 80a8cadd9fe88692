/*
 * Keeps a customer's details, a queue of changes waiting to be synced and one row of sync state in
 * a SQLite file, and answers commands about them. Each command opens the file, runs one operation
 * through in_store or act, and closes the file before answering, so what lasts between commands is
 * in the tables. Of the commands, only init_customer_database creates those tables; on a new file
 * the others fail with SQLite's error until it has run. The operations take an open connection and
 * return unprefixed errors, which the command frame then prefixes.
 */
#include "stores/customer_db.h"

#include <string_view>
#include <utility>

#include "core/json.h"
#include "stores/connection.h"
#include "stores/rfc3339.h"

namespace qm::stores {
namespace {

constexpr StoreFile kFile{"customer_data.db", "Failed to create app data directory: ",
                          "Failed to open customer database: "};

// The schema, in the order it is created.
constexpr const char* kCreateDetails =
    "CREATE TABLE IF NOT EXISTS customer_details (\n"
    "    id INTEGER PRIMARY KEY CHECK(id = 1),\n"
    "    data TEXT NOT NULL,\n"
    "    synced_at TEXT,\n"
    "    updated_at TEXT NOT NULL\n"
    ")";
// AUTOINCREMENT keeps SQLite from giving a deleted row's id to a new row, so an id a caller still
// holds cannot come to mean a later change.
constexpr const char* kCreatePendingChanges =
    "CREATE TABLE IF NOT EXISTS customer_pending_changes (\n"
    "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    change_type TEXT NOT NULL,\n"
    "    data TEXT NOT NULL,\n"
    "    created_at TEXT NOT NULL,\n"
    "    retry_count INTEGER DEFAULT 0\n"
    ")";
// The primary key together with the check on id allows at most one row, row 1, which the status
// query and the timestamp update both address.
constexpr const char* kCreateSyncMetadata =
    "CREATE TABLE IF NOT EXISTS customer_sync_metadata (\n"
    "    id INTEGER PRIMARY KEY CHECK(id = 1),\n"
    "    last_synced TEXT,\n"
    "    is_syncing INTEGER DEFAULT 0\n"
    ")";
// OR IGNORE leaves an existing row 1 untouched, so running the schema again does not lose
// last_synced.
constexpr const char* kSeedSyncMetadata =
    "INSERT OR IGNORE INTO customer_sync_metadata (id, last_synced, is_syncing) "
    "VALUES (1, NULL, 0)";

// The store's own errors besides SQLite's messages.
constexpr const char* kNoRows = "Query returned no rows";
// Answered both when a text does not parse as JSON and when a value cannot be written as JSON.
constexpr const char* kNotJson = "Query is not read-only";

// Comes before the whole text of a failed open, so a caller can get "Failed to create database
// connection: Failed to open customer database: " and then SQLite's message.
constexpr std::string_view kOpenPrefix = "Failed to create database connection: ";
// Used in place of kOpenPrefix by the two commands that set up or reset the whole database.
constexpr std::string_view kSchemaOpenPrefix = "Failed to create customer database connection: ";

// A JSON text as the store reads it: strict JSON (no comments, no byte
// order mark); none when the text is not JSON.
std::optional<Json> parse_json_text(const std::string& text) {
  // The parser itself skips a leading byte order mark, so the refusal has to come before parsing.
  if (text.starts_with("\xEF\xBB\xBF")) return std::nullopt;
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  Json v = Json::parse(text, nullptr, false);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

// Compact JSON text; `Json` objects write their keys in ascending byte order
// at every level. None when the value cannot be written.
std::optional<std::string> compact_json_text(const Json& v) {
  // dump() throws on a string that is not valid UTF-8, which a text read from a row may hold.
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
  // The lambda names its return type so that a value, an optional or a Result from `op` all become
  // Result<T>, which with_connection passes through without wrapping it again.
  return with_connection(
      app, kFile, [&](SQLite::Database& db) -> Result<T> { return op(db); },
      CommandPrefixes{open_prefix, op_prefix});
}

// The frame of a command that only acts and answers a fixed text.
template <class Op>
Result<std::string> act(const AppHandle& app, std::string_view open_prefix,
                        std::string_view op_prefix, const char* success, Op&& op) {
  // No prefix is given to done(), because in_store has already put the right one on the error.
  return done(in_store<void>(app, open_prefix, op_prefix, std::forward<Op>(op)), success);
}

}  // namespace

// --- store operations --------------------------------------------------------

Result<SQLite::Database> open_customer_db(const AppHandle& app) { return open_store(app, kFile); }

// Can be run on a database that already has the tables: each create skips an existing table and
// the seed skips an existing row. The seed must come after the table it fills.
Result<void> create_customer_schema(SQLite::Database& db) {
  static constexpr SqlStep kSchema[] = {{kCreateDetails, ""},
                                        {kCreatePendingChanges, ""},
                                        {kCreateSyncMetadata, ""},
                                        {kSeedSyncMetadata, ""}};
  return exec_steps(db, kSchema);
}

// Empties the tables but keeps them, so the store works on without another init. The seed has to
// follow the delete from customer_sync_metadata: before it, the insert would be ignored and the
// old row then deleted, leaving the status query without its row.
Result<void> customer_db_clear(SQLite::Database& db) {
  static constexpr SqlStep kClear[] = {{"DELETE FROM customer_details", ""},
                                       {"DELETE FROM customer_pending_changes", ""},
                                       {"DELETE FROM customer_sync_metadata", ""},
                                       {kSeedSyncMetadata, ""}};
  return exec_steps(db, kClear);
}

// Stores the text as given, without checking that it is JSON. OR REPLACE deletes the old row 1 and
// inserts a new one, so synced_at, which is not listed, becomes NULL.
Result<void> customer_db_save_details(SQLite::Database& db, const std::string& details) {
  return sql([&] {
    SQLite::Statement st(db,
                         "INSERT OR REPLACE INTO customer_details (id, data, updated_at) "
                         "VALUES (1, :data, :updated_at)");
    // Bound without a copy; `details` belongs to the caller and outlives the exec below.
    bind_value(st, ":data", details);
    // The time is a temporary, so it goes through bind(), which copies; bind_value would refuse it
    // at compile time.
    st.bind(":updated_at", now_rfc3339_utc());
    st.exec();
  });
}

// A missing row is a success holding no value, which lets the caller tell "nothing saved yet" from
// a failed read.
Result<std::optional<std::string>> customer_db_get_details(SQLite::Database& db) {
  return sql([&]() -> std::optional<std::string> {
    Rows st(db, "SELECT data FROM customer_details WHERE id = 1");
    if (!st.next()) return std::nullopt;
    return column_text(st, 0);
  });
}

// Reads the stored document, replaces its "preferences" member and writes the whole document back.
// The member is replaced, not merged: {"id":7,"preferences":{"a":1}} saved with {"b":2} becomes
// {"id":7,"preferences":{"b":2}}. Both texts are parsed before anything is written, so one that is
// not JSON leaves the row as it was.
Result<void> customer_db_save_preferences(SQLite::Database& db, const std::string& preferences) {
  auto stored = customer_db_get_details(db);
  if (!stored.ok()) return Error{stored.error()};

  Json document;
  if (!stored.value().has_value()) {
    auto prefs = parse_json_text(preferences);
    if (!prefs) return Error{kNotJson};
    // With no details stored yet, the preferences go into a skeleton document with zero ids and
    // empty details.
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
  // Goes through the ordinary save, so updated_at is renewed here too.
  return customer_db_save_details(db, *text);
}

// retry_count is not listed and so starts at the column's default, 0. `data` is stored as plain
// text and not parsed.
Result<void> customer_db_add_pending_change(SQLite::Database& db, const std::string& change_type,
                                            const std::string& data) {
  return sql([&] {
    SQLite::Statement st(db,
                         "INSERT INTO customer_pending_changes (change_type, data, created_at) "
                         "VALUES (:change_type, :data, :created_at)");
    bind_value(st, ":change_type", change_type);
    bind_value(st, ":data", data);
    st.bind(":created_at", now_rfc3339_utc());
    st.exec();
  });
}

// Answers the queue as a JSON array, oldest id first. `data` stays a JSON string holding the
// stored text; it is not expanded into an object.
Result<std::string> customer_db_pending_changes(SQLite::Database& db) {
  auto list = sql([&] {
    Rows st(db,
            "SELECT id, change_type, data, created_at, retry_count "
            "FROM customer_pending_changes ORDER BY id ASC");
    // Starting from an array makes an empty queue answer [] instead of null.
    Json changes = Json::array();
    while (st.next()) {
      // The required readers refuse NULL, so a row with a NULL retry_count, which the schema
      // permits, would fail the whole listing.
      changes.push_back(Json{{"id", column_i64(st, 0)},
                             {"change_type", column_text(st, 1)},
                             {"data", column_text(st, 2)},
                             {"created_at", column_text(st, 3)},
                             {"retry_count", column_i64(st, 4)}});
    }
    return changes;
  });
  if (!list.ok()) return Error{list.error()};
  auto text = compact_json_text(list.value());
  if (!text) return Error{kNotJson};
  return std::move(*text);
}

// An id that matches no row deletes nothing and still succeeds, so removing a change twice is no
// error.
Result<void> customer_db_remove_change(SQLite::Database& db, std::int64_t id) {
  return sql([&] {
    SQLite::Statement st(db, "DELETE FROM customer_pending_changes WHERE id = :id");
    st.bind(":id", id);
    st.exec();
  });
}

Result<void> customer_db_increment_retry(SQLite::Database& db, std::int64_t id) {
  return sql([&] {
    // The addition happens inside SQLite in one statement, so no count is read out and written
    // back. An unknown id changes nothing and still succeeds.
    SQLite::Statement st(
        db, "UPDATE customer_pending_changes SET retry_count = retry_count + 1 WHERE id = :id");
    st.bind(":id", id);
    st.exec();
  });
}

Result<void> customer_db_clear_pending_changes(SQLite::Database& db) {
  // The lambda returns nothing, dropping the row count from exec, so that sql() gives
  // Result<void>.
  return sql([&] { db.exec("DELETE FROM customer_pending_changes"); });
}

// Sets the time and clears is_syncing in the same statement. It updates only, so it relies on the
// seeded row 1; without that row nothing changes and the call still succeeds.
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
  // The block answers a Result itself, so the missing-row error passes through sql() just as
  // SQLite's own errors do.
  auto status = sql([&]() -> Result<Json> {
    Rows row(db, "SELECT last_synced, is_syncing FROM customer_sync_metadata WHERE id = 1");
    if (!row.next()) return Error{kNoRows};
    const std::optional<std::string> last = column_opt_text(row, 0);
    Json last_synced = last ? Json(*last) : Json(nullptr);
    // The column may hold NULL, which counts as not syncing; only a stored 1 gives true.
    const bool is_syncing = column_opt_flag(row, 1).value_or(false);
    Rows count(db, "SELECT COUNT(*) FROM customer_pending_changes");
    // COUNT(*) without GROUP BY gives exactly one row, even for an empty table, so the answer of
    // next() is not needed.
    count.next();
    return Json{{"last_synced", std::move(last_synced)},
                {"pending_changes", column_i64(count, 0)},
                {"is_syncing", is_syncing}};
  });
  if (!status.ok()) return Error{status.error()};
  auto text = compact_json_text(status.value());
  if (!text) return Error{kNotJson};
  return std::move(*text);
}

// --- commands ------------------------------------------------------------------

Result<std::string> init_customer_database(const AppHandle& app) {
  // Safe to repeat at each start in the sense that existing rows are kept; opening the file
  // creates it when missing.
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
  // Reading worked but found no row, so this text carries no prefix, unlike a failed read.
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

// Deletes every pending change, whatever its retry count. last_synced is left alone;
// update_customer_sync_timestamp sets it.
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

// Needs the tables to exist, since it deletes from them and does not create them.
Result<std::string> clear_customer_database(const AppHandle& app) {
  return act(app, kSchemaOpenPrefix,
             "Failed to clear customer database: ", "Customer database cleared successfully",
             customer_db_clear);
}

}  // namespace qm::stores
