/*
 * Keeps a floor plan of tables and labels in an SQLite file, with a queue of changes waiting to be
 * synced and the time of the last sync. The commands work through with_connection on kFile and
 * answer a value or an error text. create_layout_schema makes the tables that the others read and
 * write. Single statements go through step or exec_steps, which tie a failure text to each stage,
 * and saving the plan is the one command that wraps several statements in a transaction. Queued
 * changes are added, listed in id order, and then removed or given a higher retry count by id.
 */
#include "stores/table_layout_db.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <memory>
#include <utility>

#include "stores/connection.h"

namespace qm::stores {
namespace {

// The two failure texts end in ": " themselves, as do those in the SqlStep lists. Texts passed to
// step() must not, since it adds its own colon.
constexpr StoreFile kFile{"table_layout.db",
                          "Failed to create database directory: ", "Failed to open database: "};

// The primary key makes a repeated id in one save fail. REAL columns turn whole coordinates into
// floating point, so 10 is stored as 10.0. Inserts leave out updated_at, and the default fills it
// with the current UTC time.
constexpr const char* kCreateTableItems = R"(CREATE TABLE IF NOT EXISTS table_items (
    id TEXT PRIMARY KEY,
    label TEXT NOT NULL,
    x REAL NOT NULL,
    y REAL NOT NULL,
    status TEXT NOT NULL,
    updated_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP
))";

constexpr const char* kCreateLabelItems = R"(CREATE TABLE IF NOT EXISTS label_items (
    id TEXT PRIMARY KEY,
    text TEXT NOT NULL,
    x REAL NOT NULL,
    y REAL NOT NULL,
    updated_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP
))";

// AUTOINCREMENT: an id is never given twice, not even after a clear, so the
// page never confuses a new change with one it already replayed.
constexpr const char* kCreatePendingChanges = R"(CREATE TABLE IF NOT EXISTS pending_changes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    change_type TEXT NOT NULL,
    data TEXT NOT NULL,
    retry_count INTEGER DEFAULT 0,
    created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP
))";

// The CHECK limits the table to a single row, which is why the statements on it name id = 1.
constexpr const char* kCreateSyncMetadata = R"(CREATE TABLE IF NOT EXISTS sync_metadata (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    last_sync TIMESTAMP
))";

// IGNORE keeps an existing last_sync when the schema is created again.
constexpr const char* kSeedSyncMetadata =
    "INSERT OR IGNORE INTO sync_metadata (id, last_sync) VALUES (1, NULL)";

using Failure = std::optional<std::string>;

// Runs one step of a command; anything the database layer throws becomes
// "{failure}: {its text}".
template <class F>
Failure step(const char* failure, F&& work) {
  // The Result is turned round here: an engaged Failure means the step failed, so callers write
  // "if (auto err = step(...))" and return early. A locked file, for example, gives "Failed to
  // clear table_items: database is locked".
  auto r = sql(std::forward<F>(work));
  if (!r.ok()) return fmt::format("{}: {}", failure, r.error());
  return std::nullopt;
}

// Prepares, starts (first step) and reads every row of a query, each stage
// with its own failure text. A row that does not read fails the whole query.
template <class T>
Result<std::vector<T>> query_rows(SQLite::Database& db, const char* query,
                                  const char* prepare_failure, const char* query_failure,
                                  const char* collect_failure, T (*read_row)(const Rows&)) {
  // Held by pointer because the query is built inside the first step but must live on through the
  // next two.
  std::unique_ptr<Rows> q;
  if (auto err = step(prepare_failure, [&] { q = std::make_unique<Rows>(db, query); })) {
    return Error{*err};
  }
  bool has_row = false;
  // SQLite does its first work on a query when it is first stepped, so that call is kept apart
  // from preparing and from collecting. With no rows has_row stays false, and the result is an
  // empty list, not an error.
  if (auto err = step(query_failure, [&] { has_row = q->next(); })) return Error{*err};
  std::vector<T> rows;
  if (auto err = step(collect_failure, [&] {
        while (has_row) {
          // The row must be read before next() moves the query on to the following one.
          rows.push_back(read_row(*q));
          has_row = q->next();
        }
      })) {
    return Error{*err};
  }
  return rows;
}

