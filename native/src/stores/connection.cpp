#include "stores/connection.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <limits>
#include <system_error>

namespace qm::stores {
namespace {

// Every store file: SQLite's mutex is off because a connection is only ever
// used by one thread at a time (the slot's lock, or the one command that
// opened it, sees to that); a name beginning with "file:" is read as a URI.
constexpr int kOpenFlags =
    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;

// Creates `path` with any missing parents; the directory itself is made
// private to the user when it is created here, an existing one is left as it
// is. Fails with the system's error text ("Not a directory").
Result<void> create_private_dir(const std::filesystem::path& path) {
  // "a/b/" names the same directory as "a/b"; its parent is "a".
  const std::filesystem::path dir = path.has_filename() ? path : path.parent_path();
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return {};
  if (dir.has_parent_path()) {
    std::filesystem::create_directories(dir.parent_path(), ec);
    if (ec) return Error{ec.message()};
  }
  if (::mkdir(dir.c_str(), 0700) != 0) {
    const int err = errno;
    // Someone else may have made it between the check and here.
    if (err == EEXIST && std::filesystem::is_directory(dir, ec)) return {};
    return Error{std::generic_category().message(err)};
  }
  return {};
}

const char* type_name(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "Integer";
    case SQLITE_FLOAT:
      return "Real";
    case SQLITE_TEXT:
      return "Text";
    case SQLITE_BLOB:
      return "Blob";
    default:
      return "Null";
  }
}

[[noreturn]] void wrong_type(sqlite3_stmt* s, int index, int type) {
  throw RowReadError(fmt::format("Invalid column type {} at index: {}, name: {}", type_name(type),
                                 index, sqlite3_column_name(s, index)));
}

std::int32_t narrow(std::int64_t v, int index) {
  if (v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max()) {
    throw RowReadError(fmt::format("Integer {} out of range at index {}", v, index));
  }
  return static_cast<std::int32_t>(v);
}

}  // namespace

Result<void> exec_steps(SQLite::Database& db, std::span<const SqlStep> steps) {
  for (const SqlStep& step : steps) {
    if (auto r = sql([&] { db.exec(step.sql); }); !r.ok()) {
      return Error{step.failure + r.error()};
    }
  }
  return {};
}

Result<std::string> done(const Result<void>& r, const char* success, std::string_view prefix) {
  if (!r.ok()) return Error{std::string(prefix) + r.error()};
  return std::string(success);
}

Result<std::filesystem::path> store_path(const AppHandle& app, const StoreFile& file) {
  auto dir = app.data_dir();
  if (!dir.ok()) return Error{"Failed to get app data directory: " + dir.error()};
  if (auto made = create_private_dir(dir.value()); !made.ok()) {
    return Error{file.dir_failure + made.error()};
  }
  return dir.value() / file.name;
}

Result<SQLite::Database> open_store_file(const std::filesystem::path& path, const StoreFile& file) {
  try {
    SQLite::Database db(path, kOpenFlags, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db.getHandle(), 1);
    return db;
  } catch (const std::exception& e) {
    return Error{file.open_failure + std::string(e.what())};
  }
}

Result<SQLite::Database> open_store(const AppHandle& app, const StoreFile& file) {
  auto path = store_path(app, file);
  if (!path.ok()) return Error{path.error()};
  return open_store_file(path.value(), file);
}

Result<std::unique_lock<std::mutex>> ConnectionSlot::lock() {
  std::unique_lock<std::mutex> guard(mutex_, std::defer_lock);
  try {
    guard.lock();
  } catch (const std::system_error& e) {
    return Error{std::string("Failed to lock DB_CONNECTION: ") + e.what()};
  }
  return guard;
}

Result<void> ConnectionSlot::fill(SQLite::Database db) {
  std::optional<SQLite::Database> previous;  // closed after the lock is released
  auto guard = lock();
  if (!guard.ok()) return Error{guard.error()};
  previous = std::exchange(db_, std::move(db));
  guard.value().unlock();
  return {};
}

void ConnectionSlot::empty() {
  std::optional<SQLite::Database> previous;
  const std::lock_guard<std::mutex> guard(mutex_);
  previous = std::exchange(db_, std::nullopt);
}

Rows::Rows(SQLite::Database& db, const char* query) : db_(db.getHandle()) {
  sqlite3_stmt* prepared = nullptr;
  const int rc = sqlite3_prepare_v2(db_, query, -1, &prepared, nullptr);
  stmt_.reset(prepared);
  if (rc != SQLITE_OK) throw SQLite::Exception(db_, rc);
}

void Rows::bind_text(int index, const std::string& text) {
  const int rc = sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()),
                                   SQLITE_STATIC);
  if (rc != SQLITE_OK) throw SQLite::Exception(db_, rc);
}

bool Rows::next() {
  const int rc = sqlite3_step(stmt_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw SQLite::Exception(db_, rc);
}

namespace {

// The value of column `index`, whose stored type `type` was read once.
std::string text_value(sqlite3_stmt* s, int index, int type) {
  if (type != SQLITE_TEXT) wrong_type(s, index, type);
  // The stored bytes, embedded NULs included.
  const auto* text = static_cast<const char*>(sqlite3_column_blob(s, index));
  if (text == nullptr) return {};  // the empty text
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(s, index))};
}

std::int64_t i64_value(sqlite3_stmt* s, int index, int type) {
  if (type != SQLITE_INTEGER) wrong_type(s, index, type);
  return sqlite3_column_int64(s, index);
}

double f64_value(sqlite3_stmt* s, int index, int type) {
  if (type == SQLITE_FLOAT) return sqlite3_column_double(s, index);
  if (type == SQLITE_INTEGER) return static_cast<double>(sqlite3_column_int64(s, index));
  wrong_type(s, index, type);
}

// Reads column `index` with `value`, or none when it is NULL.
template <class F>
auto optional_value(const Rows& r, int index, F value)
    -> std::optional<decltype(value(r.handle(), index, 0))> {
  sqlite3_stmt* s = r.handle();
  const int type = sqlite3_column_type(s, index);
  if (type == SQLITE_NULL) return std::nullopt;
  return value(s, index, type);
}

}  // namespace

std::string column_text(const Rows& r, int index) {
  return text_value(r.handle(), index, sqlite3_column_type(r.handle(), index));
}

std::int64_t column_i64(const Rows& r, int index) {
  return i64_value(r.handle(), index, sqlite3_column_type(r.handle(), index));
}

std::int32_t column_i32(const Rows& r, int index) { return narrow(column_i64(r, index), index); }

double column_f64(const Rows& r, int index) {
  return f64_value(r.handle(), index, sqlite3_column_type(r.handle(), index));
}

std::optional<std::string> column_opt_text(const Rows& r, int index) {
  return optional_value(r, index, text_value);
}

std::optional<std::int64_t> column_opt_i64(const Rows& r, int index) {
  return optional_value(r, index, i64_value);
}

std::optional<std::int32_t> column_opt_i32(const Rows& r, int index) {
  return optional_value(
      r, index, [](sqlite3_stmt* s, int i, int type) { return narrow(i64_value(s, i, type), i); });
}

std::optional<double> column_opt_f64(const Rows& r, int index) {
  return optional_value(r, index, f64_value);
}

std::optional<bool> column_opt_flag(const Rows& r, int index) {
  return optional_value(
      r, index, [](sqlite3_stmt* s, int i, int type) { return i64_value(s, i, type) == 1; });
}

}  // namespace qm::stores
