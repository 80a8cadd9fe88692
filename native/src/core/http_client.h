// HttpClient: the process-wide HTTP client registered as managed state at
// start-up. It is built with libcurl's defaults (certificate checks on) and
// never changed afterwards; `proxy_request` receives it but sends every
// request on a handle of its own.
#pragma once

#include <memory>

#include <curl/curl.h>

namespace qm {

struct HttpClient {
  std::shared_ptr<CURL> handle;

  /// Builds the client; a failed build falls back to an empty default client.
  static HttpClient create();
};

}  // namespace qm
