// The page's files, embedded at build time as Brotli streams, and the lookup
// that serves them to the window.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qm {

struct EmbeddedAsset {
  std::string_view key;  // path in the page build, with a leading "/"
  const unsigned char* data;
  std::size_t size;
};

/// Sorted by key; generated at build time.
std::span<const EmbeddedAsset> embedded_assets();
/// The 32x32 window icon as raw RGBA pixels.
std::span<const unsigned char, 4096> window_icon_rgba();

struct Asset {
  std::string key;    // the entry served
  std::string bytes;  // decompressed content
  std::string mime;
};

/// Content type by file extension.
std::string mime_for(std::string_view path);

/// Looks a request path up: query and fragment dropped, one trailing "/"
/// removed, the empty path as "index.html", then the path itself, the path
/// with ".html", the path with "/index.html", and finally "index.html".
/// None only when the table has no index.html at all.
std::optional<Asset> lookup_asset(std::string_view path);

}  // namespace qm
