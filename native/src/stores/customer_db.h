// Customer store (customer_data.db): the restaurant's own profile as the page
// last fetched it, a queue of profile changes still to reach the cloud, and
// one row of sync state.
//
// Two layers. Store operations take an open connection and answer a value or
// the store error (SQLite's own message, or "Query returned no rows" /
// "Query is not read-only"). Commands open the file afresh, run one
// operation, close it and answer a fixed text or a text holding JSON, or the
// error text "<prefix>: <inner text>".
//
// Thread-safety: a connection belongs to the one command (or the setup hook)
// that opened it; commands share nothing but the file, whose writes SQLite
// orders (waiting up to 5000 ms on another connection's lock).
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/app_handle.h"
#include "core/result.h"

namespace qm::stores {

// --- store operations --------------------------------------------------------

/// Opens (creating when missing) customer_data.db in the application data
/// directory, which is created too. Fails with "Failed to get app data
/// directory: ", "Failed to create app data directory: " or "Failed to open
/// customer database: " followed by the inner text. Creates no table.
Result<SQLite::Database> open_customer_db(const AppHandle& app);

/// The three tables when missing, then the sync-state row (1, NULL, 0) when
/// absent; stops at the first failing statement.
Result<void> create_customer_schema(SQLite::Database& db);
/// Deletes the profile, the queue and the sync-state row, then seeds the row
/// again. Change ids keep counting up.
Result<void> customer_db_clear(SQLite::Database& db);
/// Stores `details` byte for byte as the single profile row, stamped now.
Result<void> customer_db_save_details(SQLite::Database& db, const std::string& details);
/// The stored profile text, or none.
Result<std::optional<std::string>> customer_db_get_details(SQLite::Database& db);
/// Sets the top-level `preferences` of the stored profile (or of a new
/// profile {details: {}, id: 0, preferences, user_id: 0}) to the parsed
/// `preferences` and saves it compact with sorted keys. A stored value that
/// is not an object is written back unchanged in content. Text that is not
/// JSON fails with "Query is not read-only" and changes nothing.
Result<void> customer_db_save_preferences(SQLite::Database& db, const std::string& preferences);
Result<void> customer_db_add_pending_change(SQLite::Database& db, const std::string& change_type,
                                            const std::string& data);
/// Compact JSON array, ascending id, each {change_type, created_at, data, id,
/// retry_count}; `data` is the stored text as a JSON string.
Result<std::string> customer_db_pending_changes(SQLite::Database& db);
Result<void> customer_db_remove_change(SQLite::Database& db, std::int64_t id);
Result<void> customer_db_increment_retry(SQLite::Database& db, std::int64_t id);
Result<void> customer_db_clear_pending_changes(SQLite::Database& db);
/// last_synced = now, is_syncing = 0.
Result<void> customer_db_set_last_synced(SQLite::Database& db);
/// Compact JSON {is_syncing, last_synced, pending_changes}; "Query returned
/// no rows" when the sync-state row is missing.
Result<std::string> customer_db_sync_status(SQLite::Database& db);

// --- commands ------------------------------------------------------------------

Result<std::string> init_customer_database(const AppHandle& app);
Result<std::string> save_customer_details_local(const AppHandle& app, const std::string& details);
Result<std::string> get_local_customer_details(const AppHandle& app);
Result<std::string> save_customer_preferences_local(const AppHandle& app,
                                                    const std::string& preferences);
Result<std::string> add_pending_customer_change(const AppHandle& app,
                                                const std::string& change_type,
                                                const std::string& data);
Result<std::string> get_pending_customer_changes(const AppHandle& app);
Result<std::string> remove_synced_customer_change(const AppHandle& app, std::int64_t id);
Result<std::string> increment_customer_change_retry_count(const AppHandle& app, std::int64_t id);
/// Empties the whole queue; `last_synced` stays as it was.
Result<std::string> mark_customer_synced(const AppHandle& app);
Result<std::string> update_customer_sync_timestamp(const AppHandle& app);
Result<std::string> get_customer_sync_status(const AppHandle& app);
Result<std::string> clear_customer_database(const AppHandle& app);

}  // namespace qm::stores
