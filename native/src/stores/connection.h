// Store connections: where a store's SQLite file lives and how it is opened,
// who holds the connection, how one operation runs on it, and how values
// cross into statements and back out of rows. Every store goes through here.
//
// A store holds its connection one of two ways:
// - for the whole process, in a ConnectionSlot its start-up fills once; every
//   operation then runs under the slot's lock (menu, orders);
// - per command: `with_connection(app, file, ...)` opens the file, runs one
//   command and closes the file before answering (customer, table layout).
// Each store passes its own words: the file's failure texts in StoreFile, the
// empty slot's answer to its ConnectionSlot, its command prefixes to
// `with_connection`.
//
// Failures: SQLite's own message, or a checked reader's, becomes the error
// text; nothing thrown inside `sql()` or `with_connection` leaves them.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/app_handle.h"
#include "core/result.h"

namespace qm::stores {

/// How long a statement waits on another connection's lock before it fails
/// as busy.
inline constexpr int kBusyTimeoutMs = 5000;

// --- running SQL ---------------------------------------------------------------

template <class T>
struct is_result : std::false_type {};
template <class T>
struct is_result<Result<T>> : std::true_type {};

/// What `sql()` answers for a block returning R: R itself when it is a
/// Result, else Result<R>.
template <class R>
using SqlResult = std::conditional_t<is_result<R>::value, R, Result<R>>;

/// Runs a block of SQLite calls and answers its value, or the text of what
/// it threw as the error. A block answering a Result<T> passes it through.
template <class F>
SqlResult<std::invoke_result_t<F&>> sql(F&& body) {
  using R = std::invoke_result_t<F&>;
  using Out = SqlResult<R>;
  try {
    if constexpr (std::is_void_v<R>) {
      body();
      return Out{};
    } else {
      return Out(body());
    }
  } catch (const std::exception& e) {
    return Out(Error{e.what()});
  }
}

/// A statement and the text put before SQLite's message when it fails.
struct SqlStep {
  const char* sql;
  const char* failure;
};

/// Runs the statements in order, each committing on its own, and stops at the
/// first failure, answered as its `failure` and SQLite's text. The statements
/// run before it stay done.
Result<void> exec_steps(SQLite::Database& db, std::span<const SqlStep> steps);

// --- command answers -----------------------------------------------------------

/// The operation's value, or `prefix` and its error text.
template <class T>
Result<T> prefixed(std::string_view prefix, Result<T> r) {
  if (!r.ok()) return Error{std::string(prefix) + r.error()};
  return r;
}

/// The fixed `success` text of an operation that worked, or `prefix` and its
/// error text.
Result<std::string> done(const Result<void>& r, const char* success, std::string_view prefix = {});

// --- the file ------------------------------------------------------------------

/// A store's file in the application data directory and the texts it answers
/// when the file cannot be reached. Each text is followed by the system's or
/// SQLite's own text.
struct StoreFile {
  const char* name;          // "menu_offline.db"
  const char* dir_failure;   // "Failed to create app data directory: "
  const char* open_failure;  // "Failed to open menu database: "
};

/// The file's path. Resolves the data directory ("Failed to get app data
/// directory: " and the resolver's text when it cannot) and creates it with
/// its missing parents, made private to the user (mode 0700) when created
/// here (`file.dir_failure` and the system's text when that fails).
Result<std::filesystem::path> store_path(const AppHandle& app, const StoreFile& file);

/// Opens the file at `path`, creating it when missing; `file.open_failure`
/// and SQLite's text when that fails. Creates no table.
Result<SQLite::Database> open_store_file(const std::filesystem::path& path, const StoreFile& file);

/// `store_path`, then `open_store_file`.
Result<SQLite::Database> open_store(const AppHandle& app, const StoreFile& file);

// --- connection for the whole process -------------------------------------------

/// The store's one connection for the process (DB_CONNECTION), or none before
/// the first `fill`. Its store keeps it in a function-local static.
///
/// Thread-safety: any thread may call any member; the lock orders them. The
/// connection is opened without SQLite's own mutex and is touched only under
/// this lock. A std::mutex is not poisoned by a holder that threw, so locking
/// fails only on a system error: "Failed to lock DB_CONNECTION: " and its text.
class ConnectionSlot {
 public:
  /// `not_open`: what every operation answers while the slot is empty.
  explicit ConnectionSlot(const char* not_open) : not_open_(not_open) {}

  /// Puts `db` in the slot. The connection held before is closed after the
  /// lock is released.
  Result<void> fill(SQLite::Database db);
  /// Empties the slot, as at process start; for tests.
  void empty();

  /// Runs `body(db)` on the held connection, holding the lock from the slot
  /// check to the body's end (a transaction inside stays whole).
  template <class F>
  SqlResult<std::invoke_result_t<F&, SQLite::Database&>> with_connection(F&& body) {
    using Out = SqlResult<std::invoke_result_t<F&, SQLite::Database&>>;
    auto guard = lock();
    if (!guard.ok()) return Out(Error{guard.error()});
    if (!db_) return Out(Error{not_open_});
    return sql([&] { return body(*db_); });
  }

