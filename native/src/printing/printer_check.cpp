/*
 * Answers two questions about a printer: can it be reached, and does it print. connect_printer
 * picks its check by the printer's type and id and keeps neither the network connection nor the
 * serial port it opens. test_printer sends a fixed page through send_to_printer. Each has a short
 * form that passes the system's own checks or transports, built once, to a longer form that takes
 * them as an argument. Progress is logged to stderr.
 */
#include "printing/printer_check.h"

#include <fmt/format.h>

#include <cstdio>

#include "platform/transport_tcp.h"
#include "printing/ble_pool.h"

namespace qm {
namespace {

using escpos::append;
using escpos::append_line;

}  // namespace

// Only the Bluetooth check is set here; `network_limit` and `serial_open_at` keep the values that
// ConnectionChecks gives them.
ConnectionChecks system_connection_checks() {
  ConnectionChecks checks;
  checks.bluetooth = [](const PrinterDevice& printer) {
    return connect_bluetooth_printer(printer);
  };
  return checks;
}

Result<bool> connect_printer(const PrinterDevice& printer) {
  static const ConnectionChecks checks = system_connection_checks();
  return connect_printer(printer, checks);
}

Result<bool> connect_printer(const PrinterDevice& printer, const ConnectionChecks& checks) {
  fmt::print(stderr, "🔌 Connecting to printer: {} (type: {})\n", printer.name, printer.type);
  if (printer.type == "network") {
    // The connection is dropped at once: closed on leaving this block.
    auto connected = tcp_connect(printer.address, checks.network_limit);
    if (!connected) {
      return Error{fmt::format("Failed to connect to network printer: {}", connected.error())};
    }
    return true;
  }
  if (printer.type == "bluetooth") return checks.bluetooth(printer);
  // A "usb" printer whose id does not begin with "serial-" falls through: with a "win-" id it
  // counts as a queue and succeeds, otherwise it ends as unsupported.
  if (printer.type == "usb" && printer.id.starts_with("serial-")) {
    auto opened = open_usb_serial_port(printer.address, checks.serial_open_at);
    if (!opened) return Error{fmt::format("Failed to connect to printer: {}", opened.error())};
    return true;
  }
  // A system queue takes jobs whether or not its printer is on; there is
  // nothing to try before printing.
  if (printer.id.starts_with("win-") || printer.type == "system") return true;
  return Error{"Unsupported printer type"};
}

escpos::Bytes test_page() {
  escpos::Bytes out;
  append(out, escpos::kInit);
  append(out, escpos::kAlignCenter);
  append(out, escpos::kBoldOn);
  append_line(out, "TEST PRINT");
  append(out, escpos::kBoldOff);
  append(out, escpos::kAlignLeft);
  append_line(out, "Printer connected successfully!");
  append_line(out, "If you can read this, your");
  append_line(out, "printer is working correctly.");
  // An empty line between the text and the cut.
  out.push_back(escpos::LF);
  append(out, escpos::kFeedAndCut);
  return out;
}

Result<bool> test_printer(const PrinterDevice& printer) {
  static const Transports transports = system_transports();
  return test_printer(printer, transports);
}

Result<bool> test_printer(const PrinterDevice& printer, const Transports& transports) {
  fmt::print(stderr, "🧪 TEST PRINT - Printer: {} ({})\n", printer.name, printer.type);
  fmt::print(stderr, "   ID: {}, Address: {}\n", printer.id, printer.address);
  const escpos::Bytes page = test_page();
  fmt::print(stderr, "   Sending {} bytes of test data...\n", page.size());
  auto sent = send_to_printer(printer, page, transports);
  if (!sent) {
    fmt::print(stderr, "❌ Test print failed: {}\n", sent.error());
    return Error{sent.error()};
  }
  fmt::print(stderr, "✅ Test print completed successfully\n");
  return sent;
}

}  // namespace qm
