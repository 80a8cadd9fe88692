// What the orders and table-layout stores share about their files and rows:
// creating the application data directory and reading result columns with
// the stored type checked against the field's type.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/result.h"

namespace qm::stores {

/// Busy time-out of every store connection: how long a statement waits on
/// another connection's lock before it fails as busy.
inline constexpr int kBusyTimeoutMs = 5000;

/// Creates `dir` with any missing parents; the directory itself is made
/// private to the user (mode 0700) when it is created here, an existing one
/// is left as it is. Fails with the system's error text ("Not a directory").
Result<void> create_private_dir(const std::filesystem::path& dir);

/// A stored value whose type does not fit the field it is read into. Its
/// text names the column: "Invalid column type Text at index: 2, name: x".
class RowReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Readers of column `index` of the statement's current row. Required readers
// refuse NULL; optional ones give none for it. Texts must be TEXT, integers
// INTEGER (in range of the field), doubles REAL or INTEGER. Each throws
// RowReadError on a mismatch.
std::string column_text(SQLite::Statement& s, int index);
std::int64_t column_i64(SQLite::Statement& s, int index);
std::int32_t column_i32(SQLite::Statement& s, int index);
double column_f64(SQLite::Statement& s, int index);
std::optional<std::string> column_opt_text(SQLite::Statement& s, int index);
std::optional<std::int32_t> column_opt_i32(SQLite::Statement& s, int index);
std::optional<double> column_opt_f64(SQLite::Statement& s, int index);
/// A flag stored as an integer: NULL gives none, 1 true, any other integer
/// false.
std::optional<bool> column_opt_flag(SQLite::Statement& s, int index);

}  // namespace qm::stores
