// BleBench: everything a Bluetooth LE test needs in one place: a private
// bus, a fake BlueZ on it serving the given devices, the real BlueZ central
// pointed at that bus, a clock that only records pauses, and a pool of the
// test's own (never the process-wide one).
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "fake_bluez.h"
#include "platform/ble_central_bluez.h"
#include "printing/ble_pool.h"
#include "printing/printer_device.h"
#include "private_dbus.h"

struct BleBench {
  explicit BleBench(std::vector<FakeDevice> devices, int adapters = 1)
      : fake(bus.address(), std::move(devices), adapters),
        central(qm::ble::BluezOptions{bus.address(), std::chrono::milliseconds(1000),
                                      std::chrono::milliseconds(100), &sleeper}) {}

  bool ready() const { return bus.ready() && fake.ready(); }
  std::string error() const { return bus.ready() ? fake.error() : bus.error(); }

  PrivateDbus bus;
  RecordingSleeper sleeper;
  FakeBluez fake;
  qm::ble::BluezCentral central;
  qm::BlePool pool;
  qm::BluetoothEnv env{&central, &sleeper, &pool};
};

/// A Bluetooth printer record as the page saves it.
inline qm::PrinterDevice bluetooth_record(const std::string& address,
                                          std::string name = "Counter Printer") {
  return qm::PrinterDevice{"bluetooth-" + address,
                           std::move(name),
                           address,
                           "bluetooth",
                           false,
                           "Available",
                           std::nullopt};
}

/// A device that advertises from the given scan listing on.
inline FakeDevice advertising_printer(const std::string& address, int from_listing = 1) {
  FakeDevice d;
  d.address = address;
  d.name = "POS-58 Printer";
  d.advertises_from_listing = from_listing;
  d.services = printer_services();
  return d;
}
