// ESC/POS building blocks shared by every native layout: the command bytes,
// the paper-size rule and the routine that appends a text line.
//
// A document is one growable byte buffer. Text goes in as its UTF-8 bytes
// exactly as given: no code page is selected and nothing is converted. These
// are the only commands any layout sends.
//
// Thread-safety: pure functions and constants; callable from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm::escpos {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t ESC = 0x1B;
inline constexpr std::uint8_t GS = 0x1D;
inline constexpr std::uint8_t LF = 0x0A;

inline constexpr std::array<std::uint8_t, 2> kInit{ESC, '@'};
inline constexpr std::array<std::uint8_t, 3> kAlignLeft{ESC, 'a', 0x00};
inline constexpr std::array<std::uint8_t, 3> kAlignCenter{ESC, 'a', 0x01};
inline constexpr std::array<std::uint8_t, 3> kBoldOn{ESC, 'E', 0x01};
inline constexpr std::array<std::uint8_t, 3> kBoldOff{ESC, 'E', 0x00};
/// GS ! 17: double width and double height.
inline constexpr std::array<std::uint8_t, 3> kSizeDouble{GS, '!', 0x11};
inline constexpr std::array<std::uint8_t, 3> kSizeNormal{GS, '!', 0x00};
/// GS V 66 0: feed to the cutting position, then cut.
inline constexpr std::array<std::uint8_t, 4> kFeedAndCut{GS, 'V', 0x42, 0x00};
/// GS V 1: cut where the paper stands.
inline constexpr std::array<std::uint8_t, 3> kCut{GS, 'V', 0x01};
/// GS v 0 with mode 0; the four size bytes and the dot bytes follow.
inline constexpr std::array<std::uint8_t, 4> kRasterImage{GS, 'v', 0x30, 0x00};

/// The one paper-size text that selects narrow paper, compared byte for byte.
inline constexpr std::string_view kNarrowPaper = "58mm";

inline constexpr std::uint32_t kNarrowCharsPerLine = 30;
inline constexpr std::uint32_t kWideCharsPerLine = 46;
inline constexpr std::uint32_t kNarrowRasterDots = 384;
inline constexpr std::uint32_t kWideRasterDots = 576;
inline constexpr double kNarrowRasterHeightFactor = 1.625;
inline constexpr double kWideRasterHeightFactor = 1.0;

/// What a paper size decides for the text layouts and the receipt logo.
struct PaperMetrics {
  std::uint32_t chars_per_line;       // W
  std::uint32_t raster_width_dots;    // width of the receipt logo
  double raster_height_factor;        // vertical stretch of the receipt logo
  std::span<const std::uint8_t> cut;  // cut of receipt, KOT and page-made text
};

/// True only for exactly "58mm"; other letter case, surrounding blanks, any
/// other text and absence all mean wide paper.
bool is_narrow_paper(const std::optional<std::string>& paper_size);

PaperMetrics paper_metrics(const std::optional<std::string>& paper_size);

/// W: 30 on "58mm" paper, 46 otherwise.
std::uint32_t get_char_per_line(const std::optional<std::string>& paper_size);

// Grow, then copy: vector::insert of a short range makes GCC 12 at -O3
// report a false buffer overflow (-Wstringop-overflow).
inline void append(Bytes& out, const void* data, std::size_t size) {
  if (size == 0) return;
  const std::size_t at = out.size();
  out.resize(at + size);
  std::memcpy(out.data() + at, data, size);
}

inline void append(Bytes& out, std::span<const std::uint8_t> bytes) {
  append(out, bytes.data(), bytes.size());
}

inline void append_text(Bytes& out, std::string_view text) {
  append(out, text.data(), text.size());
}

/// The text's bytes followed by one line feed.
inline void append_line(Bytes& out, std::string_view text) {
  append_text(out, text);
  out.push_back(LF);
}

}  // namespace qm::escpos