 private:
  Result<std::unique_lock<std::mutex>> lock();

  std::mutex mutex_;
  std::optional<SQLite::Database> db_;
  const char* not_open_;
};

// --- connection per command ----------------------------------------------------

/// What a per-command store puts before a failure: of opening the file, and
/// of the command's own work on it.
struct CommandPrefixes {
  std::string_view open;
  std::string_view work;
};

/// Opens the store's file, runs `body(db)` and closes the file before
/// answering. A connection belongs to its one command and thread.
template <class F>
SqlResult<std::invoke_result_t<F&, SQLite::Database&>> with_connection(
    const AppHandle& app, const StoreFile& file, F&& body, CommandPrefixes prefixes = {}) {
  using Out = SqlResult<std::invoke_result_t<F&, SQLite::Database&>>;
  auto db = open_store(app, file);
  if (!db.ok()) return Out(Error{std::string(prefixes.open) + db.error()});
  Out r = sql([&] { return body(db.value()); });
  if (!r.ok()) return Out(Error{std::string(prefixes.work) + r.error()});
  return r;
}

// --- values into statements ----------------------------------------------------

/// The binder: binds by parameter name (":id") or position. Texts are bound
/// without a copy, so they must outlive the statement's next step; flags as 1
/// or 0; none as NULL.
template <class Key, class T>
void bind_value(SQLite::Statement& st, Key key, const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    st.bindNoCopy(key, v);
  } else if constexpr (std::is_same_v<T, bool>) {
    st.bind(key, static_cast<std::int32_t>(v ? 1 : 0));
  } else {
    st.bind(key, v);
  }
}

template <class Key, class T>
void bind_value(SQLite::Statement& st, Key key, const std::optional<T>& v) {
  if (v) {
    bind_value(st, key, *v);
  } else {
    st.bind(key);
  }
}

// A text about to be destroyed cannot be bound without a copy.
template <class Key>
void bind_value(SQLite::Statement& st, Key key, std::string&& v) = delete;
template <class Key>
void bind_value(SQLite::Statement& st, Key key, std::optional<std::string>&& v) = delete;

/// Binds `values` to parameters 1, 2, ... in order, runs the statement and
/// resets it for the next row.
template <class... T>
void exec_row(SQLite::Statement& st, const T&... values) {
  int index = 0;
  (bind_value(st, ++index, values), ...);
  st.exec();
  st.reset();
}

// --- values out of rows --------------------------------------------------------

/// The rows of one query, read through SQLite's C interface: listings read
/// thousands of rows, and each SQLiteCpp Column would take a shared reference
/// on its statement per value. Failures throw SQLite::Exception with SQLite's
/// text, as SQLiteCpp's own calls do. Statements that write use
/// SQLite::Statement.
class Rows {
 public:
  /// Prepares `query`.
  Rows(SQLite::Database& db, const char* query);
  /// Binds parameter `index` (from 1) to a text without a copy: `text` must
  /// outlive the rows.
  void bind_text(int index, const std::string& text);
  /// True with a row to read, false after the last one.
  bool next();
  [[nodiscard]] sqlite3_stmt* handle() const { return stmt_.get(); }

 private:
  sqlite3* db_;
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt_{nullptr, &sqlite3_finalize};
};

/// A stored value whose type does not fit the field it is read into. Its
/// text names the column: "Invalid column type Text at index: 2, name: x",
/// or "Integer 4294967296 out of range at index 4".
class RowReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Readers of column `index` of the current row, the stored type checked
// against the field's, never converted: texts must be TEXT, integers INTEGER
// (in range of the field), doubles REAL or INTEGER. Required readers refuse
// NULL; optional ones give none for it. Each throws RowReadError on a
// mismatch.
std::string column_text(const Rows& r, int index);
std::int64_t column_i64(const Rows& r, int index);
std::int32_t column_i32(const Rows& r, int index);
double column_f64(const Rows& r, int index);
std::optional<std::string> column_opt_text(const Rows& r, int index);
std::optional<std::int64_t> column_opt_i64(const Rows& r, int index);
std::optional<std::int32_t> column_opt_i32(const Rows& r, int index);
std::optional<double> column_opt_f64(const Rows& r, int index);
/// A flag stored as an integer: NULL gives none, 1 true, any other integer
/// false.
std::optional<bool> column_opt_flag(const Rows& r, int index);

/// Every row of `query`, each read by `read_row(rows)`; a row that does not
/// read fails the whole query.
template <class F>
auto read_rows(SQLite::Database& db, const char* query, F read_row) {
  Rows rows(db, query);
  std::vector<std::invoke_result_t<F&, const Rows&>> out;
  while (rows.next()) out.push_back(read_row(rows));
  return out;
}

}  // namespace qm::stores
