#include "printing/text_print.h"

#include <fmt/format.h>

#include <cstdio>
#include <utility>

#include "platform/transport_serial.h"
#include "platform/transport_tcp.h"
#include "printing/router.h"

namespace qm {
namespace {

using escpos::append;
using escpos::Bytes;

// print_text logs to standard output, flushed at once so that the line is
// not held back in a buffer when the output is not a terminal.
template <class... T>
void log_line(fmt::format_string<T...> format, T&&... args) {
  fmt::print(stdout, format, std::forward<T>(args)...);
  std::fflush(stdout);
}

// Connect and write are each bounded (the TCP transport's limits), so a
// printer that accepts and then stops reading fails the call instead of
// holding the task for ever. The connection closes when it goes out of
// scope, before the answer is returned.
Result<bool> print_text_network(const std::string& name, const std::string& address,
                                const Bytes& bytes) {
  const TcpLimits limits;
  auto connection = tcp_connect(address, limits.connect);
  if (!connection) {
    log_line("✗ Failed to connect to network printer at {}: {}\n", address, connection.error());
    return Error{
        fmt::format("Failed to connect to network printer at {}: {}", address, connection.error())};
  }
  if (auto written = connection.value().write_all(bytes, limits.write); !written) {
    log_line("✗ Failed to write to network printer '{}': {}\n", name, written.error());
    return Error{fmt::format("Failed to write to network printer: {}", written.error())};
  }
  log_line("✓ Successfully printed to network printer: {}\n", name);
  return true;
}

Result<bool> print_text_usb(const std::string& name, const std::string& port_name,
                            const Bytes& bytes) {
  auto opened = open_usb_serial_port(port_name);
  if (!opened) {
    log_line("✗ Failed to open USB printer port '{}': {}\n", port_name, opened.error());
    return Error{
        fmt::format("Failed to connect to USB printer at {}: {}", port_name, opened.error())};
  }
  // A local: the port is closed on every path before the answer.
  SerialPort port = std::move(opened).value();
  if (auto written = port.write_all(bytes); !written) {
    log_line("✗ Failed to write to USB printer '{}': {}\n", name, written.error());
    return Error{fmt::format("Failed to write to USB printer: {}", written.error())};
  }
  log_line("✓ Successfully printed to USB printer: {}\n", name);
  return true;
}

}  // namespace

Bytes layout_receipt_text(std::string_view text, const std::optional<std::string>& paper_size) {
  Bytes out;
  out.reserve(text.size() + 16);
  append(out, escpos::kInit);
  append(out, escpos::kAlignLeft);
  escpos::append_line(out, text);
  append(out, escpos::paper_metrics(paper_size).cut);
  return out;
}

Bytes layout_plain_text(std::string_view text) {
  Bytes out;
  out.reserve(text.size() + 8);
  append(out, escpos::kInit);
  escpos::append_text(out, text);
  append(out, escpos::kFeedAndCut);
  return out;
}

Result<bool> print_receipt_text(const PrinterDevice& printer, std::string_view text,
                                const std::optional<std::string>& paper_size) {
  const Bytes bytes = layout_receipt_text(text, paper_size);
  return send_to_printer(printer, bytes);
}

Result<bool> print_text(const std::string& printer_name, const std::string& printer_address,
                        const std::string& printer_type, std::string_view text) {
  if (printer_type == "network") {
    return print_text_network(printer_name, printer_address, layout_plain_text(text));
  }
  if (printer_type == "usb") {
    return print_text_usb(printer_name, printer_address, layout_plain_text(text));
  }
  return Error{fmt::format("Unsupported printer type: {}", printer_type)};
}

}  // namespace qm
