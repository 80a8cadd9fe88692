// Menu store (menu_offline.db): a local copy of the restaurant's menu items
// with soft delete and a "matches the cloud" flag, the queue of local changes
// still to reach the cloud, and key/value sync bookkeeping (`last_sync`).
//
// The store keeps one connection for the whole process in a lock-guarded
// slot. `menu_db_init` opens the file, creates what is missing and puts the
// connection in the slot, closing the one before. Every other operation holds
// the slot's lock from its slot check to its last statement (a bulk save
// through its whole transaction) and answers "Query returned no rows" while
// the slot is empty, else SQLite's own message when a statement fails.
// Commands wrap one or two operations and prefix their error texts.
//
// Thread-safety: every function may be called from any thread; the slot's
// lock orders them. The connection is opened without SQLite's own mutex and
// is never touched outside that lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app_handle.h"
#include "core/result.h"
#include "stores/menu_records.h"

namespace qm::stores {

// --- store operations --------------------------------------------------------

/// Resolves and creates the application data directory, writes
/// "Initializing database at: \"<path>\"" to standard output, opens (or
/// creates) menu_offline.db, creates the tables and indexes when missing and
/// puts the connection in the slot; then writes "Database initialized
/// successfully". Each failing step answers its own prefixed text and leaves
/// the slot as it was.
Result<void> menu_db_init(const AppHandle& app);

/// Closes the slot's connection and empties the slot, as at process start.
/// For tests, which run several stores one after the other in one process.
void menu_db_reset_for_tests();

/// Items not marked deleted, highest local id first.
Result<std::vector<MenuItem>> menu_db_list_items();
/// Updates the row of `item.id` (nothing when no row has it) or inserts a new
/// row; answers the row's local id.
Result<std::int64_t> menu_db_save_item(const MenuItem& item);
/// Marks the row deleted and unsynced, stamped now; the row stays in the file.
Result<void> menu_db_soft_delete(std::int64_t id);
/// One transaction of INSERT OR REPLACE per item, each stored as synced: all
/// or nothing. A stored row with the same `server_id` is replaced by a new row.
Result<void> menu_db_bulk_save(const std::vector<MenuItem>& items);
/// synced = 1 and server_id = `server_id` (NULL when none).
Result<void> menu_db_mark_synced(std::int64_t id, std::optional<std::int64_t> server_id);
/// Queues a change stamped now with retry count 0; answers its id.
Result<std::int64_t> menu_db_add_pending_change(std::optional<std::int64_t> item_id,
                                                std::optional<std::int64_t> server_id,
                                                const std::string& operation,
                                                const std::string& data);
/// Every queued change, oldest `created_at` first.
Result<std::vector<MenuPendingChange>> menu_db_pending_changes();
Result<void> menu_db_remove_change(std::int64_t id);
Result<void> menu_db_increment_retry(std::int64_t id);
/// Sets `last_sync` to now.
Result<void> menu_db_set_last_sync();
/// The queue's length and `last_sync` (null when unreadable or absent).
Result<MenuSyncStatus> menu_db_sync_status();
/// Switches foreign keys on for this connection (it stays on until the
/// connection is replaced), empties the three tables and restarts the ids.
Result<void> menu_db_clear();

// --- commands ------------------------------------------------------------------

Result<std::string> init_menu_database(const AppHandle& app);
Result<std::vector<MenuItem>> get_local_menu_items();
/// Saves the item and queues "UPDATE" (item came with an id) or "CREATE";
/// answers the item with its local id and `synced` false.
Result<MenuItem> save_menu_item(const MenuItem& item);
Result<std::string> bulk_save_menu_items(const std::vector<MenuItem>& items);
/// Soft delete, then a queued "DELETE" with data {"id":..,"server_id":..}.
Result<std::string> delete_local_menu_item(std::int64_t id, std::optional<std::int64_t> server_id);
Result<std::string> mark_menu_item_synced(std::int64_t id, std::optional<std::int64_t> server_id);
Result<std::int64_t> add_pending_sync_change(std::optional<std::int64_t> item_id,
                                             std::optional<std::int64_t> server_id,
                                             const std::string& operation, const std::string& data);
Result<std::vector<MenuPendingChange>> get_pending_sync_changes();
Result<std::string> remove_synced_change(std::int64_t id);
Result<std::string> increment_change_retry_count(std::int64_t id);
Result<std::string> update_sync_timestamp();
Result<MenuSyncStatus> get_menu_sync_status();
Result<std::string> clear_menu_database();

}  // namespace qm::stores
