// Cost of the store commands over the SQLite work they stand on.
//
// save_offline_order (one row, autocommit, through the dispatcher) beside the
// same prepare/bind/step on a connection of our own; save_table_layout_local
// with 200 tables and 50 labels (connection per call, one transaction)
// beside the same open, statements and close done directly. Each pair writes
// to its own file in one temporary folder. Prints Google Benchmark's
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
#include <string>
#include <vector>

#include "bridge/dispatcher.h"
#include "core/http_client.h"
#include "stores/orders_db.h"
#include "stores/table_layout_db.h"
#include "summary.h"

namespace {

using Clock = std::chrono::steady_clock;

// One order is a single row, so many samples are cheap; a layout save writes 250 rows and gets
// fewer.
constexpr int kOrderSamples = 1000;
constexpr int kLayoutSamples = 50;
// Together these set the size of a layout save: 200 + 50 = 250 inserts after the two deletes.
constexpr int kTables = 200;
constexpr int kLabels = 50;

// Shared by the four benchmarks and filled in by main before they run. Reverse destruction removes
// the dispatcher ahead of the pool, client and app handle it was built from, so keep it declared
// after them.
struct Bench {
  std::filesystem::path root;
  std::unique_ptr<qm::AppHandle> store_app;
  // No file exists here at first: the direct order benchmark creates it, table included, on its
  // first call. The layout file below gets its tables from main.
  std::filesystem::path raw_orders_file;
  std::filesystem::path raw_layout_file;
  qm::HttpClient client;
  std::unique_ptr<asio::thread_pool> pool;
  std::unique_ptr<qm::Dispatcher> dispatcher;
  // Built once and used by both layout benchmarks, so they write identical rows.
  qm::Json layout_args;
  std::vector<double> samples[4];  // seconds: order store, order raw, layout store, layout raw
};

// The way from the benchmark functions to main's local Bench; set before the benchmarks start and
// not valid after main returns.
Bench* g = nullptr;

// Aborts with SQLite's message on failure. ROW and DONE count as success, so step results can go
// straight in.
void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    std::abort();
  }
}

// Arguments for one order, alike except for temp_id. These values and the ones bound by hand in
// the direct benchmark must be kept in step, or the two sides no longer store the same row. The
// amounts agree: 450 + 11.25 + 11.25 = 472.5.
qm::Json order_args(const std::string& temp_id) {
  return qm::Json{{"order",
                   {{"temp_id", temp_id},
                    {"order_data", R"({"items":[{"id":1,"qty":2}],"table_no":"4"})"},
                    {"status", "pending_create"},
                    {"timestamp", 1714557600000},
                    {"retry_count", 0},
                    {"display_id", "OFF-1"},
                    {"total_amount", 472.5},
                    {"item_count", 3},
                    {"table_no", "4"},
                    {"order_type", "dine_in"},
                    {"created_at", "2024-05-01T10:00:00Z"},
                    {"bill_subtotal", 450.0},
                    {"bill_cgst", 11.25},
                    {"bill_sgst", 11.25},
                    {"bill_service_charge", nullptr},
                    {"bill_discount", 0},
                    {"bill_tip", nullptr},
                    {"bill_round_off", 0},
                    {"bill_payment_mode", "CASH"},
                    {"is_finalized", true},
                    {"is_check_in", false},
                    {"kot_printed", true}}}};
}

void BM_save_offline_order_store(benchmark::State& state) {
  // The function is entered anew for each repetition, so the counter is static: ids run store-0,
  // store-1 and so on. A plain local would restart at 0 and keep writing the same order.
  static int n = 0;
  for (auto _ : state) {
    // Built before the clock starts, so making the JSON is not part of the measured call.
    const qm::Json args = order_args(fmt::format("store-{}", n++));
    const auto start = Clock::now();
    auto r = g->dispatcher->run("save_offline_order", args);
    const std::chrono::duration<double> took = Clock::now() - start;
    if (!r.ok()) state.SkipWithError(r.error().c_str());
    state.SetIterationTime(took.count());
    g->samples[0].push_back(took.count());
  }
}

