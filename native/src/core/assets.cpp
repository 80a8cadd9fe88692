/*
 * Turns a request path into one embedded file, decompressed and labelled with a content type.
 * lookup_asset reduces the path to candidate keys, find searches the table for each in turn, and
 * the first hit goes through serve, which calls decompress and mime_for. Nothing is cached, so
 * each served request decompresses its entry anew. The search is binary and relies on the table
 * being sorted by key.
 */
#include "core/assets.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <brotli/decode.h>

#include "core/ascii.h"

namespace qm {
namespace {

const EmbeddedAsset* find(std::string_view key) {
  auto table = embedded_assets();
  // An absent key yields the next larger entry or the end, hence the equality test below. The
  // returned pointer refers to the table's entry, not to the local span.
  auto it = std::lower_bound(table.begin(), table.end(), key,
                             [](const EmbeddedAsset& a, std::string_view k) { return a.key < k; });
  return (it != table.end() && it->key == key) ? &*it : nullptr;
}

std::optional<std::string> decompress(const EmbeddedAsset& a) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (state == nullptr) return std::nullopt;
  std::string out;
  std::size_t avail_in = a.size;
  const uint8_t* next_in = a.data;
  BrotliDecoderResult r = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  while (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    // With no output buffer given, decoded bytes stay inside the decoder until
    // BrotliDecoderTakeOutput hands them out. Its pointer holds only until the next decoder call,
    // so each chunk is appended at once.
    std::size_t avail_out = 0;
    r = BrotliDecoderDecompressStream(state, &avail_in, &next_in, &avail_out, nullptr, nullptr);
    std::size_t chunk = 0;
    const uint8_t* data = BrotliDecoderTakeOutput(state, &chunk);
    out.append(reinterpret_cast<const char*>(data), chunk);
    while (BrotliDecoderHasMoreOutput(state) == BROTLI_TRUE) {
      data = BrotliDecoderTakeOutput(state, &chunk);
      out.append(reinterpret_cast<const char*>(data), chunk);
    }
    if (r == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) break;
  }
  BrotliDecoderDestroyInstance(state);
  // A damaged or truncated stream gives nothing rather than the part decoded so far.
  if (r != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return out;
}

std::optional<Asset> serve(const EmbeddedAsset& a) {
  auto bytes = decompress(a);
  if (!bytes) return std::nullopt;  // a broken stream is a build fault
  return Asset{std::string(a.key), std::move(*bytes), mime_for(a.key)};
}

}  // namespace

std::string mime_for(std::string_view path) {
  struct Type {
    std::string_view ext, mime;
  };
  static constexpr Type kTypes[] = {
      {".html", "text/html"},        {".js", "text/javascript"},
      {".mjs", "text/javascript"},   {".css", "text/css"},
      {".json", "application/json"}, {".map", "application/json"},
      {".png", "image/png"},         {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},       {".gif", "image/gif"},
      {".svg", "image/svg+xml"},     {".webp", "image/webp"},
      {".ico", "image/x-icon"},      {".txt", "text/plain"},
      {".woff", "font/woff"},        {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},          {".wasm", "application/wasm"},
  };
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // A dot counts only after the last slash: in "/v1.2/readme" the dot is at 3 and the slash at 5,
  // so there is no extension.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    const std::string ext = ascii_lower(path.substr(dot));
    for (const auto& t : kTypes) {
      if (t.ext == ext) return std::string(t.mime);
    }
  }
  return "application/octet-stream";
}

std::optional<Asset> lookup_asset(std::string_view path) {
  path = path.substr(0, path.find_first_of("?#"));
  // This also turns "/" into the empty path.
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  std::string name;
  if (path.empty()) {
    name = "index.html";
  } else {
    if (path.front() == '/') path.remove_prefix(1);
    name = std::string(path);
  }
  // "/dashboard/menu" tries "/dashboard/menu", "/dashboard/menu.html" and
  // "/dashboard/menu/index.html"; the first key found ends the search.
  for (const std::string& candidate : {"/" + name, "/" + name + ".html", "/" + name + "/index.html"}) {
    if (const auto* a = find(candidate)) return serve(*a);
  }
  if (const auto* a = find("/index.html")) return serve(*a);
  return std::nullopt;
}

}  // namespace qm
