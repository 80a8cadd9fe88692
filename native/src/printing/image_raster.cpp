/*
 * Turns picture text into a printer stream in fixed steps: Base64 part, bytes, grey picture,
 * target size, limit check, resize, packing. Each step that fails ends the run with its error, so
 * later steps see only valid input. The two paper-size commands share this path; they differ in
 * how they map the paper text to a target, and in whether the stream is sent or handed back.
 */
#include "printing/image_raster.h"

#include <fmt/format.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <limits>

#include "core/base64.h"
#include "printing/image_decode.h"
#include "printing/router.h"

namespace qm {
namespace {

// Rows are stretched by 4 but packed eight to a dot row, so at factor 1.0 half the proportional
// height is printed: 100 x 50 at 576 dots gives 288 rows, 1152 stretched, 144 dot rows.
constexpr float kStretch = 4.0F;
constexpr auto kNarrowFactor = static_cast<float>(escpos::kNarrowRasterHeightFactor);
constexpr auto kWideFactor = static_cast<float>(escpos::kWideRasterHeightFactor);
constexpr std::string_view kWidePaper = "80mm";
// xL xH carry the row's byte count in 16 bits.
constexpr std::uint64_t kMaxRowBytes = 0xFFFF;

// Float to unsigned 32-bit as a saturating cast: NaN and negatives give 0,
// values past the range its largest value; otherwise truncation.
std::uint32_t saturate_u32(float v) {
  // Written as a negated comparison because every comparison with NaN is false; `v <= 0` would let
  // NaN through to the cast.
  if (!(v > 0.0F)) return 0;
  // 4294967296 is 2^32, which a float holds exactly. Casting a value this large to 32 bits would
  // be undefined behaviour, so it is caught first.
  if (v >= 4294967296.0F) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(v);
}

Result<void> check_raster_size(RasterSize size) {
  const std::uint64_t pixels = std::uint64_t{size.width} * size.height;
  // Two separate limits: total memory, and a row length that fits the block header, at most 65535
  // bytes or 524,280 dots. Widening before adding 7 keeps a width near the 32-bit maximum from
  // wrapping to a small number.
  if (pixels > kMaxRasterPixels || (std::uint64_t{size.width} + 7) / 8 > kMaxRowBytes) {
    return Error{fmt::format(
        "Failed to load image: stretched picture of {} x {} dots is larger than the {} dots "
        "accepted",
        size.width, size.height, kMaxRasterPixels)};
  }
  return {};
}

}  // namespace

RasterTarget print_image_target(const std::optional<std::string>& paper_size) {
  const escpos::PaperMetrics paper = escpos::paper_metrics(paper_size);
  return {paper.raster_width_dots, static_cast<float>(paper.raster_height_factor)};
}

RasterTarget process_image_target(std::string_view paper_size) {
  if (paper_size == kWidePaper) return {escpos::kWideRasterDots, kWideFactor};
  if (paper_size == escpos::kNarrowPaper) return {escpos::kNarrowRasterDots, kNarrowFactor};
  // Unknown text takes the narrow width but the wide factor, unlike print_image_target, which
  // treats it as wide paper: "72mm" gives 384 dots here and 576 there.
  return {escpos::kNarrowRasterDots, kWideFactor};
}

RasterSize raster_size(std::uint32_t source_width, std::uint32_t source_height,
                       std::uint32_t printer_width, float factor) {
  const std::uint32_t width = std::max(printer_width, kMinRasterWidth);
  const float ratio = static_cast<float>(source_height) / static_cast<float>(source_width);
  // Truncating before the stretch matters: 1000 x 1 at 576 dots gives 0.576, hence 0, and the
  // stretched height is then 0 as well, whereas stretching first would leave 2 rows.
  const std::uint32_t h0 = saturate_u32(static_cast<float>(width) * ratio);
  return {width, saturate_u32(static_cast<float>(h0) * kStretch * factor)};
}

// Expects `grey` to hold width x height bytes and a row of at most 65535 bytes; neither is checked
// here. image_to_escpos_raster ensures both before calling.
escpos::Bytes pack_raster(std::span<const std::uint8_t> grey, std::uint32_t width,
                          std::uint32_t height) {
  using namespace escpos;
  const std::size_t row_bytes = (std::size_t{width} + 7) / 8;
  const std::size_t bands = (std::size_t{height} + 7) / 8;
  Bytes out;
  // Exact size, so the buffer never regrows: 6 is kInit, kAlignCenter and the closing LF, 8 is
  // kRasterImage plus the four size bytes.
  out.reserve(6 + bands * (8 + row_bytes));
  append(out, kInit);
  append(out, kAlignCenter);

  // The darkest value of each column over the band's rows; rows past the
  // image's end count as white. Padding columns stay white (255).
  std::vector<std::uint8_t> darkest(row_bytes * 8);
  for (std::size_t band = 0; band < bands; ++band) {
    std::fill(darkest.begin(), darkest.end(), std::uint8_t{255});
    const std::size_t first = band * 8;
    // Keeps a partial last band inside the image: with height 10 the second band reads rows 8 and
    // 9 only.
    const std::size_t last = std::min(first + 8, std::size_t{height});
    for (std::size_t y = first; y < last; ++y) {
      const std::uint8_t* row = grey.data() + y * width;
      for (std::size_t x = 0; x < width; ++x) darkest[x] = std::min(darkest[x], row[x]);
    }
    append(out, kRasterImage);
    // Width in bytes, then height in dots, each low byte first. The height is fixed at 1, as each
    // block carries a single dot row; 576 dots give 72, 0, 1, 0.
    const std::uint8_t header[4] = {static_cast<std::uint8_t>(row_bytes % 256),
                                    static_cast<std::uint8_t>(row_bytes / 256), 1, 0};
    append(out, header, sizeof header);
    for (std::size_t i = 0; i < row_bytes; ++i) {
      const std::uint8_t* dots = darkest.data() + i * 8;
      std::uint8_t byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        // Bit 0 of the loop is the leftmost dot, so it maps to 0x80. The comparison is strict: 159
        // prints, 160 does not.
        if (dots[bit] < kBlackBelow) byte |= static_cast<std::uint8_t>(0x80U >> bit);
      }
      out.push_back(byte);
    }
  }
  out.push_back(LF);
  return out;
}

