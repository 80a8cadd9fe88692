/*
 * Recognises a picture's container from its bytes, decodes it with libwebp or stb_image, and
 * reduces the result to one grey byte per pixel. Both decoders follow the same order: read the
 * header, check the size it claims, decode, convert. The decoder's buffer lives until its
 * unique_ptr goes out of scope, after to_grey has filled a separate vector.
 */
#include "printing/image_decode.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <webp/decode.h>

#include <cstring>
#include <memory>

namespace qm {
namespace {

// The decoders' buffers, owned where they are made.
struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};
struct WebPRelease {
  void operator()(std::uint8_t* p) const { WebPFree(p); }
};

bool is_webp(std::span<const std::uint8_t> b) {
  // The length test must come first, since the second memcmp reads bytes 8 to 11. Bytes 4 to 7,
  // the RIFF length, are not looked at.
  return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
         std::memcmp(b.data() + 8, "WEBP", 4) == 0;
}

Result<void> check_dimensions(std::uint64_t width, std::uint64_t height) {
  // Both factors come from positive ints, so the 64-bit product cannot overflow. 8192 x 8192
  // equals the limit and passes; 9000 x 9000 = 81,000,000 does not.
  if (width * height > kMaxSourcePixels) {
    return Error{fmt::format("picture of {} x {} pixels is larger than the {} pixels accepted",
                             width, height, kMaxSourcePixels)};
  }
  return {};
}

// `channels` interleaved channels per pixel: 1 grey, 2 grey + alpha,
// 3 RGB, 4 RGBA.
GreyImage to_grey(const std::uint8_t* src, std::uint32_t width, std::uint32_t height,
                  int channels) {
  GreyImage out{width, height, {}};
  const std::size_t count = std::size_t{width} * height;
  out.pixels.resize(count);
  std::uint8_t* dst = out.pixels.data();
  const auto step = static_cast<std::size_t>(channels);
  if (channels <= 2) {
    // With two channels the step is 2, so offsets 0, 2, 4 are read and the alpha bytes between
    // them skipped.
    for (std::size_t i = 0; i < count; ++i) dst[i] = src[i * step];
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* p = src + i * step;
      dst[i] = bt709_grey(p[0], p[1], p[2]);
    }
  }
  return out;
}

Result<GreyImage> decode_webp(std::span<const std::uint8_t> bytes) {
  int w = 0;
  int h = 0;
  if (!WebPGetInfo(bytes.data(), bytes.size(), &w, &h)) return Error{"invalid WebP header"};
  // Has to precede WebPDecodeRGB, which allocates three bytes for each pixel the header claims.
  if (auto ok = check_dimensions(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h));
      !ok) {
    return Error{ok.error()};
  }
  // RGB without alpha: the colour stored under transparent pixels is kept.
  std::unique_ptr<std::uint8_t, WebPRelease> rgb(WebPDecodeRGB(bytes.data(), bytes.size(), &w, &h));
  if (!rgb) return Error{"invalid WebP data"};
  return to_grey(rgb.get(), static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), 3);
}

Result<GreyImage> decode_stb(std::span<const std::uint8_t> bytes) {
  // stb_image takes the length as an int, so a larger size would change value in the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return Error{"picture data too large"};
  const auto* data = bytes.data();
  const int size = static_cast<int>(bytes.size());
  int w = 0;
  int h = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
    return Error{fmt::format("{}", stbi_failure_reason())};
  }
  if (auto ok = check_dimensions(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h));
      !ok) {
    return Error{ok.error()};
  }
  // Native channels (0 asks for them), so the grey weights are ours.
  std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(data, size, &w, &h, &channels, 0));
  if (!pixels) return Error{fmt::format("{}", stbi_failure_reason())};
  return to_grey(pixels.get(), static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h),
                 channels);
}

}  // namespace

std::string_view base64_part(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return text;
  const std::string_view rest = text.substr(comma + 1);
  // Without a second comma, find gives npos and substr keeps everything: "a,b,c" and "a,b" both
  // yield "b". The result is a view into the caller's text and must not outlive it.
  return rest.substr(0, rest.find(','));
}

Result<GreyImage> decode_grey_picture(std::span<const std::uint8_t> bytes) {
  if (is_webp(bytes)) return decode_webp(bytes);
  return decode_stb(bytes);
}

}  // namespace qm
