#include "printing/printer_ids.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/ascii.h"

namespace qm {
namespace {

PrinterDevice record(std::string id, std::string name, std::string address, std::string type,
                     bool connected, std::string status) {
  return PrinterDevice{std::move(id),
                       std::move(name),
                       std::move(address),
                       std::move(type),
                       connected,
                       std::move(status),
                       false};
}

}  // namespace

std::string bluetooth_address_text(const BluetoothAddress& a) {
  return fmt::format("{:02X}:{:02X}:{:02X}:{:02X}:{:02X}:{:02X}", a[0], a[1], a[2], a[3], a[4],
                     a[5]);
}

std::string printer_port_type(std::string_view port) {
  // Lower case for the "bluetooth" and "bth:" tests. Mapping ASCII letters
  // only gives the same verdict as the full Unicode mapping: the only
  // non-ASCII letters that lower to ASCII are KELVIN SIGN (to "k") and
  // capital I with dot (to "i" and a combining dot), and neither "k" nor "i"
  // occurs in the words looked for; UTF-8 sequences of other letters never
  // contain ASCII bytes.
  const std::string lower = ascii_lower(port);
  if (lower.find("bluetooth") != std::string::npos) return "bluetooth";
  if (lower.find("bth:") != std::string::npos) return "bluetooth";
  if (port.find("USB") != std::string_view::npos) return "usb";
  if (port.find("\\\\") != std::string_view::npos) return "network";
  if (port.find("IP_") != std::string_view::npos) return "network";
  return "system";
}

PrinterDevice bluetooth_printer(const BluetoothAddress& address, std::string local_name,
                                bool connected) {
  std::string text = bluetooth_address_text(address);
  return record("bluetooth-" + text, std::move(local_name), text, "bluetooth", connected,
                connected ? "Connected" : "Available");
}

PrinterDevice serial_printer(const std::string& port) {
  return record("serial-" + port, "USB Serial Printer - " + port, port, "usb", false, "Available");
}

PrinterDevice spooler_printer(const std::string& name, const std::optional<std::string>& port) {
  std::string id = "win-" + name;
  std::replace(id.begin(), id.end(), ' ', '_');
  const std::string address = port.value_or("Unknown Port");
  return record(std::move(id), name, address, printer_port_type(address), true, "Available");
}

PrinterDevice network_printer(const std::string& ipv4, std::uint16_t port) {
  std::string dashed = ipv4;
  std::replace(dashed.begin(), dashed.end(), '.', '-');
  const std::string address = fmt::format("{}:{}", ipv4, port);
  return record(fmt::format("net-{}-{}", dashed, port),
                fmt::format("Network Printer ({})", address), address, "network", false,
                "Available");
}

}  // namespace qm
