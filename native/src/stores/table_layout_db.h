// The table-layout store: the restaurant's floor plan (tables and text
// labels), the queue of layout changes still to be uploaded, and the time of
// the last completed sync, in `table_layout.db` in the application data
// directory.
//
// Ownership: no state in memory. Every command opens the file (creating the
// directory, mode 0700, and the file when missing), does its work and closes
// the connection before it answers.
//
// Thread-safety: commands share nothing but the file; SQLite's file locking
// with a 5000 ms busy wait is the only protection against other connections.
//
// Failures: every command answers its own error text, "Failed to …: "
// followed by the underlying error's text; opening fails with
// "Failed to get app data directory: …", "Failed to create database
// directory: …" or "Failed to open database: …".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app_handle.h"
#include "core/json.h"
#include "core/json_read.h"
#include "core/result.h"

namespace qm::stores {

struct TableItem {
  std::string id;
  std::string label;
  double x = 0;
  double y = 0;
  std::string status;  // "available", "occupied", "reserved"; any text is kept
};

struct LabelItem {
  std::string id;
  std::string text;
  double x = 0;
  double y = 0;
};

struct TableLayoutData {
  std::vector<TableItem> tables;
  std::vector<LabelItem> labels;
};

struct LayoutPendingChange {
  std::int64_t id = 0;
  std::string change_type;
  std::string data;
  std::int64_t retry_count = 0;
  std::string created_at;
};

struct LayoutSyncStatus {
  std::optional<std::string> last_sync;  // SQLite's CURRENT_TIMESTAMP text
  std::int64_t pending_changes = 0;
};

/// Keyed form (all five keys required, others ignored) or the
/// five-element array form; x and y accept integers.
ReadError read_value(const Json& v, TableItem& out);
/// Keyed form or the four-element array form.
ReadError read_value(const Json& v, LabelItem& out);
void to_json(OJson& j, const TableItem& t);
void to_json(OJson& j, const LabelItem& l);
void to_json(OJson& j, const TableLayoutData& d);
void to_json(OJson& j, const LayoutPendingChange& c);
void to_json(OJson& j, const LayoutSyncStatus& s);

/// Creates the four tables when missing and seeds the single sync_metadata
/// row; existing rows are kept. Answers "Table layout database initialized
/// successfully". Used by the setup hook and `init_table_layout_database`.
Result<std::string> create_layout_schema(const AppHandle& app);
Result<std::string> init_table_layout_database(const AppHandle& app);

/// Replaces the whole plan by the given tables and labels, in one
/// transaction: a failed save leaves the plan as it was. Answers
/// "Table layout saved locally".
Result<std::string> save_table_layout_local(const AppHandle& app,
                                            const std::vector<TableItem>& tables,
                                            const std::vector<LabelItem>& labels);
/// The plan in the order it was last saved.
Result<TableLayoutData> get_local_table_layout(const AppHandle& app);

/// Appends a change (retry count 0, created now) and answers its id; ids are
/// never given twice, not even after the queue was cleared.
Result<std::int64_t> add_pending_table_layout_change(const AppHandle& app,
                                                     const std::string& change_type,
                                                     const std::string& data);
/// The whole queue, oldest first.
Result<std::vector<LayoutPendingChange>> get_pending_table_layout_changes(const AppHandle& app);
/// Answers "Pending change removed", also for an id not in the queue.
Result<std::string> remove_synced_table_layout_change(const AppHandle& app, std::int64_t change_id);
/// Answers "Retry count incremented", also for an id not in the queue.
Result<std::string> increment_table_layout_change_retry_count(const AppHandle& app,
                                                              std::int64_t change_id);
/// Sets last_sync to now; answers "Sync timestamp updated".
Result<std::string> update_table_layout_sync_timestamp(const AppHandle& app);
Result<LayoutSyncStatus> get_table_layout_sync_status(const AppHandle& app);
/// Empties the plan and the queue, each statement on its own; last_sync
/// stays. Answers "All table layout data cleared".
Result<std::string> clear_all_table_layout_data(const AppHandle& app);

}  // namespace qm::stores