// The store's statement, prepared per call as the store does, with the same
// 22 values bound.
void BM_save_offline_order_sqlite(benchmark::State& state) {
  // Opened on the first call and reused by later repetitions, which keeps opening the file and
  // creating the table out of the timings. The table is written out here because this file does
  // not go through the store's setup.
  static sqlite3* db = [] {
    sqlite3* h = nullptr;
    check(sqlite3_open_v2(
              g->raw_orders_file.c_str(), &h,
              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
              nullptr),
          h, "open");
    sqlite3_busy_timeout(h, 5000);
    check(sqlite3_exec(h,
                       "CREATE TABLE IF NOT EXISTS offline_orders (temp_id TEXT PRIMARY KEY, "
                       "order_data TEXT NOT NULL, status TEXT NOT NULL, timestamp INTEGER NOT "
                       "NULL, retry_count INTEGER NOT NULL DEFAULT 0, display_id TEXT, "
                       "total_amount REAL, item_count INTEGER, table_no TEXT, order_type TEXT, "
                       "created_at TEXT, bill_subtotal REAL, bill_cgst REAL, bill_sgst REAL, "
                       "bill_service_charge REAL, bill_discount REAL, bill_tip REAL, "
                       "bill_round_off REAL, bill_payment_mode TEXT, is_finalized INTEGER "
                       "DEFAULT 0, is_check_in INTEGER DEFAULT 0, kot_printed INTEGER DEFAULT 0)",
                       nullptr, nullptr, nullptr),
          h, "create");
    return h;
  }();
  // Static for the same reason as in the store benchmark: temp_id is the primary key, and a
  // repeated one would make INSERT OR REPLACE swap out a row where the other side adds one.
  static int n = 0;
  for (auto _ : state) {
    const std::string temp_id = fmt::format("raw-{}", n++);
    const auto start = Clock::now();
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(
              db,
              "INSERT OR REPLACE INTO offline_orders (temp_id, order_data, status, timestamp, "
              "retry_count, display_id, total_amount, item_count, table_no, order_type, "
              "created_at, bill_subtotal, bill_cgst, bill_sgst, bill_service_charge, "
              "bill_discount, bill_tip, bill_round_off, bill_payment_mode, is_finalized, "
              "is_check_in, kot_printed) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
              "?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22)",
              -1, &s, nullptr),
          db, "prepare");
    // TRANSIENT has SQLite copy the text during the bind, so the copying is part of the measured
    // time.
    sqlite3_bind_text(s, 1, temp_id.data(), static_cast<int>(temp_id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, R"({"items":[{"id":1,"qty":2}],"table_no":"4"})", -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, "pending_create", -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 4, 1714557600000);
    sqlite3_bind_int(s, 5, 0);
    sqlite3_bind_text(s, 6, "OFF-1", -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(s, 7, 472.5);
    sqlite3_bind_int(s, 8, 3);
    sqlite3_bind_text(s, 9, "4", -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 10, "dine_in", -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 11, "2024-05-01T10:00:00Z", -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(s, 12, 450.0);
    sqlite3_bind_double(s, 13, 11.25);
    sqlite3_bind_double(s, 14, 11.25);
    // Parameters 15 and 17, service charge and tip, are the two that are null in order_args.
    sqlite3_bind_null(s, 15);
    sqlite3_bind_double(s, 16, 0);
    sqlite3_bind_null(s, 17);
    sqlite3_bind_double(s, 18, 0);
    sqlite3_bind_text(s, 19, "CASH", -1, SQLITE_TRANSIENT);
    // SQLite has no boolean type, so true, false, true from order_args become 1, 0, 1.
    sqlite3_bind_int(s, 20, 1);
    sqlite3_bind_int(s, 21, 0);
    sqlite3_bind_int(s, 22, 1);
    // No BEGIN was issued, so this one insert is its own transaction and the commit is paid for
    // before the clock stops.
    check(sqlite3_step(s), db, "step");
    sqlite3_finalize(s);
    const std::chrono::duration<double> took = Clock::now() - start;
    state.SetIterationTime(took.count());
    g->samples[1].push_back(took.count());
  }
}

// Sends the same ready arguments on each repetition, so the clock covers the dispatcher's run and
// not the building of 250 entries.
void BM_save_table_layout_store(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    auto r = g->dispatcher->run("save_table_layout_local", g->layout_args);
    const std::chrono::duration<double> took = Clock::now() - start;
    if (!r.ok()) state.SkipWithError(r.error().c_str());
    state.SetIterationTime(took.count());
    g->samples[2].push_back(took.count());
  }
}

// Open, the same transaction and statements, close: what the command does
// without argument reading and error texts.
void BM_save_table_layout_sqlite(benchmark::State& state) {
  // References into the shared arguments, taken before the clock starts; nothing is copied.
  const auto& tables = g->layout_args["tables"];
  const auto& labels = g->layout_args["labels"];
  for (auto _ : state) {
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    // A new connection for each iteration, inside the clock. SQLITE_OPEN_CREATE would make an
    // empty file if the path were wrong, and the first DELETE would then stop the run for want of
    // its table.
    check(sqlite3_open_v2(g->raw_layout_file.c_str(), &db,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
          db, "open");
    sqlite3_busy_timeout(db, 5000);
    // IMMEDIATE takes the write lock at once, so any waiting on a busy file, up to the 5 seconds
    // set above, happens here and not midway through the inserts.
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db, "begin");
    // Clearing both tables first keeps them at 200 and 50 rows however often this runs. The first
    // iteration finds them empty; later ones also pay for deleting the previous layout.
    check(sqlite3_exec(db, "DELETE FROM table_items", nullptr, nullptr, nullptr), db, "del");
    check(sqlite3_exec(db, "DELETE FROM label_items", nullptr, nullptr, nullptr), db, "del");
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(
              db, "INSERT INTO table_items (id, label, x, y, status) VALUES (?1, ?2, ?3, ?4, ?5)",
              -1, &s, nullptr),
          db, "prepare");
    for (const auto& t : tables) {
      // get_ref gives the string inside the JSON without copying it, and throws if the value is of
      // another type; that is why main writes the ids as text.
      const auto& id = t["id"].get_ref<const std::string&>();
      const auto& label = t["label"].get_ref<const std::string&>();
      const auto& status = t["status"].get_ref<const std::string&>();
      sqlite3_bind_text(s, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 2, label.data(), static_cast<int>(label.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(s, 3, t["x"].get<double>());
      sqlite3_bind_double(s, 4, t["y"].get<double>());
      sqlite3_bind_text(s, 5, status.data(), static_cast<int>(status.size()), SQLITE_TRANSIENT);
      check(sqlite3_step(s), db, "insert table");
      // Readies the statement for the next table; binding to one that has been stepped but not
      // reset is an error in SQLite.
      sqlite3_reset(s);
    }
    // The same pointer is reused for the label statement, so this one must be released first. A
    // statement left open would also make sqlite3_close refuse to close the connection.
    sqlite3_finalize(s);
    check(sqlite3_prepare_v2(db, "INSERT INTO label_items (id, text, x, y) VALUES (?1, ?2, ?3, ?4)",
                             -1, &s, nullptr),
          db, "prepare");
    for (const auto& l : labels) {
      const auto& id = l["id"].get_ref<const std::string&>();
      const auto& text = l["text"].get_ref<const std::string&>();
      sqlite3_bind_text(s, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      // get<double> converts whole numbers too, which the labels rely on: their y is the integer
      // 5.
      sqlite3_bind_double(s, 3, l["x"].get<double>());
      sqlite3_bind_double(s, 4, l["y"].get<double>());
      check(sqlite3_step(s), db, "insert label");
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    // Closed before the time is taken, as opening and closing belong to the cost being compared.
    sqlite3_close(db);
    const std::chrono::duration<double> took = Clock::now() - start;
    state.SetIterationTime(took.count());
    g->samples[3].push_back(took.count());
  }
}

// One iteration per repetition gives 1,000 separate samples, and UseManualTime leaves what the
// loop does outside the clock, such as building the arguments, out of the reported figure.
BENCHMARK(BM_save_offline_order_store)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kOrderSamples)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_save_offline_order_sqlite)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kOrderSamples)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
// The layout pair shares one repetition count, so that both medians rest on equally many samples.
BENCHMARK(BM_save_table_layout_store)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kLayoutSamples)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_save_table_layout_sqlite)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kLayoutSamples)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Sorts its own copy of the samples. With 1,000 of them the median is the mean of indexes 499 and
// 500; 1e6 turns seconds into microseconds, so 0.00012 becomes 120. No samples gives 0.
double median_us(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  const double mid = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
  return mid * 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillmar-bench-XXXXXX").string();
  // Replaces the X's in `pattern` itself, so the string is the folder's actual path from here on.
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  Bench bench;
  g = &bench;
  bench.root = pattern;
  bench.store_app = std::make_unique<qm::AppHandle>(bench.root / "store", bench.root, nullptr);
  bench.raw_orders_file = bench.root / "raw_orders.db";
  // The pool has to exist before the dispatcher, which is built from it, the client and the app
  // handle.
  bench.pool = std::make_unique<asio::thread_pool>(1);
  bench.dispatcher = std::make_unique<qm::Dispatcher>(*bench.store_app, bench.client, *bench.pool);

  if (auto r = qm::stores::orders_db_init(*bench.store_app); !r.ok()) {
    std::fprintf(stderr, "%s\n", r.error().c_str());
    return 1;
  }
  if (auto r = qm::stores::create_layout_schema(*bench.store_app); !r.ok()) return 1;
  // A second handle with its own data folder, so the same schema function makes the direct side's
  // tables and the two files start out alike.
  const qm::AppHandle raw_layout_app(bench.root / "raw", bench.root, nullptr);
  if (auto r = qm::stores::create_layout_schema(raw_layout_app); !r.ok()) return 1;
  // Has to name the file that create_layout_schema made under the raw folder, since the direct
  // benchmark opens it by this path.
  bench.raw_layout_file = bench.root / "raw" / "table_layout.db";

  qm::Json tables = qm::Json::array();
  for (int i = 0; i < kTables; ++i) {
    // Lays the tables out 20 to a row, 90.5 apart; i / 20 is a whole-number division that gives
    // the row. Table i = 45 gets label 46, x = 40 + 5 * 90.5 = 492.5 and y = 40 + 2 * 90.5 = 221,
    // and is occupied because 45 divides by 3.
    tables.push_back({{"id", fmt::format("{}", 1714557600000 + i)},
                      {"label", fmt::format("{}", i + 1)},
                      {"x", 40 + (i % 20) * 90.5},
                      {"y", 40 + (i / 20) * 90.5},
                      {"status", i % 3 ? "available" : "occupied"}});
  }
  qm::Json labels = qm::Json::array();
  for (int i = 0; i < kLabels; ++i) {
    // Labels stand in a single line, 12.25 apart: label-10 is at x = 122.5, y = 5.
    labels.push_back({{"id", fmt::format("label-{}", i)},
                      {"text", fmt::format("Section {}", i)},
                      {"x", i * 12.25},
                      {"y", 5}});
  }
  bench.layout_args = qm::Json{{"tables", tables}, {"labels", labels}};

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // The indexes must match the ones the benchmarks push to: 0 and 1 for orders, 2 and 3 for
  // layouts, store before direct.
  const double order_store = median_us(bench.samples[0]);
  const double order_raw = median_us(bench.samples[1]);
  const double layout_store = median_us(bench.samples[2]);
  const double layout_raw = median_us(bench.samples[3]);
  fmt::print("\nmedians (µs)                               store      sqlite   ratio\n");
  // The call count is the number of samples taken, so a benchmark filtered out shows 0 calls, and
  // the ratio falls back to 0 where the direct median is 0.
  fmt::print("save_offline_order ({} calls)          {:9.1f}   {:9.1f}   {:.2f}x\n",
             bench.samples[0].size(), order_store, order_raw,
             order_raw > 0 ? order_store / order_raw : 0);
  fmt::print("save_table_layout_local {}+{} ({} calls) {:9.1f}   {:9.1f}   {:.2f}x\n", kTables,
             kLabels, bench.samples[2].size(), layout_store, layout_raw,
             layout_raw > 0 ? layout_store / layout_raw : 0);

  bench_summary::record("save_offline_order: store / SQLite", "≤ 1.5×",
                        fmt::format("{:.2f}×", order_raw > 0 ? order_store / order_raw : 0));
  bench_summary::record("save_table_layout_local: store / SQLite", "≤ 1.5×",
                        fmt::format("{:.2f}×", layout_raw > 0 ? layout_store / layout_raw : 0));

  // The pool's thread is joined and the order store reset before the folder goes. With the
  // error_code overload a failed delete does not throw, and the exit code stays 0.
  bench.pool->join();
  qm::stores::orders_db_reset();
  std::error_code ec;
  std::filesystem::remove_all(bench.root, ec);
  return 0;
}
