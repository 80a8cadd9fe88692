/*
 * Checks that the column readers accept only the stored types they are meant for, and keep
 * integers in range, without converting. A table of cases drives it: each one selects a single SQL
 * expression from an in-memory database, reads column 0 with the reader it names, and compares the
 * outcome as text. Values and refusals both become strings, so one comparison serves every reader.
 */
#include "stores/connection.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace qm::stores {
namespace {

// What a reader gave for column 0, as text: the value, "none", or
// "error: " and the refusal.
using Reader = std::function<std::string(const Rows&)>;

template <class T>
std::string shown(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    // Quoted, so that the empty text and the text none differ from an absent value.
    return "\"" + v + "\"";
  } else {
    return fmt::format("{}", v);
  }
}

// Overload resolution prefers this for optionals, being the more specialised; a held value is then
// shown by the plain form.
template <class T>
std::string shown(const std::optional<T>& v) {
  return v ? shown(*v) : "none";
}

// Fixes the index at 0 and turns the result into text, so readers with different return types fit
// in one map.
template <class F>
Reader reader(F read) {
  return [read](const Rows& r) { return shown(read(r, 0)); };
}

struct Case {
  const char* value;  // an SQL expression
  const char* reader;
  // A std::string rather than a C string, because one expected text holds a NUL.
  std::string expected;
};

TEST(ColumnReaders, CheckTheStoredTypeAndRangeWithoutConverting) {
  const std::map<std::string, Reader> readers = {
      {"text", reader(column_text)},         {"i64", reader(column_i64)},
      {"i32", reader(column_i32)},           {"f64", reader(column_f64)},
      {"opt_text", reader(column_opt_text)}, {"opt_i64", reader(column_opt_i64)},
      {"opt_i32", reader(column_opt_i32)},   {"opt_f64", reader(column_opt_f64)},
      {"opt_flag", reader(column_opt_flag)},
  };
  // The i32 cases sit on both limits and one step past each. 4294967296 is 2^32, whose low 32 bits
  // are zero, so a plain cast would wrongly give 0.
  const Case cases[] = {
      {"''", "text", "\"\""},
      {"'a' || char(0) || 'b'", "text", std::string("\"a\0b\"", 5)},
      {"12", "text", "error: Invalid column type Integer at index: 0, name: v"},
      {"x'00'", "text", "error: Invalid column type Blob at index: 0, name: v"},
      {"NULL", "text", "error: Invalid column type Null at index: 0, name: v"},
      {"'12'", "i64", "error: Invalid column type Text at index: 0, name: v"},
      {"2.0", "i64", "error: Invalid column type Real at index: 0, name: v"},
      {"9223372036854775807", "i64", "9223372036854775807"},
      {"2147483647", "i32", "2147483647"},
      {"-2147483648", "i32", "-2147483648"},
      {"2147483648", "i32", "error: Integer 2147483648 out of range at index 0"},
      {"-2147483649", "i32", "error: Integer -2147483649 out of range at index 0"},
      {"3", "f64", "3"},
      {"2.5", "f64", "2.5"},
      {"'2.5'", "f64", "error: Invalid column type Text at index: 0, name: v"},
      {"NULL", "f64", "error: Invalid column type Null at index: 0, name: v"},
      {"NULL", "opt_text", "none"},
      {"'x'", "opt_text", "\"x\""},
      {"1.5", "opt_text", "error: Invalid column type Real at index: 0, name: v"},
      {"NULL", "opt_i64", "none"},
      {"'7'", "opt_i64", "error: Invalid column type Text at index: 0, name: v"},
      {"NULL", "opt_i32", "none"},
      {"4294967296", "opt_i32", "error: Integer 4294967296 out of range at index 0"},
      {"NULL", "opt_f64", "none"},
      {"4", "opt_f64", "4"},
      {"NULL", "opt_flag", "none"},
      {"1", "opt_flag", "true"},
      {"0", "opt_flag", "false"},
      {"2", "opt_flag", "false"},
      {"'1'", "opt_flag", "error: Invalid column type Text at index: 0, name: v"},
  };
  SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  for (const Case& c : cases) {
    // A bare expression has no column affinity, so the value keeps its own type; the alias is the
    // name the errors report.
    const std::string query = fmt::format("SELECT {} AS v", c.value);
    Rows rows(db, query.c_str());
    ASSERT_TRUE(rows.next()) << query;
    std::string got;
    try {
      // An unknown reader name throws std::out_of_range, which is not caught below, so it cannot
      // pass as a refusal.
      got = readers.at(c.reader)(rows);
    } catch (const RowReadError& e) {
      got = std::string("error: ") + e.what();
    }
    EXPECT_EQ(got, c.expected) << c.reader << " of " << c.value;
  }
}

}  // namespace
}  // namespace qm::stores
