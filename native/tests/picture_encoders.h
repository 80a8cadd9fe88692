// Test helper: small pictures encoded in memory as PNG, JPEG (stb_image_write)
// or WebP (libwebp), from interleaved 8-bit pixels, and their Base64 form.
#pragma once

#include <stb_image_write.h>
#include <webp/encode.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base64.h"

namespace qm::testing_pictures {

using Pixels = std::vector<std::uint8_t>;

inline void collect(void* context, void* data, int size) {
  auto* out = static_cast<Pixels*>(context);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

/// `channels`: 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA.
inline Pixels png(int width, int height, int channels, const Pixels& pixels) {
  Pixels out;
  if (!stbi_write_png_to_func(collect, &out, width, height, channels, pixels.data(),
                              width * channels)) {
    throw std::runtime_error("PNG encoding failed");
  }
  return out;
}

inline Pixels jpeg(int width, int height, int channels, const Pixels& pixels) {
  Pixels out;
  if (!stbi_write_jpg_to_func(collect, &out, width, height, channels, pixels.data(), 95)) {
    throw std::runtime_error("JPEG encoding failed");
  }
  return out;
}

/// Lossless, from RGB pixels.
inline Pixels webp(int width, int height, const Pixels& rgb) {
  std::uint8_t* data = nullptr;
  const std::size_t size = WebPEncodeLosslessRGB(rgb.data(), width, height, width * 3, &data);
  if (size == 0) throw std::runtime_error("WebP encoding failed");
  Pixels out(data, data + size);
  WebPFree(data);
  return out;
}

/// Every pixel the same.
inline Pixels filled(int width, int height, const Pixels& pixel) {
  Pixels out;
  out.reserve(static_cast<std::size_t>(width) * height * pixel.size());
  for (int i = 0; i < width * height; ++i) out.insert(out.end(), pixel.begin(), pixel.end());
  return out;
}

/// RGB: the left half of each row black, the rest white.
inline Pixels left_half_black(int width, int height) {
  Pixels out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t v = x < width / 2 ? 0 : 255;
      out.insert(out.end(), {v, v, v});
    }
  }
  return out;
}

inline std::string base64(const Pixels& file) { return base64_encode(file); }

}  // namespace qm::testing_pictures
