// Printer ids and the records that discovery makes for each transport.
//
// Id forms: "bluetooth-" and the device address; "serial-" and the port
// name; "win-" and the system queue's name with every blank written as "_";
// "net-", the IPv4 address with its dots written as "-", "-" and the port.
// The "serial-" and "win-" prefixes take part in routing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "printing/printer_device.h"

namespace qm {

using BluetoothAddress = std::array<std::uint8_t, 6>;

/// Six bytes, most significant first, as upper-case hex pairs joined by
/// ":" (00:1B:10:AF:3C:9E).
std::string bluetooth_address_text(const BluetoothAddress& address);

/// The transport class of a system queue from its port text: "bluetooth"
/// when it contains "bluetooth" or "bth:" in any letter case, "usb" when it
/// contains "USB", "network" for a shared printer's path (two backslashes
/// in a row) or "IP_", otherwise "system". "USB" and "IP_" count in upper
/// case only.
std::string printer_port_type(std::string_view port);

/// A Bluetooth LE printer seen by a scan: status "Connected" when it is.
PrinterDevice bluetooth_printer(const BluetoothAddress& address, std::string local_name,
                                bool connected);
/// A USB or PCI serial port: "USB Serial Printer - " and the port name.
PrinterDevice serial_printer(const std::string& port);
/// A system print queue, typed by its port; no port gives "Unknown Port".
/// Listed as connected.
PrinterDevice spooler_printer(const std::string& name, const std::optional<std::string>& port);
/// A printer that answered the network scan at `ipv4` on `port`.
PrinterDevice network_printer(const std::string& ipv4, std::uint16_t port);

}  // namespace qm
