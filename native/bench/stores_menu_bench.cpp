// Cost of the menu store's bulk save and listing over the SQLite work they
// stand on.
//
// bulk_save_menu_items with 5,000 items and get_local_menu_items of the same
// 5,000, each measured three ways: the command through the dispatcher (JSON
// in and out included), the store operation alone, and the same statements
// done directly with the SQLite C interface in one transaction on a file of
// its own (same schema, same durability settings). Prints Google Benchmark's
// aggregates and, at the end, the medians side by side.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <asio/thread_pool.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/dispatcher.h"
#include "core/http_client.h"
#include "stores/menu_db.h"
#include "summary.h"

namespace {

using Clock = std::chrono::steady_clock;
using qm::stores::MenuItem;

// Rows in a bulk save, and also the exact count the list benchmarks demand of their results.
constexpr int kItems = 5000;
// Repetitions of each benchmark; as one repetition is one iteration, this is also the number of
// entries a full run leaves in its sample vector.
constexpr int kSamples = 20;

// Indexes into Bench::samples. kCount has to stay last, because it gives the array its size.
enum Sample { kBulkCommand, kBulkStore, kBulkRaw, kListCommand, kListStore, kListRaw, kCount };

// What the benchmarks share, set up by main before they run. Members are destroyed in reverse
// order, so the dispatcher goes before the pool, client and app handle it was built from; keep it
// declared after them.
struct Bench {
  std::filesystem::path root;
  std::unique_ptr<qm::AppHandle> store_app;
  qm::HttpClient client;
  std::unique_ptr<asio::thread_pool> pool;
  std::unique_ptr<qm::Dispatcher> dispatcher;
  std::vector<MenuItem> items;
  qm::Json bulk_args;
  // Plain pointer to the connection on the direct file; main opens it and closes it by hand.
  sqlite3* raw = nullptr;
  std::vector<double> samples[kCount];
};

// Benchmark functions receive nothing but their State, so they reach the shared data through this
// pointer. It points at a local of main and is valid only while main runs.
Bench* g = nullptr;

// Stops the program on an SQLite error. DONE and ROW pass as well as OK, so the result of
// sqlite3_step can be handed in directly.
void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    std::abort();
  }
}

// Runs `work` under a steady clock and files the time twice: with Google Benchmark for its
// aggregates, and in the sample vector from which main takes the medians. `work` gets the state so
// that it can report an error through SkipWithError.
template <class F>
void timed(benchmark::State& state, Sample which, F&& work) {
  for (auto _ : state) {
    const auto start = Clock::now();
    work(state);
    const std::chrono::duration<double> took = Clock::now() - start;
    // The library expects manual times in seconds, and the samples keep the same unit until
    // median_ms converts them.
    state.SetIterationTime(took.count());
    g->samples[which].push_back(took.count());
  }
}

// The arguments were turned into JSON in main, so the clock covers the dispatcher's run and not
// the making of its input.
void BM_bulk_save_command(benchmark::State& state) {
  timed(state, kBulkCommand, [](benchmark::State& s) {
    auto r = g->dispatcher->run("bulk_save_menu_items", g->bulk_args);
    if (!r.ok()) s.SkipWithError(r.error().c_str());
  });
}

