/*
 * Makes a private directory and reads typed values from SQLite rows. SQLite may store a value of
 * another type than its column declares, so the readers look at the stored type first and throw
 * instead of letting SQLite convert. The text, 64-bit and double readers do that check; the
 * 32-bit, optional and flag readers are built on them.
 */
#include "stores/store_files.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <limits>
#include <system_error>

namespace qm::stores {

Result<void> create_private_dir(const std::filesystem::path& path) {
  // "a/b/" names the same directory as "a/b"; its parent is "a".
  const std::filesystem::path dir = path.has_filename() ? path : path.parent_path();
  std::error_code ec;
  // A failed check counts as "not there"; the steps below then report the real cause.
  if (std::filesystem::is_directory(dir, ec)) return {};
  // A bare relative name such as "data" has no parent to create.
  if (dir.has_parent_path()) {
    // Parents made here get the default permissions; only the last directory is made with 0700.
    std::filesystem::create_directories(dir.parent_path(), ec);
    if (ec) return Error{ec.message()};
  }
  if (::mkdir(dir.c_str(), 0700) != 0) {
    // Saved at once, because the is_directory call below may overwrite errno.
    const int err = errno;
    // Someone else may have made it between the check and here.
    if (err == EEXIST && std::filesystem::is_directory(dir, ec)) return {};
    return Error{std::generic_category().message(err)};
  }
  return {};
}

namespace {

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

// Being noreturn lets column_f64 end with this call and no return value.
[[noreturn]] void wrong_type(SQLite::Statement& s, int index, int type) {
  throw RowReadError(fmt::format("Invalid column type {} at index: {}, name: {}", type_name(type),
                                 index, s.getColumnName(index)));
}

// Must be asked before the value is fetched, since a conversion by SQLite can make the reported
// type meaningless.
int type_of(SQLite::Statement& s, int index) { return s.getColumn(index).getType(); }

}  // namespace

std::string column_text(SQLite::Statement& s, int index) {
  const int type = type_of(s, index);
  if (type != SQLITE_TEXT) wrong_type(s, index, type);
  // getString keeps the stored bytes, embedded NULs included.
  return s.getColumn(index).getString();
}

std::int64_t column_i64(SQLite::Statement& s, int index) {
  const int type = type_of(s, index);
  if (type != SQLITE_INTEGER) wrong_type(s, index, type);
  return s.getColumn(index).getInt64();
}

std::int32_t column_i32(SQLite::Statement& s, int index) {
  // Read at full width first, so 2147483648 is refused instead of wrapping to a negative number.
  const std::int64_t v = column_i64(s, index);
  if (v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max()) {
    throw RowReadError(fmt::format("Integer {} out of range at index {}", v, index));
  }
  return static_cast<std::int32_t>(v);
}

double column_f64(SQLite::Statement& s, int index) {
  const int type = type_of(s, index);
  if (type == SQLITE_FLOAT) return s.getColumn(index).getDouble();
  // Whole numbers may be stored as INTEGER; beyond 2^53 the conversion may round.
  if (type == SQLITE_INTEGER) return static_cast<double>(s.getColumn(index).getInt64());
  wrong_type(s, index, type);
}

std::optional<std::string> column_opt_text(SQLite::Statement& s, int index) {
  // NULL is handled first because column_text would refuse it.
  if (s.getColumn(index).isNull()) return std::nullopt;
  return column_text(s, index);
}

std::optional<std::int32_t> column_opt_i32(SQLite::Statement& s, int index) {
  if (s.getColumn(index).isNull()) return std::nullopt;
  return column_i32(s, index);
}

std::optional<double> column_opt_f64(SQLite::Statement& s, int index) {
  if (s.getColumn(index).isNull()) return std::nullopt;
  return column_f64(s, index);
}

std::optional<bool> column_opt_flag(SQLite::Statement& s, int index) {
  if (s.getColumn(index).isNull()) return std::nullopt;
  return column_i64(s, index) == 1;
}

}  // namespace qm::stores
