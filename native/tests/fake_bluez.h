// FakeBluez: a stand-in for the BlueZ daemon on a private bus (PrivateDbus),
// serving the D-Bus objects the Bluetooth LE central uses: one or more
// adapters, devices with a GATT service tree, and the object manager. It is
// written with GDBus, a different D-Bus implementation from the code under
// test, and runs its own main loop on a thread of its own.
//
// Scans follow BlueZ's per-client bookkeeping: each bus client has its own
// discovery session, and a device's advertisements reach a scanning client
// from its n-th object listing (GetManagedObjects) after that client's
// StartDiscovery on; the device then carries an RSSI in that client's
// listings and stays in the object tree afterwards.
//
// Thread-safety: the accessors may be called from any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/sleeper.h"

struct FakeCharacteristic {
  std::string uuid;
  std::vector<std::string> flags;  // BlueZ's words: "read", "write", "write-without-response", …
};

struct FakeService {
  std::string uuid;
  std::vector<FakeCharacteristic> characteristics;
};

struct FakeDevice {
  std::string address;  // as BlueZ writes it: "AA:BB:CC:DD:EE:FF"
  std::optional<std::string> name;
  /// The listing after StartDiscovery from which a scanning client sees the
  /// device (1: the first); 0: it never advertises.
  int advertises_from_listing = 1;
  bool connected = false;
  /// Connect fails with org.bluez.Error.Failed and this message.
  std::optional<std::string> connect_error;
  /// False: Connect answers success but the link is not up afterwards.
  bool link_holds = true;
  bool resolves_services = true;
  std::vector<FakeService> services;
  /// 1-based numbers, counted over the device's life, of the WriteValue
  /// calls that fail.
  std::set<int> failing_writes;
  /// Disconnect fails with org.bluez.Error.Failed and this message.
  std::optional<std::string> disconnect_error;
};

/// A printer's usual GATT tree: the generic access service (its assigned
/// characteristics writable too) and a vendor service whose one
/// characteristic takes print data with the given flags.
std::vector<FakeService> printer_services(std::vector<std::string> data_flags = {
                                              "write", "write-without-response"});

class FakeBluez {
 public:
  /// Serves `devices` under the first of `adapters` adapters (hci0, hci1,
  /// …) on the bus at `bus_address`, and owns the name org.bluez there.
  FakeBluez(std::string bus_address, std::vector<FakeDevice> devices, int adapters = 1);
  ~FakeBluez();
  FakeBluez(const FakeBluez&) = delete;
  FakeBluez& operator=(const FakeBluez&) = delete;

  bool ready() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  struct Write {
    std::vector<std::uint8_t> bytes;
    std::string type;  // the "type" option: "request" or "command"
    std::string characteristic_uuid;
  };
  /// Successful writes since the device's last Connect, in order.
  std::vector<Write> writes(const std::string& address) const;
  /// Their bytes, joined.
  std::vector<std::uint8_t> received(const std::string& address) const;

  int connect_calls(const std::string& address) const;
  int disconnect_calls(const std::string& address) const;
  int start_discovery_calls() const;
  bool connected(const std::string& address) const;

  /// The device's link drops (false) or comes up (true) on its own, as
  /// when a printer is switched off.
  void set_connected(const std::string& address, bool connected);
  /// The device's object disappears from the bus.
  void remove_device(const std::string& address);

  struct State;

 private:
  std::unique_ptr<State> state_;
  std::thread thread_;
  std::string error_;
};

/// A clock that records every pause and returns at once.
class RecordingSleeper final : public qm::Sleeper {
 public:
  void sleep_for(std::chrono::milliseconds pause) override {
    std::lock_guard lock(mutex_);
    pauses_.push_back(pause.count());
  }
  std::vector<long> pauses() const {
    std::lock_guard lock(mutex_);
    return pauses_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    pauses_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<long> pauses_;
};
