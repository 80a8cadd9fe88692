// From the page's picture text to a grey image: the Base64 part of the text,
// its bytes, and the picture they hold, in 8-bit grey.
//
// The format is recognised from the bytes themselves (no name or MIME type
// is consulted): WebP through libwebp, everything stb_image reads (PNG,
// JPEG, GIF, BMP, TGA, PSD, PNM, HDR, PIC) through stb_image.
//
// Thread-safety: pure functions; stb_image keeps its failure reason per
// thread, so calls may run at once.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace qm {

/// A picture in grey, 0 black to 255 white, row-major without padding.
struct GreyImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

/// Largest picture decoded, in pixels (8192 × 8192). Its colour form alone
/// needs up to 256 MiB; larger ones are refused before any pixel is
/// decoded so that a hostile header cannot make the host run out of memory.
inline constexpr std::uint64_t kMaxSourcePixels = std::uint64_t{1} << 26;

/// The Base64 part of a picture text: for a text with a comma (a data URL)
/// the part between the first comma and the next comma or the end; else the
/// whole text.
std::string_view base64_part(std::string_view text);

/// ITU-R BT.709 luma in integer arithmetic:
/// (2126 R + 7152 G + 722 B) / 10000, truncated.
constexpr std::uint8_t bt709_grey(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint8_t>((2126U * r + 7152U * g + 722U * b) / 10000U);
}

/// The picture in grey from its file bytes. Colour pixels become
/// `bt709_grey` of their own channels, grey pixels stay as they are, and
/// any alpha channel is ignored (a transparent black pixel stays black).
/// On failure the decoder's text, without prefix.
Result<GreyImage> decode_grey_picture(std::span<const std::uint8_t> bytes);

}  // namespace qm