// Columns are taken by position, so the SELECT in get_local_table_layout must keep the order id,
// label, x, y, status. Swapping x and y there would go unnoticed, as both are doubles.
TableItem read_table_row(const Rows& s) {
  return TableItem{column_text(s, 0), column_text(s, 1), column_f64(s, 2), column_f64(s, 3),
                   column_text(s, 4)};
}

// Positions follow the label SELECT: id, text, x, y.
LabelItem read_label_row(const Rows& s) {
  return LabelItem{column_text(s, 0), column_text(s, 1), column_f64(s, 2), column_f64(s, 3)};
}

// Positions follow the SELECT in get_pending_table_layout_changes. The id and retry count are read
// as 64-bit integers.
LayoutPendingChange read_change_row(const Rows& s) {
  return LayoutPendingChange{column_i64(s, 0), column_text(s, 1), column_text(s, 2),
                             column_i64(s, 3), column_text(s, 4)};
}

// One statement with an id bound as ?1, under its failure text.
Failure exec_with_id(SQLite::Database& db, const char* query, std::int64_t id,
                     const char* failure) {
  // Preparing, binding and running share one failure text. An id that matches no row is no error
  // to SQLite, so callers report success for it as well.
  return step(failure, [&] {
    SQLite::Statement s(db, query);
    bind_value(s, 1, id);
    s.exec();
  });
}

}  // namespace

ReadError read_value(const Json& v, TableItem& out) {
  // Built once, on the first call, and shared by later ones. The keys match those to_json writes
  // for a TableItem, so a renamed key must change in both places.
  static const std::vector<Field<TableItem>> fields = {
      field("id", &TableItem::id), field("label", &TableItem::label), field("x", &TableItem::x),
      field("y", &TableItem::y), field("status", &TableItem::status)};
  return read_record(v, "TableItem", fields, out);
}

ReadError read_value(const Json& v, LabelItem& out) {
  // These keys likewise pair with the LabelItem to_json below.
  static const std::vector<Field<LabelItem>> fields = {
      field("id", &LabelItem::id), field("text", &LabelItem::text), field("x", &LabelItem::x),
      field("y", &LabelItem::y)};
  return read_record(v, "LabelItem", fields, out);
}

void to_json(OJson& j, const TableItem& t) {
  // The library makes an object of nested braces when each inner pair starts with a string;
  // otherwise it would make an array.
  j = OJson{{"id", t.id}, {"label", t.label}, {"x", t.x}, {"y", t.y}, {"status", t.status}};
}

void to_json(OJson& j, const LabelItem& l) {
  j = OJson{{"id", l.id}, {"text", l.text}, {"x", l.x}, {"y", l.y}};
}

void to_json(OJson& j, const TableLayoutData& d) {
  // Both vectors are converted element by element through the two overloads above.
  j = OJson{{"tables", d.tables}, {"labels", d.labels}};
}

void to_json(OJson& j, const LayoutPendingChange& c) {
  j = OJson{{"id", c.id},
            {"change_type", c.change_type},
            {"data", c.data},
            {"retry_count", c.retry_count},
            {"created_at", c.created_at}};
}

void to_json(OJson& j, const LayoutSyncStatus& s) {
  // Both branches are wrapped in OJson because the conditional needs one common type. A missing
  // time is written as null, so the key is present either way.
  j = OJson{{"last_sync", s.last_sync ? OJson(*s.last_sync) : OJson(nullptr)},
            {"pending_changes", s.pending_changes}};
}

// Can be run again on an existing file: the CREATE statements skip tables that are there, and the
// seed row is ignored if present. A table with an older set of columns is therefore not altered.
Result<std::string> create_layout_schema(const AppHandle& app) {
  // Each statement commits on its own; tables made before a failure stay.
  static constexpr SqlStep kSchema[] = {
      {kCreateTableItems, "Failed to create table_items table: "},
      {kCreateLabelItems, "Failed to create label_items table: "},
      {kCreatePendingChanges, "Failed to create pending_changes table: "},
      {kCreateSyncMetadata, "Failed to create sync_metadata table: "},
      {kSeedSyncMetadata, "Failed to initialize sync_metadata: "},
  };
  // The step list is static, so the lambda can use it without a capture.
  return with_connection(app, kFile, [](SQLite::Database& db) {
    return done(exec_steps(db, kSchema), "Table layout database initialized successfully");
  });
}

