// BleBench: everything a Bluetooth LE printing test needs in one place: the
// BlueZ bench (a private bus, a fake BlueZ on it, the real BlueZ central and
// a clock that only records pauses) and a pool of the test's own (never the
// process-wide one).
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "bluez_bench.h"
#include "printing/ble_pool.h"
#include "printing/printer_device.h"

struct BleBench : BluezBench {
  using BluezBench::BluezBench;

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