// Takes the ready MenuItem records, so the gap between this and the command is what the dispatcher
// and JSON add.
void BM_bulk_save_store(benchmark::State& state) {
  timed(state, kBulkStore, [](benchmark::State& s) {
    auto r = qm::stores::menu_db_bulk_save(g->items);
    if (!r.ok()) s.SkipWithError(r.error().c_str());
  });
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so `v` must stay alive and
// unchanged until the row has been stepped. The strings here belong to g->items, which outlives
// the statement; don't pass a temporary.
void bind_text(sqlite3_stmt* s, int i, const std::string& v) {
  sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}

// Binds an empty optional as NULL, a string as text and other types as a 64-bit integer. The
// choice must be `if constexpr`, since the integer call would not compile for a string. The text
// bound is the one inside the optional, so the optional has to outlive the step too.
template <class T>
void bind_opt(sqlite3_stmt* s, int i, const std::optional<T>& v) {
  if (!v) {
    sqlite3_bind_null(s, i);
  } else if constexpr (std::is_same_v<T, std::string>) {
    bind_text(s, i, *v);
  } else {
    sqlite3_bind_int64(s, i, *v);
  }
}

// The bulk save's statement, prepared once per call, inside BEGIN DEFERRED /
// COMMIT.
void BM_bulk_save_sqlite(benchmark::State& state) {
  timed(state, kBulkRaw, [](benchmark::State&) {
    sqlite3* db = g->raw;
    // DEFERRED takes no lock yet; the write lock comes with the first insert. One transaction for
    // all the rows means one commit, not 5,000.
    check(sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT OR REPLACE INTO menu_items (server_id, menu_id, s_no, dish_name, category, "
              "description, price, dish_image, availability_status, highlight_status, is_combo, "
              "is_mrp, food_type, created_at, updated_at, deleted, synced) VALUES (?1, ?2, ?3, "
              "?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, 1)",
              -1, &s, nullptr),
          db, "prepare");
    for (const MenuItem& it : g->items) {
      // Parameters count from 1 and follow the column list. All 16 are bound again for each row,
      // which matters because sqlite3_reset keeps old bindings: a skipped one would carry over the
      // previous dish's value.
      bind_opt(s, 1, it.server_id);
      bind_opt(s, 2, it.menu_id);
      bind_opt(s, 3, it.s_no);
      bind_text(s, 4, it.dish_name);
      bind_text(s, 5, it.category);
      bind_opt(s, 6, it.description);
      sqlite3_bind_double(s, 7, it.price);
      bind_opt(s, 8, it.dish_image);
      bind_text(s, 9, it.availability_status);
      bind_opt(s, 10, it.highlight_status);
      sqlite3_bind_int(s, 11, it.is_combo);
      sqlite3_bind_int(s, 12, it.is_mrp);
      bind_text(s, 13, it.food_type);
      bind_opt(s, 14, it.created_at);
      bind_opt(s, 15, it.updated_at);
      sqlite3_bind_int(s, 16, it.deleted);
      check(sqlite3_step(s), db, "insert");
      // A stepped statement must be reset before its parameters can be bound again.
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    // The commit lies inside the timed work, so the cost of writing the transaction to the file is
    // counted.
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
  });
}

void BM_list_command(benchmark::State& state) {
  timed(state, kListCommand, [](benchmark::State& s) {
    auto r = g->dispatcher->run("get_local_menu_items", qm::Json::object());
    // The count check keeps a short or overfull list from passing as a valid timing. It also shows
    // that the repeated saves replaced their rows and did not pile up.
    if (!r.ok() || r.value().size() != kItems) s.SkipWithError("wrong list");
  });
}

void BM_list_store(benchmark::State& state) {
  timed(state, kListStore, [](benchmark::State& s) {
    auto r = qm::stores::menu_db_list_items();
    if (!r.ok() || r.value().size() != kItems) s.SkipWithError("wrong list");
  });
}

// The type is looked at first because sqlite3_column_int64 gives 0 for NULL, which could not be
// told from a stored 0.
std::optional<std::int64_t> col_int(sqlite3_stmt* s, int i) {
  if (sqlite3_column_type(s, i) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int64(s, i);
}

// The text is fetched before its byte count, so that the count belongs to the UTF-8 form. A NULL
// column gives an empty string; use col_opt_text where NULL has to stay distinct.
std::string col_text(sqlite3_stmt* s, int i) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

std::optional<std::string> col_opt_text(sqlite3_stmt* s, int i) {
  if (sqlite3_column_type(s, i) == SQLITE_NULL) return std::nullopt;
  return col_text(s, i);
}

// The listing's SELECT read into the same records, in one read transaction.
void BM_list_sqlite(benchmark::State& state) {
  // Preparing, building the records and freeing the vector at the end of the lambda all fall
  // within the measured time.
  timed(state, kListRaw, [](benchmark::State& st) {
    sqlite3* db = g->raw;
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "SELECT id, server_id, menu_id, s_no, dish_name, category, description, price, "
              "dish_image, availability_status, highlight_status, is_combo, is_mrp, food_type, "
              "created_at, updated_at, deleted, synced FROM menu_items WHERE deleted = 0 "
              "ORDER BY id DESC",
              -1, &s, nullptr),
          db, "prepare");
    std::vector<MenuItem> items;
    // Any result other than a row ends the loop, an error included; the count check below then
    // catches the incomplete list.
    while (sqlite3_step(s) == SQLITE_ROW) {
      MenuItem it;
      // Result columns count from 0, unlike bind parameters, and follow the SELECT's order; a
      // column added in the middle shifts all the indexes after it.
      it.id = sqlite3_column_int64(s, 0);
      it.server_id = col_int(s, 1);
      it.menu_id = col_int(s, 2);
      it.s_no = col_int(s, 3);
      it.dish_name = col_text(s, 4);
      it.category = col_text(s, 5);
      it.description = col_opt_text(s, 6);
      it.price = sqlite3_column_double(s, 7);
      it.dish_image = col_opt_text(s, 8);
      it.availability_status = col_text(s, 9);
      it.highlight_status = col_opt_text(s, 10);
      it.is_combo = sqlite3_column_int64(s, 11) != 0;
      it.is_mrp = sqlite3_column_int64(s, 12) != 0;
      it.food_type = col_text(s, 13);
      it.created_at = col_opt_text(s, 14);
      it.updated_at = col_opt_text(s, 15);
      it.deleted = sqlite3_column_int64(s, 16) != 0;
      it.synced = sqlite3_column_int64(s, 17) != 0;
      items.push_back(std::move(it));
    }
    sqlite3_finalize(s);
    if (items.size() != kItems) st.SkipWithError("wrong list");
  });
}

// One iteration per repetition makes each of the 20 runs a separate sample, and UseManualTime
// makes the library use the time set in `timed`.
#define MENU_BENCH(fn)             \
  BENCHMARK(fn)                    \
      ->UseManualTime()            \
      ->Iterations(1)              \
      ->Repetitions(kSamples)      \
      ->ReportAggregatesOnly(true) \
      ->Unit(benchmark::kMillisecond)
// Benchmarks run in the order registered. The saves come first because they fill the two files
// whose rows the list benchmarks then count.
MENU_BENCH(BM_bulk_save_command);
MENU_BENCH(BM_bulk_save_store);
MENU_BENCH(BM_bulk_save_sqlite);
MENU_BENCH(BM_list_command);
MENU_BENCH(BM_list_store);
MENU_BENCH(BM_list_sqlite);

// Takes a copy, so sorting leaves the samples in run order. An even count averages the two middle
// values, indexes 9 and 10 of 20; 1e3 turns seconds into milliseconds. An empty vector, as when a
// filter left the benchmark out, gives 0.
double median_ms(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return (v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2) * 1e3;
}

// Makes varied but repeatable dishes, with optional fields left empty at different steps so that
// NULL and text both get bound. Item 0 costs 80, is a combo and has no description or image; item
// 7 costs 80 + 7 * 1.5 = 90.5 and has both.
std::vector<MenuItem> make_items() {
  std::vector<MenuItem> items;
  for (int i = 0; i < kItems; ++i) {
    MenuItem it;
    it.server_id = 10000 + i;
    it.menu_id = 1;
    it.s_no = i + 1;
    it.dish_name = fmt::format("Dish number {}", i);
    it.category = fmt::format("Category {}", i % 40);
    if (i % 2) it.description = "Slow-cooked with whole spices and finished with cream";
    it.price = 80 + (i % 300) * 1.5;
    if (i % 3) it.dish_image = fmt::format("dishes/{}.jpg", i);
    it.availability_status = "AVAILABLE";
    if (i % 10 == 0) it.highlight_status = "BESTSELLER";
    it.is_combo = i % 17 == 0;
    it.food_type = i % 4 ? "veg" : "non-veg";
    it.created_at = "2024-05-01T09:30:00+00:00";
    it.updated_at = "2024-05-02T18:45:12.250+00:00";
    items.push_back(std::move(it));
  }
  return items;
}

// Ratios are against the direct SQLite median and print as 0 when that has no samples, which
// avoids a division by zero.
void print_row(const char* name, Sample cmd, Sample store, Sample raw) {
  const double c = median_ms(g->samples[cmd]);
  const double s = median_ms(g->samples[store]);
  const double r = median_ms(g->samples[raw]);
  fmt::print("{:<34}{:10.2f}{:10.2f}{:10.2f}{:9.2f}x{:9.2f}x\n", name, c, s, r, r > 0 ? c / r : 0,
             r > 0 ? s / r : 0);
  bench_summary::record(fmt::format("{} {} items: store / SQLite", name, kItems), "≤ 1.5×",
                        fmt::format("{:.2f}×", r > 0 ? s / r : 0));
}

}  // namespace

