#include "http/fetch_image.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <string_view>

#include "bridge/base64.h"
#include "http/curl_easy.h"
#include "http/reply_head.h"

namespace qm::http {
namespace {

struct Reply {
  HeadParser parser{Redirects::follow};
  std::string body;
};

// libcurl's callbacks are C frames: nothing may be thrown through them. A
// short count stops the transfer, which then fails with libcurl's text.
size_t on_header(char* data, size_t size, size_t count, void* user) {
  try {
    static_cast<Reply*>(user)->parser.feed(std::string_view(data, size * count));
  } catch (const std::exception&) {
    return 0;
  }
  return size * count;
}

// Only the final reply's body is the picture; a followed redirect's is not.
size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* reply = static_cast<Reply*>(user);
  try {
    if (reply->parser.complete()) reply->body.append(data, size * count);
  } catch (const std::exception&) {
    return 0;
  }
  return size * count;
}

}  // namespace

Result<std::string> fetch_image_as_base64(const std::string& image_url) {
  fmt::print(stderr, "🖼️ Fetching image from URL: {}\n", url_without_query(image_url));

  auto easy = open_easy(Redirects::follow);
  if (!easy) return Error{fmt::format("Failed to fetch image: {}", easy.error())};
  CURL* h = easy.value().handle.get();

  Reply reply;
  CURLcode rc = CURLE_OK;
  const auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(h, option, value);
  };
  set(CURLOPT_URL, image_url.c_str());
  set(CURLOPT_HTTPGET, 1L);
  set(CURLOPT_HEADERFUNCTION, &on_header);
  set(CURLOPT_HEADERDATA, &reply);
  set(CURLOPT_WRITEFUNCTION, &on_body);
  set(CURLOPT_WRITEDATA, &reply);
  if (rc != CURLE_OK) {
    return Error{fmt::format("Failed to fetch image: {}", easy.value().describe(rc))};
  }

  if (const CURLcode got = curl_easy_perform(h); got != CURLE_OK) {
    const std::string what = easy.value().describe(got);
    if (reply.parser.complete()) {
      return Error{fmt::format("Failed to read response body: {}", what)};
    }
    return Error{fmt::format("Failed to fetch image: {}", what)};
  }

  std::string content_type = "image/png";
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
