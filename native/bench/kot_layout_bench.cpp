// Time to lay out one kitchen order ticket of 50 items (target: under 50 µs
// per ticket), on both paper widths. Each item has a two-line name, every
// other item a modifier, every fifth a note.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "printing/kot_layout.h"

namespace {

qm::PrintKOTData ticket(std::optional<std::string> paper) {
  qm::PrintKOTData d;
  d.order_number = "ORD-20240501-0042";
  d.token_no = "17";
  d.table_name = "Room 204";
  d.order_type = "DINE IN";
  d.order_time = "12:30 PM";
  d.order_date = "01/05/2024";
  d.restaurant_name = "Sri Krishna Bhavan Pure Vegetarian";
  d.restaurant_address = "12 MG Road, Camp, Pune 411001";
  d.paper_size = std::move(paper);
  for (int i = 0; i < 50; ++i) {
    qm::KOTItem item;
    item.name = fmt::format("Paneer Butter Masala Special Thali {}", i);
    item.quantity = 1 + i % 3;
    if (i % 2 == 0)
      item.modifiers = std::vector<qm::ModifierItem>{{"Extra Cheese", "addon", 30, 2}};
    if (i % 5 == 0) item.notes = "Less spicy, no onion";
    d.items.push_back(std::move(item));
  }
  return d;
}

void BM_LayoutKot50Items(benchmark::State& state, std::optional<std::string> paper) {
  const qm::PrintKOTData d = ticket(std::move(paper));
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto out = qm::layout_kot(d);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK_CAPTURE(BM_LayoutKot50Items, narrow_58mm, std::optional<std::string>("58mm"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayoutKot50Items, wide_80mm, std::optional<std::string>("80mm"))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
