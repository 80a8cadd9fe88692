// Seeds the stores of a data folder with offline orders and menu items, and
// times the floor any list reply stands on: the same SQLite read plus one
// JSON encoding, done directly in C++. The end-to-end bridge benchmark puts
// these figures beside what the page measures through the real bridge.
//
//   list_replies seed <data dir> <orders> <menu items>
//       brings the stores to exactly that many orders and items (schema
//       through the program's own setup, rows in one transaction each)
//   list_replies baseline <data dir>
//       prints "orders <rows> <ms>" and "menu <rows> <ms>", medians of 15
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridge/setup.h"
#include "core/app_handle.h"

namespace {

using OJson = nlohmann::ordered_json;
namespace fs = std::filesystem;

[[noreturn]] void fail(sqlite3* db, const char* what) {
  fmt::print(stderr, "list_replies: {}: {}\n", what, db ? sqlite3_errmsg(db) : "no connection");
  std::exit(1);
}

void exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, sql.c_str());
}

sqlite3* open(const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fail(db, "open");
  sqlite3_busy_timeout(db, 5000);
  return db;
}

void seed_orders(const fs::path& file, int wanted) {
  sqlite3* db = open(file);
  exec(db, "BEGIN IMMEDIATE");
  exec(db, "DELETE FROM offline_orders");
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db,
                         "INSERT INTO offline_orders VALUES (?1, ?2, 'pending', ?3, 0, ?4, ?5, 3, "
                         "?6, 'dine_in', '2026-12-17T10:00:00Z', ?5, 2.5, 2.5, 0, 0, 0, 0.0, "
                         "'cash', 1, 0, 1)",
                         -1, &s, nullptr) != SQLITE_OK) {
    fail(db, "prepare insert");
  }
  for (int i = 0; i < wanted; ++i) {
    const std::string id = fmt::format("offline_{:08d}", i);
    const std::string data = fmt::format(
        R"({{"items":[{{"id":{},"name":"Paneer Tikka","qty":2,"price":180}},)"
        R"({{"id":7,"name":"Masala Chai","qty":1,"price":30}}],"table_no":"{}","note":"less spicy"}})",
        i, i % 40);
    sqlite3_bind_text(s, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, data.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 3, 1'797'000'000'000LL + i);
    const std::string display = fmt::format("#{}", 1000 + i);
    sqlite3_bind_text(s, 4, display.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(s, 5, 390.0 + i % 100);
    const std::string table = fmt::format("T{}", i % 40);
    sqlite3_bind_text(s, 6, table.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) fail(db, "insert order");
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  exec(db, "COMMIT");
  sqlite3_close(db);
}

void seed_menu(const fs::path& file, int wanted) {
  sqlite3* db = open(file);
  exec(db, "BEGIN IMMEDIATE");
  exec(db, "DELETE FROM menu_items");
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(
          db,
          "INSERT INTO menu_items (server_id, menu_id, s_no, dish_name, category, description, "
          "price, dish_image, availability_status, highlight_status, is_combo, is_mrp, food_type, "
          "created_at, updated_at, deleted, synced) VALUES (?1, 1, ?1, ?2, 'Starters', "
          "'Char-grilled cottage cheese', 180.0, 'dish.jpg', 1, 0, 0, 0, 'veg', "
          "'2026-12-17T10:00:00+00:00', '2026-12-17T10:00:00+00:00', 0, 1)",
          -1, &s, nullptr) != SQLITE_OK) {
    fail(db, "prepare insert");
  }
  for (int i = 0; i < wanted; ++i) {
    const std::string name = fmt::format("Paneer Tikka {}", i);
    sqlite3_bind_int(s, 1, i + 1);
    sqlite3_bind_text(s, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) fail(db, "insert menu item");
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  exec(db, "COMMIT");
  sqlite3_close(db);
}

// One column as the plain JSON value a straightforward encoder would give.
OJson column(sqlite3_stmt* s, int i) {
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(s, i);
    case SQLITE_FLOAT:
      return sqlite3_column_double(s, i);
    case SQLITE_NULL:
      return nullptr;
    default:
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                         static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
  }
}

// Reads every row of `sql` and encodes the list once; returns the rows read.
std::size_t read_and_encode(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) fail(db, sql);
  OJson rows = OJson::array();
  const int columns = sqlite3_column_count(s);
  while (sqlite3_step(s) == SQLITE_ROW) {
    OJson row = OJson::object();
    for (int i = 0; i < columns; ++i) row[sqlite3_column_name(s, i)] = column(s, i);
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(s);
  const std::string text = rows.dump();
  if (text.empty()) std::abort();
  return rows.size();
}

void baseline(const char* label, const fs::path& file, const char* sql) {
  sqlite3* db = open(file);
  std::vector<double> ms;
  std::size_t rows = 0;
  for (int i = 0; i < 15; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    rows = read_and_encode(db, sql);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  sqlite3_close(db);
  std::sort(ms.begin(), ms.end());
  fmt::print("{} {} {:.3f}\n", label, rows, ms[ms.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (!((mode == "seed" && argc == 5) || (mode == "baseline" && argc == 3))) {
    fmt::print(stderr,
               "usage: list_replies seed <data dir> <orders> <menu items>\n"
               "       list_replies baseline <data dir>\n");
    return 2;
  }
  const fs::path dir = argv[2];
  if (mode == "seed") {
    fs::create_directories(dir);
    qm::setup_databases(qm::AppHandle(dir, dir, nullptr));
    seed_orders(dir / "orders_offline.db", std::atoi(argv[3]));
    seed_menu(dir / "menu_offline.db", std::atoi(argv[4]));
    return 0;
  }
  // The orders store lists every column (22, `kot_printed` last); the menu
  // store its 18 record columns.
  baseline("orders", dir / "orders_offline.db",
           "SELECT * FROM offline_orders ORDER BY timestamp DESC");
  baseline("menu", dir / "menu_offline.db",
           "SELECT id, server_id, menu_id, s_no, dish_name, category, description, price, "
           "dish_image, availability_status, highlight_status, is_combo, is_mrp, food_type, "
           "created_at, updated_at, deleted, synced FROM menu_items WHERE deleted = 0 "
           "ORDER BY id DESC");
  return 0;
}
