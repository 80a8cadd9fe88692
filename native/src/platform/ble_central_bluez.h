// The Bluetooth LE central over BlueZ on D-Bus (sdbus-c++).
//
//   adapters      GetManagedObjects on "/", objects with org.bluez.Adapter1;
//                 every call opens its own bus connection, which the
//                 adapters and peripherals it hands out share (and keep open
//                 while any of them lives).
//   scan          SetDiscoveryFilter({"Transport": "le"[, "UUIDs": …]}) and
//                 StartDiscovery; counted per adapter object, StopDiscovery
//                 when the last scan of the object stops. BlueZ keeps one
//                 discovery session per bus client, so separate callers never
//                 stop each other's scans.
//   peripherals   Device1 objects of the adapter that BlueZ reports as seen
//                 by the running discovery (an RSSI is present) or as
//                 connected, once this adapter object has started a scan;
//                 a device once listed stays listed while BlueZ keeps it.
//                 A connected device is included because it no longer
//                 advertises: a printer left connected by an earlier run
//                 would otherwise never be found again.
//   connect       Device1.Connect, then a bounded wait for ServicesResolved.
//   services      a bounded wait for ServicesResolved, then the
//                 GattService1 / GattCharacteristic1 objects under the device
//                 with their Flags mapped to GATT property bits.
//   write         GattCharacteristic1.WriteValue(bytes, {"type": "request"})
//                 with response, {"type": "command"} without.
//   disconnect    Device1.Disconnect.
//
// Error texts are the D-Bus error name and message ("org.bluez.Error.Failed:
// Not connected").
//
// Thread-safety: as ble_central.h; calls on one bus connection are
// serialised, since an sd-bus connection serves one caller at a time.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/ble_central.h"
#include "platform/sleeper.h"

namespace qm::ble {

struct BluezOptions {
  /// The bus to find BlueZ on. Empty: the system bus (which honours
  /// DBUS_SYSTEM_BUS_ADDRESS). An explicit address is for tests' private
  /// buses: sdbus-c++ 1.2 does not free a connection to an explicit address
  /// that cannot be reached.
  std::string bus_address;
  /// How long `connect` and `discover_services` wait for the device's
  /// services to be resolved, polling every `resolve_step`.
  std::chrono::milliseconds resolve_limit{std::chrono::seconds(10)};
  std::chrono::milliseconds resolve_step{100};
  /// Paces the resolve polling; the real clock when null. It must outlive
  /// every adapter and peripheral handed out.
  Sleeper* sleeper = nullptr;
};

class BluezCentral final : public Central {
 public:
  explicit BluezCentral(BluezOptions options = {});
  Result<std::vector<std::unique_ptr<Adapter>>> adapters() override;

 private:
  BluezOptions options_;
};

}  // namespace qm::ble
