// The system print queue (CUPS) as the printer's spooler: one RAW job per
// document, made with libcups calls only (never a shell or `lp`):
//   cupsGetNamedDest (open) -> cupsCreateJob (start document)
//   -> cupsStartDocument(CUPS_FORMAT_RAW, last) (start page)
//   -> one cupsWriteRequestData (write) -> cupsFinishDocument (end document).
// The queue's device URI decides where the bytes go; CUPS passes a RAW
// document to the backend unchanged.
//
// Thread-safety: each call opens its own connection to the server, so calls
// may run concurrently; libcups keeps its last-error text per thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <cups/cups.h>

#include "core/result.h"
#include "platform/transport.h"

namespace qm {

/// Which CUPS server to talk to: a host name or address with its port, or
/// the path of the server's local socket (the port then plays no part). An
/// empty host means the user's configured server (CUPS_SERVER, client.conf,
/// else the local scheduler). Tests point this at a private cupsd.
struct SpoolerServer {
  std::string host;
  int port = 631;
};

using SpoolerConnection = std::unique_ptr<http_t, decltype(&httpClose)>;

/// A connection of our own to the print server (libcups' default server is
/// a per-thread setting), bounded: connecting and every later reply get
/// 30 s, so a scheduler that stops answering fails the call instead of
/// holding the worker thread.
Result<SpoolerConnection> connect_spooler(const SpoolerServer& server);

/// Prints `bytes` as one RAW job named "Quillmar POS Print" on `queue`,
/// logging every step. Fails with the spooler texts: "Cannot open printer
/// '{}'. ...", "Failed to start print document for '{}'. ...", "Failed to
/// start printer page", "Windows API WritePrinter failed for printer '{}'"
/// (also when the server refuses the document at its end) and "No data
/// written to printer '{}'. ..." (an empty payload). The one write hands
/// over all bytes or none, so a partial count never arises. A job that ends
/// in a refusal is cancelled, so no half-made job is left waiting in the
/// queue.
Result<void> print_via_spooler(const std::string& queue, std::span<const std::uint8_t> bytes,
                               const SpoolerServer& server = {});

/// The router's spooler branch: `print_via_spooler` on one queue.
class SpoolerTransport final : public PrinterTransport {
 public:
  explicit SpoolerTransport(std::string queue, SpoolerServer server = {})
      : queue_(std::move(queue)), server_(std::move(server)) {}

  Result<void> write(std::span<const std::uint8_t> bytes) override {
    return print_via_spooler(queue_, bytes, server_);
  }

 private:
  std::string queue_;
  SpoolerServer server_;
};

}  // namespace qm
