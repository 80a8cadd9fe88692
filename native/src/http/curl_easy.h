// One libcurl easy handle with the settings every HTTP command shares.
//
// Safe by construction: only http and https are spoken, also after a
// redirect (CURLOPT_PROTOCOLS_STR / CURLOPT_REDIR_PROTOCOLS_STR), TLS
// certificates and host names are always verified, and no signal is raised
// (commands run on pool threads). Content encodings are never undone: a
// body reaches the caller as it came over the wire.
//
// Thread-safety: an Easy belongs to one call on one thread; any number of
// them may run at the same time.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/result.h"

namespace qm::http {

using CurlPtr = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using CurlHeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

/// Whether the handle follows redirects (libcurl's policy: any 3xx with a
/// Location, at most 10 in a row) or hands a 3xx back as the reply.
enum class Redirects { none, follow };

struct Easy {
  CurlPtr handle{nullptr, &curl_easy_cleanup};
  /// libcurl's detailed text of the last failure; owned here so the handle
  /// may move.
  std::unique_ptr<char[]> error_buffer;

  /// libcurl's detailed description of `code` when it gave one, else the
  /// generic text of the code.
  std::string describe(CURLcode code) const;
};

/// Sets options on one handle in turn, for the command's own settings on
/// top of `open_easy`'s. After the first option libcurl refuses the rest are
/// skipped, and `code()` is that refusal (CURLE_OK while all were taken).
class Options {
 public:
  explicit Options(CURL* handle) : handle_(handle) {}

  template <class T>
  void set(CURLoption option, T value) {
    if (code_ == CURLE_OK) code_ = curl_easy_setopt(handle_, option, value);
  }
  CURLcode code() const { return code_; }

 private:
  CURL* handle_;
  CURLcode code_ = CURLE_OK;
};

/// A fresh handle (no connection is shared with any other call). Fails with
/// libcurl's text when the handle cannot be built or configured.
Result<Easy> open_easy(Redirects redirects);

/// Makes the request, as curl_easy_perform does. libcurl takes the URL as a
/// C string, so one holding a NUL byte would be cut there and another
/// address reached: such a URL fails here as a malformed one
/// (CURLE_URL_MALFORMAT, described as "URL rejected: the address contains a
/// NUL byte") and nothing is sent.
CURLcode perform(Easy& easy, std::string_view url);

/// The URL up to, not including, its query ("?…"); the query can carry a
/// user's identifier and never goes to a log. A "?" inside the fragment is
/// not a query.
std::string_view url_without_query(std::string_view url);

}  // namespace qm::http
