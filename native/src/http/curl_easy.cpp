/*
 * Builds a libcurl handle with the shared settings and runs a request on it. A caller takes the
 * handle from open_easy, adds its own options, calls perform, and on failure asks describe for the
 * text. libcurl writes that text into the buffer held by the Easy, which must therefore outlive
 * the transfer.
 */
#include "http/curl_easy.h"

#include <cstring>

namespace qm::http {
namespace {

// libcurl's global set-up, once per process before the first handle.
CURLcode global_init() {
  // A failed set-up is kept too: later calls get the same code, with no retry.
  static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  return code;
}

}  // namespace

std::string Easy::describe(CURLcode code) const {
  if (error_buffer && error_buffer[0] != '\0') return error_buffer.get();
  return curl_easy_strerror(code);
}

// `url` is only inspected here; the caller must already have set the same address as CURLOPT_URL.
CURLcode perform(Easy& easy, std::string_view url) {
  if (url.find('\0') != std::string_view::npos) {
    constexpr std::string_view kText = "URL rejected: the address contains a NUL byte";
    static_assert(kText.size() < CURL_ERROR_SIZE);
    // Goes into libcurl's own buffer so that describe finds it; copy adds no terminator.
    kText.copy(easy.error_buffer.get(), kText.size());
    easy.error_buffer[kText.size()] = '\0';
    return CURLE_URL_MALFORMAT;
  }
  return curl_easy_perform(easy.handle.get());
}

Result<Easy> open_easy(Redirects redirects) {
  if (const CURLcode g = global_init(); g != CURLE_OK) return Error{curl_easy_strerror(g)};
  Easy easy;
  easy.handle.reset(curl_easy_init());
  if (!easy.handle) return Error{"Failed to initialize the HTTP client"};
  easy.error_buffer = std::make_unique<char[]>(CURL_ERROR_SIZE);
  easy.error_buffer[0] = '\0';

  const bool follow = redirects == Redirects::follow;
  Options options(easy.handle.get());
  options.set(CURLOPT_ERRORBUFFER, easy.error_buffer.get());
  options.set(CURLOPT_NOSIGNAL, 1L);
  options.set(CURLOPT_PROTOCOLS_STR, "http,https");
  options.set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  options.set(CURLOPT_SSL_VERIFYPEER, 1L);
  options.set(CURLOPT_SSL_VERIFYHOST, 2L);
  options.set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
  // A proxy's CONNECT answer is not the server's reply head.
  options.set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  options.set(CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L);
  if (follow) options.set(CURLOPT_MAXREDIRS, 10L);
  // One check is enough, since Options keeps the first refusal.
  if (options.code() != CURLE_OK) return Error{curl_easy_strerror(options.code())};
  return easy;
}

std::string_view url_without_query(std::string_view url) {
  const std::size_t cut = url.find_first_of("?#");
  if (cut == std::string_view::npos || url[cut] == '#') return url;
  return url.substr(0, cut);
}

}  // namespace qm::http
