// The Bluetooth LE central: the radio operations the printing code needs,
// behind a small interface (BlueZ over D-Bus in ble_central_bluez.h).
//
// Object model, from the outside in:
//   Central     -> `adapters()` makes fresh Adapter objects on every call;
//   Adapter     -> scans, and lists the peripherals it has itself seen;
//   Peripheral  -> one remote device: address, name, connection, GATT
//                  characteristics and writes.
// Peripherals are shared handles (std::shared_ptr): a copy keeps the device
// object usable on its own, independently of the adapter that listed it and
// of any other copy. Dropping the last copy makes no disconnect request.
//
// Failures are error texts as the layer words them; nothing here throws.
//
// Thread-safety: a Central may be used from several threads at once. An
// Adapter belongs to the thread that asked for it. A Peripheral may be used
// from several threads at once (calls on one peripheral are serialised).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/result.h"

namespace qm::ble {

/// Six bytes, most significant first (the written order).
using Address = std::array<std::uint8_t, 6>;

/// GATT characteristic property bits.
inline constexpr std::uint8_t kPropRead = 0x02;
inline constexpr std::uint8_t kPropWriteWithoutResponse = 0x04;
inline constexpr std::uint8_t kPropWrite = 0x08;
inline constexpr std::uint8_t kPropNotify = 0x10;
inline constexpr std::uint8_t kPropIndicate = 0x20;

struct Characteristic {
  std::string uuid;          // 128-bit, lower-case, hyphenated
  std::string service_uuid;  // the service it belongs to, same form
  std::uint8_t properties = 0;
  std::string ref;  // the layer's own reference to the characteristic; opaque to callers

  bool operator==(const Characteristic&) const = default;
};

enum class WriteMode { with_response, without_response };

class Peripheral {
 public:
  virtual ~Peripheral() = default;

  /// The device address, as read when the peripheral was listed.
  virtual Address address() const = 0;
  /// The local name the device advertises, as read when it was listed;
  /// none when it advertises none.
  virtual std::optional<std::string> local_name() const = 0;

  virtual Result<bool> is_connected() = 0;
  /// Opens the link. Returns when the link is up and the device's services
  /// are resolved, or after a bounded wait for them; a device that never
  /// resolves them still counts as connected.
  virtual Result<void> connect() = 0;
  virtual Result<void> disconnect() = 0;
  /// Makes the services of a connected device and their characteristics
  /// known (see `characteristics`). Fails when the device is not connected
  /// or its services are not resolved within a bounded wait.
  virtual Result<void> discover_services() = 0;
  /// The characteristics known since the last successful discovery, sorted
  /// by UUID and then by service UUID; empty before any discovery.
  virtual std::vector<Characteristic> characteristics() const = 0;
  /// One GATT write of `bytes` (with response: returns after the device
  /// acknowledged it; without response: after it was queued).
  virtual Result<void> write(const Characteristic& characteristic,
                             std::span<const std::uint8_t> bytes, WriteMode mode) = 0;
};

using PeripheralHandle = std::shared_ptr<Peripheral>;

class Adapter {
 public:
  virtual ~Adapter() = default;

  /// A readable description for log lines (interface name and address).
  virtual std::string description() const = 0;
  /// The peripherals this adapter object has seen since its first scan
  /// began, in a stable order; an adapter object that has not scanned has
  /// seen none. Devices stay listed after the scan stops.
  virtual Result<std::vector<PeripheralHandle>> peripherals() = 0;
  /// Starts a Bluetooth LE scan reporting devices that advertise any of
  /// `service_uuids` (every device when empty). Scans are counted: each
  /// successful start needs its own stop.
  virtual Result<void> start_scan(const std::vector<std::string>& service_uuids) = 0;
  /// Ends one scan started on this object; with no scan running it does
  /// nothing and succeeds.
  virtual Result<void> stop_scan() = 0;
};

class Central {
 public:
  virtual ~Central() = default;
  /// The host's Bluetooth adapters, made afresh for this call, in a stable
  /// order (by system name).
  virtual Result<std::vector<std::unique_ptr<Adapter>>> adapters() = 0;
};

}  // namespace qm::ble
