// Time to rasterise a logo (a 512 x 512 PNG to 576 dots on 80 mm paper,
// target: under 10 ms) and to lay out a 40-item receipt without logo
// (target: under 100 µs), on both paper widths.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base64.h"
#include "printing/image_raster.h"
#include "printing/receipt_layout.h"

namespace {

// Write callback for the PNG encoder: context is the byte vector given to stbi_write_png_to_func,
// and the bytes are appended, so the result is right however many pieces the encoder hands over.
void collect(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

// A logo-like RGBA picture: a dark ring and a diagonal band on a
// transparent background.
std::string logo_png_base64() {
  constexpr int kSize = 512;
  std::vector<std::uint8_t> px(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Distance from the picture's centre. Pixel (256, 50) has r = 206 and lies in the ring; (0,
      // 0) is too far out but is ink through the diagonal band; (100, 300) has r of about 162 and
      // |x - y| = 200, so it stays clear.
      const double r = std::hypot(x - 256.0, y - 256.0);
      const bool ink = (r > 180 && r < 230) || std::abs(x - y) < 40;
      std::uint8_t* p = &px[(y * kSize + x) * 4];
      // Ink is opaque with green and blue rising to 511 / 4 = 127, which fits a byte, so the
      // rasteriser meets varying shades. The rest is white with alpha 0.
      p[0] = ink ? 20 : 255;
      p[1] = ink ? static_cast<std::uint8_t>(x / 4) : 255;
      p[2] = ink ? static_cast<std::uint8_t>(y / 4) : 255;
      p[3] = ink ? 255 : 0;
    }
  }
  std::vector<std::uint8_t> file;
  stbi_write_png_to_func(collect, &file, kSize, kSize, 4, px.data(), kSize * 4);
  return "data:image/png;base64," + qm::base64_encode(file);
}

qm::PrintReceiptData receipt(std::optional<std::string> paper) {
  qm::PrintReceiptData d;
  d.order_number = "ORD-20240501-0042";
  d.order_type = "DINE IN";
  d.order_date = "01/05/2024 12:30 PM";
  d.payment_method = "Cash";
  d.table_name = "T4";
  d.restaurant_name = "Sri Krishna Bhavan Pure Vegetarian";
  d.restaurant_address = "12 MG Road, Camp, Pune 411001";
  d.restaurant_phone = "+91 20 1234 5678";
  d.gstin = "27AAAAA0000A1Z5";
  d.fssai_license = "11521999000123";
  d.paper_size = std::move(paper);
  d.token_numbers = std::vector<std::string>{"5", "6"};
  // Built up from the lines so that the totals agree: the 40 items come to 8680.50, each tax half
  // to 217.0125 and the total to 9114.925. The modifier's price is not added.
  double subtotal = 0;
  for (int i = 0; i < 40; ++i) {
    qm::OrderItem item;
    item.name = fmt::format("Paneer Butter Masala Special Thali {}", i);
    item.quantity = 1 + i % 3;
    item.price = i % 2 == 0 ? 120.0 : 99.5;
    item.total = item.price * item.quantity;
    if (i % 2 == 0)
      item.modifiers = std::vector<qm::ModifierItem>{{"Extra Cheese", "addon", 30, 2}};
    subtotal += item.total;
    d.items.push_back(std::move(item));
  }
  d.subtotal = subtotal;
  d.cgst = subtotal * 0.025;
  d.sgst = subtotal * 0.025;
  d.cgst_percent = 2.5;
  d.sgst_percent = 2.5;
  d.tax = *d.cgst + *d.sgst;
  d.rounding_adj = 0.4;
  d.total = subtotal + d.tax + 0.4;
  return d;
}

void BM_LogoRaster512To576(benchmark::State& state) {
  // Drawn and encoded once, ahead of the loop, so the timing covers decoding and rasterising but
  // not making the PNG.
  const std::string logo = logo_png_base64();
  std::size_t bytes = 0;
  std::fflush(stderr);
  for (auto _ : state) {
    auto out = qm::image_to_escpos_raster(logo, 576, 1.0F);
    bytes = out.value().size();
    benchmark::DoNotOptimize(out.value().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LogoRaster512To576)->Unit(benchmark::kMillisecond);

void BM_LayoutReceipt40Items(benchmark::State& state, std::optional<std::string> paper) {
  // Filled in once outside the loop; the iterations time layout_receipt alone on the same constant
  // data.
  const qm::PrintReceiptData d = receipt(std::move(paper));
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto out = qm::layout_receipt(d);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_LayoutReceipt40Items, narrow_58mm, std::optional<std::string>("58mm"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayoutReceipt40Items, wide_80mm, std::optional<std::string>("80mm"))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