int main(int argc, char** argv) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillmar-bench-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable string; afterwards `pattern` holds
  // the real folder's path.
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  Bench bench;
  g = &bench;
  bench.root = pattern;
  bench.items = make_items();
  // The records are written out as ordered JSON and parsed back into the type the dispatcher
  // takes, so the command gets the same dishes as the other two ways.
  bench.bulk_args = qm::Json{{"items", qm::Json::parse(qm::OJson(bench.items).dump())}};

  // The direct file gets the store's own schema, then the slot is given to
  // the store's file.
  const qm::AppHandle raw_app(bench.root / "raw", bench.root, nullptr);
  bench.store_app = std::make_unique<qm::AppHandle>(bench.root / "store", bench.root, nullptr);
  if (!qm::stores::menu_db_init(raw_app).ok()) return 1;
  qm::stores::menu_db_reset_for_tests();
  if (auto r = qm::stores::menu_db_init(*bench.store_app); !r.ok()) {
    std::fprintf(stderr, "%s\n", r.error().c_str());
    return 1;
  }
  // Without SQLITE_OPEN_CREATE this fails if the schema step above left no file. NOMUTEX drops
  // SQLite's own locking on the connection, so only one thread may use it at a time; here that is
  // the main thread.
  check(sqlite3_open_v2((bench.root / "raw" / "menu_offline.db").c_str(), &bench.raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr),
        bench.raw, "open");
  sqlite3_busy_timeout(bench.raw, 5000);
  bench.pool = std::make_unique<asio::thread_pool>(1);
  bench.dispatcher = std::make_unique<qm::Dispatcher>(*bench.store_app, bench.client, *bench.pool);

  // Takes the library's own flags out of argv, so a run can be filtered from the command line.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  fmt::print(
      "\nmedians (ms), {} items               command     store    sqlite  cmd/sql store/sql\n",
      kItems);
  print_row("bulk_save_menu_items", kBulkCommand, kBulkStore, kBulkRaw);
  print_row("get_local_menu_items", kListCommand, kListStore, kListRaw);

  // The direct connection is closed before its folder is deleted. The error_code form of
  // remove_all reports a failed delete without throwing, so it does not change the exit code.
  sqlite3_close(bench.raw);
  bench.pool->join();
  qm::stores::menu_db_reset_for_tests();
  std::error_code ec;
  std::filesystem::remove_all(bench.root, ec);
  return 0;
}