Result<escpos::Bytes> image_to_escpos_raster(std::string_view image_text,
                                             std::uint32_t printer_width, float factor) {
  auto bytes = base64_decode(base64_part(image_text));
  if (!bytes.ok()) return Error{"Failed to decode base64 image: " + bytes.error()};
  auto picture = decode_grey_picture(bytes.value());
  if (!picture.ok()) return Error{"Failed to load image: " + picture.error()};
  const GreyImage& src = picture.value();

  const RasterSize size = raster_size(src.width, src.height, printer_width, factor);
  fmt::print(stderr, "🖼️ Image {}x{} for printer width {} dots: raster {}x{}\n", src.width,
             src.height, printer_width, size.width, size.height);
  // Must stay ahead of the allocation below. The log line above comes first, so the computed size
  // is visible for refused pictures too.
  if (auto ok = check_raster_size(size); !ok.ok()) return Error{ok.error()};
  // A height of 0 skips the resizer; with no bands pack_raster never reads the empty span and
  // returns just the six framing bytes.
  if (size.height == 0) return pack_raster({}, size.width, 0);

  // One byte per pixel without padding, which is why the strides passed below equal the widths.
  std::vector<std::uint8_t> grey(std::size_t{size.width} * size.height);
  // Sizes fit in int: the source is at most kMaxSourcePixels, the target
  // at most kMaxRasterPixels.
  const int ok = stbir_resize_uint8_generic(
      src.pixels.data(), static_cast<int>(src.width), static_cast<int>(src.height),
      static_cast<int>(src.width), grey.data(), static_cast<int>(size.width),
      static_cast<int>(size.height), static_cast<int>(size.width), 1, STBIR_ALPHA_CHANNEL_NONE, 0,
      STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR, nullptr);
  if (ok == 0) return Error{"Failed to load image: the picture could not be resized"};
  return pack_raster(grey, size.width, size.height);
}

Result<bool> print_image(const PrinterDevice& printer, std::string_view base64_image,
                         const std::optional<std::string>& paper_size) {
  const RasterTarget target = print_image_target(paper_size);
  auto stream = image_to_escpos_raster(base64_image, target.dots, target.factor);
  if (!stream.ok()) return Error{stream.error()};
  return send_to_printer(printer, stream.value());
}

Result<std::vector<std::uint8_t>> process_image_for_printer(std::string_view base64_image,
                                                            std::string_view paper_size) {
  fmt::print(stderr, "🖨️ Processing image for printer (paper size: {})\n", paper_size);
  const RasterTarget target = process_image_target(paper_size);
  auto stream = image_to_escpos_raster(base64_image, target.dots, target.factor);
  if (!stream.ok()) {
    fmt::print(stderr, "❌ Image processing failed: {}\n", stream.error());
    return Error{stream.error()};
  }
  fmt::print(stderr, "✅ Generated {} bytes of ESC/POS commands\n", stream.value().size());
  // Bytes is the same vector type as the result, so the buffer is moved out rather than copied.
  return std::move(stream).value();
}

}  // namespace qm