Result<std::string> init_table_layout_database(const AppHandle& app) {
  return create_layout_schema(app);
}

// Replaces the whole plan and does not merge: an item missing from the lists is gone afterwards,
// and two empty lists leave an empty plan. The queue of pending changes is not touched.
Result<std::string> save_table_layout_local(const AppHandle& app,
                                            const std::vector<TableItem>& tables,
                                            const std::vector<LabelItem>& labels) {
  return with_connection(app, kFile, [&](SQLite::Database& db) -> Result<std::string> {
    // One transaction for the deletes and inserts: the plan is the only
    // offline copy of the floor, so a save that fails half-way must not leave
    // it emptied or cut short. Until commit() runs, leaving this scope rolls
    // back. Beginning counts as the first step, committing as the last.
    std::unique_ptr<SQLite::Transaction> tx;
    if (auto err = step("Failed to clear table_items", [&] {
          // IMMEDIATE takes the write lock at the start, so a competing writer is met here, before
          // any row is deleted. The transaction is held by a pointer outside the lambda because it
          // must span all four steps.
          tx = std::make_unique<SQLite::Transaction>(db, SQLite::TransactionBehavior::IMMEDIATE);
          db.exec("DELETE FROM table_items");
        })) {
      return Error{*err};
    }
    if (auto err =
            step("Failed to clear label_items", [&] { db.exec("DELETE FROM label_items"); })) {
      return Error{*err};
    }
    if (auto err = step("Failed to insert table", [&] {
          // Prepared once and reused for each row. If two tables share the id "T1", the second
          // insert breaks the primary key, the command returns its error, and the rollback brings
          // the former plan back.
          SQLite::Statement s(db,
                              "INSERT INTO table_items (id, label, x, y, status) VALUES (?1, "
                              "?2, ?3, ?4, ?5)");
          for (const auto& t : tables) exec_row(s, t.id, t.label, t.x, t.y, t.status);
        })) {
      return Error{*err};
    }
    if (auto err = step("Failed to insert label", [&] {
          SQLite::Statement s(db,
                              "INSERT INTO label_items (id, text, x, y) VALUES (?1, ?2, ?3, ?4)");
          for (const auto& l : labels) exec_row(s, l.id, l.text, l.x, l.y);
          // Comes after the last insert and inside the step, so a failing commit is also reported,
          // under the label text. Once it succeeds, destroying tx no longer rolls back.
          tx->commit();
        })) {
      return Error{*err};
    }
    return std::string("Table layout saved locally");
  });
}

Result<TableLayoutData> get_local_table_layout(const AppHandle& app) {
  return with_connection(app, kFile, [](SQLite::Database& db) -> Result<TableLayoutData> {
    // No ORDER BY: a table scan gives the rows in the order they were saved.
    auto tables = query_rows(db, "SELECT id, label, x, y, status FROM table_items",
                             "Failed to prepare table query", "Failed to query tables",
                             "Failed to collect tables", &read_table_row);
    // A failure in either query fails the call, so the caller does not get tables without their
    // labels.
    if (!tables.ok()) return Error{tables.error()};
    auto labels =
        query_rows(db, "SELECT id, text, x, y FROM label_items", "Failed to prepare label query",
                   "Failed to query labels", "Failed to collect labels", &read_label_row);
    if (!labels.ok()) return Error{labels.error()};
    return TableLayoutData{std::move(tables).value(), std::move(labels).value()};
  });
}

// Answers the new row's id, which the caller needs later to remove the change or raise its retry
// count. The data text is stored as given, without being parsed here.
Result<std::int64_t> add_pending_table_layout_change(const AppHandle& app,
                                                     const std::string& change_type,
                                                     const std::string& data) {
  return with_connection(app, kFile, [&](SQLite::Database& db) -> Result<std::int64_t> {
    std::int64_t id = 0;
    if (auto err = step("Failed to add pending change", [&] {
          SQLite::Statement s(db,
                              "INSERT INTO pending_changes (change_type, data) VALUES (?1, ?2)");
          // Only two columns are set; the defaults start retry_count at 0 and stamp created_at.
          exec_row(s, change_type, data);
          // SQLite keeps this value per connection, so it must be read on the same db right after
          // the insert. Inserts made through other connections do not affect it.
          id = db.getLastInsertRowid();
        })) {
      return Error{*err};
    }
    return id;
  });
}

