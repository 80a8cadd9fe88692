// PrinterDevice: the one record by which the page and the host name a
// printer. Read from every `printer` argument; written, with its seven keys
// in declared order, in every answer that lists printers.
#pragma once

#include <optional>
#include <string>

#include "core/json.h"
#include "core/json_read.h"

namespace qm {

struct PrinterDevice {
  std::string id;
  std::string name;
  std::string address;
  std::string type;  // "bluetooth", "usb", "network" or "system"
  bool is_connected = false;
  std::string status;
  std::optional<bool> is_default;
};

/// Object form (unknown keys skipped) or the seven-element array form.
ReadError read_value(const Json& v, PrinterDevice& out);
/// Keys id, name, address, type, isConnected, status, isDefault (null when
/// no flag is given).
void to_json(OJson& j, const PrinterDevice& p);

}  // namespace qm
