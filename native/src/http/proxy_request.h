// proxy_request: performs exactly one HTTP request for the page and answers
// the reply as a ProxyResponse, the compact JSON text
//   {"data":…,"headers":{…},"isBase64":…,"status":…}
// with members (and header names) in ascending byte order.
//
// Every reply that arrives is a success, whatever its status; redirects are
// never followed, so a 3xx comes back with its `location`. Only a request
// that cannot be made or a reply that cannot be read is an error, with
// libcurl's description as its text.
//
// Thread-safety: each call builds its own handle and shares nothing; any
// number of calls may run at once. Their log lines may interleave.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"

namespace qm::http {

struct ProxyRequest {
  std::string url;
  std::string method;
  std::optional<std::string> body = std::nullopt;
  /// Takes precedence over `body`, also when empty.
  std::optional<std::vector<std::uint8_t>> body_bytes = std::nullopt;
  std::optional<std::map<std::string, std::string>> headers = std::nullopt;
};

/// Connecting, sending, waiting and reading the whole reply together.
inline constexpr std::chrono::milliseconds kProxyTimeLimit{90'000};

/// Writes "Proxy Request: {method} {url without its query}" to standard
/// output, and "Using binary body of length: {n}" when bytes are sent.
/// Methods GET, POST, PUT, DELETE and PATCH in any letter case; any other
/// fails with "Unsupported method: {method}" and nothing is sent.
Result<std::string> proxy_request(const ProxyRequest& request,
                                  std::chrono::milliseconds time_limit = kProxyTimeLimit);

}  // namespace qm::http
