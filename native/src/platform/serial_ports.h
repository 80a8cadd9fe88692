// The machine's serial ports, read from sysfs: every entry of
// <sysfs>/class/tty that has a `device` link (virtual terminals and
// pseudo-terminals have none), with the kind of bus its device hangs on.
//
// The port name is the full device path, "/dev/" and the kernel's DEVNAME
// from the entry's uevent (the entry's own name when it gives none), so it
// can be handed to `open_usb_serial_port` as it stands.
//
// Thread-safety: no shared state.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/result.h"

namespace qm {

/// The nearest bus above the port's device: a USB adapter (usb, usb-serial),
/// a PCI card, a Bluetooth link, or anything else (on-board UARTs, platform
/// devices).
enum class SerialPortKind { usb, pci, bluetooth, unknown };

struct SerialPortInfo {
  std::string name;  // e.g. "/dev/ttyUSB0"
  SerialPortKind kind = SerialPortKind::unknown;
};

/// The ports under `sysfs_root` (the real one is "/sys"; tests pass a tree
/// of their own), in entry-name order. Fails with the system's text when
/// the tty class folder cannot be read.
Result<std::vector<SerialPortInfo>> list_serial_ports(
    const std::filesystem::path& sysfs_root = "/sys");

}  // namespace qm
