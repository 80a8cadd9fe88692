#include "platform/transport_cups.h"

#include <cups/cups.h>
#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace qm {
namespace {

constexpr const char* kDocumentName = "Quillmar POS Print";
// A scheduler that stops answering fails the print instead of holding the
// worker thread: both the connection and every later read are bounded.
constexpr int kConnectLimitMs = 30000;
constexpr double kReplyLimitSeconds = 30.0;

struct FreeDest {
  void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
using DestPtr = std::unique_ptr<cups_dest_t, FreeDest>;

}  // namespace

Result<SpoolerConnection> connect_spooler(const SpoolerServer& server) {
  const std::string host = server.host.empty() ? cupsServer() : server.host;
  const int port = server.host.empty() ? ippPort() : server.port;
  // A time limit of 0 makes the handle without connecting, so the connect
  // below can report its own error.
  SpoolerConnection http(
      httpConnect2(host.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr),
      &httpClose);
  if (!http) return Error{fmt::format("cannot find the print server {}", host)};
  if (httpReconnect2(http.get(), kConnectLimitMs, nullptr) != 0) {
    return Error{fmt::format("cannot reach the print server {}: {}", host,
                             std::system_category().message(httpError(http.get())))};
  }
  httpSetTimeout(http.get(), kReplyLimitSeconds, nullptr, nullptr);
  return http;
}

Result<void> print_via_spooler(const std::string& queue, std::span<const std::uint8_t> bytes,
                               const SpoolerServer& server) {
  const std::size_t requested = bytes.size();
  fmt::print(stderr, "🖨️ Windows API Print: printer='{}', data_len={} bytes\n", queue,
             requested);
  fmt::print(stderr, "  Opening printer '{}'...\n", queue);

  auto connected = connect_spooler(server);
  DestPtr dest;
  std::string open_error;
  if (!connected) {
    open_error = connected.error();
  } else {
    dest.reset(cupsGetNamedDest(connected.value().get(), queue.c_str(), nullptr));
    if (!dest) open_error = cupsLastErrorString();
  }
  if (!dest) {
    fmt::print(stderr, "❌ Failed to open printer: {}\n", open_error);
    return Error{fmt::format(
        "Cannot open printer '{}'. Check if printer exists and is not in use by another "
        "application. Error: {}",
        queue, open_error)};
  }
  SpoolerConnection http = std::move(connected).value();
  const char* name = dest->name;

  fmt::print(stderr, "  ✓ Printer opened successfully\n");
  fmt::print(stderr, "  Starting print document...\n");
  const int job = cupsCreateJob(http.get(), name, kDocumentName, 0, nullptr);
  if (job == 0) {
    fmt::print(stderr, "❌ Failed to start print document (doc_id: {})\n", job);
    return Error{fmt::format(
        "Failed to start print document for '{}'. Printer may be offline or paused.", queue)};
  }

  fmt::print(stderr, "  ✓ Document started (ID: {})\n", job);
  fmt::print(stderr, "  Starting page...\n");
  if (cupsStartDocument(http.get(), name, job, kDocumentName, CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    fmt::print(stderr, "❌ Failed to start printer page\n");
    // Without its document the job would wait in the queue until the
    // scheduler gives up on it.
    cupsCancelJob2(http.get(), name, job, 0);
    return Error{"Failed to start printer page"};
  }

  fmt::print(stderr, "  ✓ Page started\n");
  fmt::print(stderr, "  Writing {} bytes to printer...\n", requested);
  // One write of the whole payload: libcups takes all bytes or fails. A
  // zero-length write would end the request body early, so an empty
  // payload writes nothing.
  bool write_ok = true;
  std::size_t written = 0;
  if (requested > 0) {
    write_ok = cupsWriteRequestData(http.get(), reinterpret_cast<const char*>(bytes.data()),
                                    requested) == HTTP_STATUS_CONTINUE;
    written = write_ok ? requested : 0;
  }
  fmt::print(stderr, "  Write result: {}, Wrote {} bytes (requested: {})\n", write_ok, written,
             requested);
  fmt::print(stderr, "  ✓ Page ended\n");

  // The server answers for the document only here. A refusal means the
  // bytes will not print: a failed write, not a success. (An empty document
  // is always refused; that is the "nothing written" verdict below.)
  if (cupsFinishDocument(http.get(), name) > IPP_STATUS_OK_CONFLICTING) {
    cupsCancelJob2(http.get(), name, job, 0);
    if (written > 0) write_ok = false;
  }
  fmt::print(stderr, "  ✓ Document ended\n");
  http.reset();
  fmt::print(stderr, "  ✓ Printer closed\n");

  if (!write_ok) {
    fmt::print(stderr, "❌ WritePrinter API call failed\n");
    return Error{fmt::format("Windows API WritePrinter failed for printer '{}'", queue)};
  }
  if (written == 0) {
    fmt::print(stderr, "❌ No bytes were written to printer\n");
    return Error{fmt::format(
        "No data written to printer '{}'. Check if printer is ready and has paper.", queue)};
  }
  fmt::print(stderr, "✅ Windows API Print successful - all {} bytes written!\n", written);
  return {};
}

}  // namespace qm