// Ids only grow, so ascending id is the order in which the changes were added. Sorting by
// created_at would not do, as it has whole seconds and can tie.
Result<std::vector<LayoutPendingChange>> get_pending_table_layout_changes(const AppHandle& app) {
  return with_connection(app, kFile, [](SQLite::Database& db) {
    return query_rows(db,
                      "SELECT id, change_type, data, retry_count, created_at FROM pending_changes "
                      "ORDER BY id ASC",
                      "Failed to prepare query", "Failed to query pending changes",
                      "Failed to collect pending changes", &read_change_row);
  });
}

// Removing the same change twice gives the same success text both times, since deleting no row is
// not a failure.
Result<std::string> remove_synced_table_layout_change(const AppHandle& app,
                                                      std::int64_t change_id) {
  return with_connection(app, kFile, [&](SQLite::Database& db) -> Result<std::string> {
    if (auto err = exec_with_id(db, "DELETE FROM pending_changes WHERE id = ?1", change_id,
                                "Failed to remove pending change")) {
      return Error{*err};
    }
    return std::string("Pending change removed");
  });
}

Result<std::string> increment_table_layout_change_retry_count(const AppHandle& app,
                                                              std::int64_t change_id) {
  return with_connection(app, kFile, [&](SQLite::Database& db) -> Result<std::string> {
    // The addition happens inside the UPDATE, so two callers raising a count of 2 end at 4.
    // Reading the count and writing it back could lose one of them.
    if (auto err = exec_with_id(db,
                                "UPDATE pending_changes SET retry_count = retry_count + 1 WHERE "
                                "id = ?1",
                                change_id, "Failed to increment retry count")) {
      return Error{*err};
    }
    return std::string("Retry count incremented");
  });
}

// Relies on the row with id 1 seeded by create_layout_schema: without it the UPDATE changes
// nothing and still succeeds. The time is UTC in SQLite's own form, such as "2024-05-01 09:30:00",
// not the RFC 3339 text of rfc3339_utc.
Result<std::string> update_table_layout_sync_timestamp(const AppHandle& app) {
  static constexpr SqlStep kStamp[] = {
      {"UPDATE sync_metadata SET last_sync = CURRENT_TIMESTAMP WHERE id = 1",
       "Failed to update sync timestamp: "}};
  return with_connection(app, kFile, [](SQLite::Database& db) {
    return done(exec_steps(db, kStamp), "Sync timestamp updated");
  });
}

Result<LayoutSyncStatus> get_table_layout_sync_status(const AppHandle& app) {
  return with_connection(app, kFile, [](SQLite::Database& db) -> Result<LayoutSyncStatus> {
    LayoutSyncStatus status;
    if (auto err = step("Failed to get last sync", [&] {
          Rows s(db, "SELECT last_sync FROM sync_metadata WHERE id = 1");
          if (!s.next()) throw std::runtime_error("Query returned no rows");
          // NULL here means that no sync has been stamped since the row was seeded, and it becomes
          // an empty optional.
          status.last_sync = column_opt_text(s, 0);
        })) {
      return Error{*err};
    }
    if (auto err = step("Failed to count pending changes", [&] {
          // An aggregate without GROUP BY gives one row even for an empty table, so an empty queue
          // reads as 0.
          Rows s(db, "SELECT COUNT(*) FROM pending_changes");
          if (!s.next()) throw std::runtime_error("Query returned no rows");
          status.pending_changes = column_i64(s, 0);
        })) {
      return Error{*err};
    }
    return status;
  });
}

// Empties the plan and also the queue, so changes not yet synced are lost. Ids carry on
// afterwards: if the last change was 3, the next one added gets 4.
Result<std::string> clear_all_table_layout_data(const AppHandle& app) {
  // Each delete commits on its own; sync_metadata keeps its time.
  static constexpr SqlStep kClear[] = {
      {"DELETE FROM table_items", "Failed to clear tables: "},
      {"DELETE FROM label_items", "Failed to clear labels: "},
      {"DELETE FROM pending_changes", "Failed to clear pending changes: "},
  };
  return with_connection(app, kFile, [](SQLite::Database& db) {
    return done(exec_steps(db, kClear), "All table layout data cleared");
  });
}

}  // namespace qm::stores
