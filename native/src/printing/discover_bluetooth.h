// Discovery of Bluetooth LE printers: one 5-second scan on the first
// adapter, then every device the adapter saw whose advertised name looks
// like a printer's.
//
// It neither reads nor changes the connection pool; each device is only
// asked for its own connection state. Every step logs its line to standard
// error.
//
// Thread-safety: no shared state of its own; the adapter object is this
// call's alone. Blocks the calling thread for the scan (through the
// environment's sleeper); call it from a task.
#pragma once

#include <string_view>
#include <vector>

#include "core/result.h"
#include "printing/ble_pool.h"
#include "printing/printer_device.h"

namespace qm {

/// True when the name, lower-cased, contains "printer", "pos", "thermal",
/// "receipt", "mpt" or "bt": a plain substring test ("Subtitle Box"
/// passes too).
bool looks_like_printer_name(std::string_view name);

/// The printers in the adapter's device order, never empty. Fails with
/// "Failed to get BLE adapters: {}", "No Bluetooth adapters found",
/// "Failed to start scan: {}", "Failed to stop scan: {}", "Failed to get
/// peripherals: {}" or "No Bluetooth printers found". Uses the
/// environment's central and sleeper only.
Result<std::vector<PrinterDevice>> discover_bluetooth_printers(
    const BluetoothEnv& env = system_bluetooth());

}  // namespace qm
