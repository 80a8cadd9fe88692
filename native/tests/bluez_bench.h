// BluezBench: what a test of the BlueZ central needs in one place: a private
// bus, a fake BlueZ on it serving the given devices, the real BlueZ central
// pointed at that bus, and a clock that only records pauses.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "fake_bluez.h"
#include "platform/ble_central_bluez.h"
#include "private_dbus.h"

struct BluezBench {
  explicit BluezBench(std::vector<FakeDevice> devices, int adapters = 1)
      : fake(bus.address(), std::move(devices), adapters),
        central(qm::ble::BluezOptions{bus.address(), std::chrono::milliseconds(1000),
                                      std::chrono::milliseconds(100), &sleeper}) {}

  bool ready() const { return bus.ready() && fake.ready(); }
  std::string error() const { return bus.ready() ? fake.error() : bus.error(); }

  PrivateDbus bus;
  RecordingSleeper sleeper;
  FakeBluez fake;
  qm::ble::BluezCentral central;
};

/// A device that advertises from the given scan listing on.
inline FakeDevice advertising_printer(const std::string& address, int from_listing = 1) {
  FakeDevice d;
  d.address = address;
  d.name = "POS-58 Printer";
  d.advertises_from_listing = from_listing;
  d.services = printer_services();
  return d;
}
