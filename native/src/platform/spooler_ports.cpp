/*
 * Turns a CUPS queue's URIs into a port text in the style of Windows port names. A remote queue is
 * tried first as a shared path; otherwise the scheme of the device URI picks a prefix, and a URI
 * that fits no rule is passed through unchanged. The helpers signal unusable input with an empty
 * result, which lets the caller fall back to the next form.
 */
#include "platform/spooler_ports.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "core/ascii.h"

namespace qm {
namespace {

// The scheme in lower case, or empty when the text does not start with one.
std::string scheme_of(std::string_view uri) {
  const auto colon = uri.find(':');
  if (colon == 0 || colon == std::string_view::npos) return {};
  std::string scheme;
  for (const unsigned char c : uri.substr(0, colon)) {
    // One character outside the scheme alphabet rejects the whole prefix, so "/dev/lp0:x" has no
    // scheme. The unsigned loop variable matters, as isalnum is undefined for negative values.
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    scheme += ascii_lower(static_cast<char>(c));
  }
  return scheme;
}

struct UriParts {
  std::string host;
  std::string resource;
};

std::optional<UriParts> split_uri(const std::string& uri) {
  std::array<char, 32> scheme{};
  std::array<char, 256> user{};
  std::array<char, 256> host{};
  std::array<char, 1024> resource{};
  int port = 0;
  const http_uri_status_t status = httpSeparateURI(
      HTTP_URI_CODING_ALL, uri.c_str(), scheme.data(), static_cast<int>(scheme.size()), user.data(),
      static_cast<int>(user.size()), host.data(), static_cast<int>(host.size()), &port,
      resource.data(), static_cast<int>(resource.size()));
  // Negative statuses are errors; positive ones are only warnings, such as a missing resource, and
  // their parts are still used.
  if (status < HTTP_URI_STATUS_OK) return std::nullopt;
  return UriParts{host.data(), resource.data()};
}

// "\\host\queue" from a remote queue's "ipp://host:631/printers/queue".
std::optional<std::string> shared_queue_path(const std::string& printer_uri) {
  auto parts = split_uri(printer_uri);
  if (!parts || parts->host.empty()) return std::nullopt;
  std::string_view resource = parts->resource;
  while (!resource.empty() && resource.back() == '/') resource.remove_suffix(1);
  const auto slash = resource.rfind('/');
  // The last path segment is the queue: "/printers/office/" loses its trailing slash and gives
  // "office". A resource of only slashes is empty by now and yields no path.
  const std::string_view queue = resource.substr(slash == std::string_view::npos ? 0 : slash + 1);
  if (queue.empty()) return std::nullopt;
  return "\\\\" + parts->host + "\\" + std::string(queue);
}

// The URI without its "scheme:" and "//" prefix.
std::string after_scheme(const std::string& uri) {
  std::string_view rest = uri;
  rest.remove_prefix(std::min(rest.size(), rest.find(':') + 1));
  while (rest.starts_with("/")) rest.remove_prefix(1);
  return std::string(rest);
}

bool is_network_scheme(std::string_view s) {
  return s == "socket" || s == "ipp" || s == "ipps" || s == "lpd" || s == "http" || s == "https";
}

bool is_bluetooth_scheme(std::string_view s) { return s == "bluetooth" || s == "bt"; }

}  // namespace

std::optional<std::string> spooler_port_text(const SpoolerQueuePort& queue) {
  if (queue.remote) {
    // A remote queue whose printer URI gives no host or queue name falls through to its device
    // URI.
    if (auto path = shared_queue_path(queue.printer_uri)) return path;
  }
  if (queue.device_uri.empty()) return std::nullopt;
  const std::string scheme = scheme_of(queue.device_uri);
  if (scheme == "usb") return "USB_" + after_scheme(queue.device_uri);
  if (is_bluetooth_scheme(scheme)) return "Bluetooth_" + after_scheme(queue.device_uri);
  if (is_network_scheme(scheme)) {
    const auto parts = split_uri(queue.device_uri);
    if (parts && !parts->host.empty()) return "IP_" + parts->host;
  }
  return queue.device_uri;
}

}  // namespace qm
