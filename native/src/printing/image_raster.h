// Pictures as ESC/POS raster graphics, and the two picture commands.
//
// `image_to_escpos_raster` turns a Base64 text (or a data URL) into a whole
// stream: ESC @, ESC a 1, one GS v 0 block per band of eight stretched image
// rows (one dot row each), LF. The picture is scaled to the target width,
// stretched vertically by 4 × the paper factor, and every band of eight rows
// prints as one dot row: a dot is black when the band's darkest pixel in
// its column is below 160. No cut follows; callers add what they need.
//
// Failures are texts starting "Failed to decode base64 image: " or
// "Failed to load image: ", followed by the decoder's or resizer's reason.
// A picture whose stretched form would exceed kMaxRasterPixels is refused
// with the second prefix instead of being allocated.
//
// Thread-safety: no shared state; any number of calls may run at once.
// Diagnostic lines go to standard error.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "printing/escpos.h"
#include "printing/printer_device.h"

namespace qm {

/// Largest stretched grey image, in pixels (64 MiB): for 576 dots about
/// 116,000 rows, some 14,500 printed dot rows. Beyond it the picture is
/// refused rather than risk exhausting the host's memory.
inline constexpr std::uint64_t kMaxRasterPixels = std::uint64_t{1} << 26;

/// A dot is black when its band's darkest grey value is below this.
inline constexpr std::uint8_t kBlackBelow = 160;

/// The narrowest target width; narrower printer widths are raised to it.
inline constexpr std::uint32_t kMinRasterWidth = 250;

struct RasterTarget {
  std::uint32_t dots;  // printer width
  float factor;        // paper factor of the vertical stretch
};

/// print_image: "58mm" 384 dots, factor 1.625; anything else, and none,
/// 576 dots, factor 1.0.
RasterTarget print_image_target(const std::optional<std::string>& paper_size);
/// process_image_for_printer: "80mm" 576 dots, "58mm" 384 dots with factor
/// 1.625, any other text 384 dots with factor 1.0.
RasterTarget process_image_target(std::string_view paper_size);

/// TW × TH, the stretched grey image's size: TW is the printer width but at
/// least 250; TH = trunc(trunc(TW × (h / w)) × 4 × factor), all in 32-bit
/// float with conversions that saturate (negative and NaN give 0).
struct RasterSize {
  std::uint32_t width;
  std::uint32_t height;
};
RasterSize raster_size(std::uint32_t source_width, std::uint32_t source_height,
                       std::uint32_t printer_width, float factor);

/// The stream for a grey image already at its target size: ceil(h / 8)
/// blocks of (w + 7) / 8 bytes, rows past the image's end white, columns
/// past `width` white, leftmost dot in the most significant bit.
/// Length: 6 + ceil(h / 8) × (8 + (w + 7) / 8).
escpos::Bytes pack_raster(std::span<const std::uint8_t> grey, std::uint32_t width,
                          std::uint32_t height);

Result<escpos::Bytes> image_to_escpos_raster(std::string_view image_text,
                                             std::uint32_t printer_width, float factor);

/// Builds the picture for the paper and sends it; a picture error is the
/// answer and nothing is sent.
Result<bool> print_image(const PrinterDevice& printer, std::string_view base64_image,
                         const std::optional<std::string>& paper_size);

/// The stream only, nothing printed; logs its progress to standard error.
Result<std::vector<std::uint8_t>> process_image_for_printer(std::string_view base64_image,
                                                            std::string_view paper_size);

}  // namespace qm
