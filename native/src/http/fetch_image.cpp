/*
 * Fetches one picture into memory with libcurl and turns the bytes into a data URL. The options
 * are collected on one handle and their result is checked once, before the transfer starts. After
 * the transfer the parsed reply head decides the wording of a failure and, on success, the media
 * type.
 */
#include "http/fetch_image.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <string_view>

#include "core/base64.h"
#include "http/curl_easy.h"
#include "http/reply_head.h"

namespace qm::http {

Result<std::string> fetch_image_as_base64(const std::string& image_url) {
  fmt::print(stderr, "🖼️ Fetching image from URL: {}\n", url_without_query(image_url));

  auto easy = open_easy(Redirects::follow);
  if (!easy) return Error{fmt::format("Failed to fetch image: {}", easy.error())};
  CURL* h = easy.value().handle.get();

  BufferedReply reply(Redirects::follow);
  Options options(h);
  options.set(CURLOPT_URL, image_url.c_str());
  options.set(CURLOPT_HTTPGET, 1L);
  buffer_reply(options, reply);
  if (options.code() != CURLE_OK) {
    return Error{fmt::format("Failed to fetch image: {}", easy.value().describe(options.code()))};
  }

  if (const CURLcode got = perform(easy.value(), image_url); got != CURLE_OK) {
    const std::string what = easy.value().describe(got);
    // A complete head means the transfer broke while the body was being read.
    if (reply.parser.complete()) {
      return Error{fmt::format("Failed to read response body: {}", what)};
    }
    return Error{fmt::format("Failed to fetch image: {}", what)};
  }

  std::string content_type = "image/png";
  // An empty type counts as plain and is kept, which gives "data:;base64,…".
  if (const std::string* type = reply.parser.head().find("content-type");
      type != nullptr && is_plain_header_value(*type)) {
    content_type = *type;
  }
  std::string encoded = base64_encode(reply.body);
  fmt::print(stderr, "✅ Image fetched and encoded: {} bytes → {} base64 (Type: {})\n",
             reply.body.size(), encoded.size(), content_type);
  return fmt::format("data:{};base64,{}", content_type, encoded);
}

}  // namespace qm::http
