/*
 * Reads a printer record from JSON through one table of keys and members, and writes it back key
 * by key in the same order.
 */
#include "printing/printer_device.h"

#include <vector>

namespace qm {

ReadError read_value(const Json& v, PrinterDevice& out) {
  // Declared order: the array form's positions, and the order in which
  // missing keys are named.
  static const std::vector<Field<PrinterDevice>> fields = {
      field("id", &PrinterDevice::id),
      field("name", &PrinterDevice::name),
      field("address", &PrinterDevice::address),
      field("type", &PrinterDevice::type),
      field("isConnected", &PrinterDevice::is_connected),
      field("status", &PrinterDevice::status),
      field("isDefault", &PrinterDevice::is_default),
  };
  return read_record(v, "PrinterDevice", fields, out);
}

void to_json(OJson& j, const PrinterDevice& p) {
  // Starting from a fresh object drops whatever j held before.
  j = OJson::object();
  j["id"] = p.id;
  j["name"] = p.name;
  j["address"] = p.address;
  j["type"] = p.type;
  j["isConnected"] = p.is_connected;
  j["status"] = p.status;
  // An absent flag is written as null, not left out, so it stays distinct from false.
  j["isDefault"] = p.is_default ? OJson(*p.is_default) : OJson(nullptr);
}

}  // namespace qm
