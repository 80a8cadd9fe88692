#include "printing/discover_bluetooth.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "core/ascii.h"
#include "printing/printer_ids.h"

namespace qm {
namespace {

constexpr auto kScanTime = std::chrono::seconds(5);
constexpr std::array<std::string_view, 6> kPrinterWords = {"printer", "pos",     "thermal",
                                                           "receipt", "mpt",     "bt"};

}  // namespace

bool looks_like_printer_name(std::string_view name) {
  // Lower-casing ASCII letters only gives the same verdict as the full
  // Unicode mapping for these words: the one character outside ASCII whose
  // lower case is ASCII alone is KELVIN SIGN (to "k", in no word); capital I
  // with dot lowers to "i" and a combining dot, which breaks any word it
  // stands in; the UTF-8 bytes of every other character lie outside ASCII.
  const std::string lower = ascii_lower(name);
  for (const std::string_view word : kPrinterWords) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

Result<std::vector<PrinterDevice>> discover_bluetooth_printers(const BluetoothEnv& env) {
  fmt::print(stderr, "🔍 Discovering Bluetooth printers...\n");
  auto adapters = env.central->adapters();
  if (!adapters) return Error{fmt::format("Failed to get BLE adapters: {}", adapters.error())};
  if (adapters.value().empty()) return Error{"No Bluetooth adapters found"};
  // The first adapter is this call's own; the others are released here.
  const std::unique_ptr<ble::Adapter> adapter = std::move(adapters.value().front());
  adapters.value().clear();
  fmt::print(stderr, "📡 Using Bluetooth adapter: {}\n", adapter->description());

  if (auto started = adapter->start_scan({}); !started) {
    return Error{fmt::format("Failed to start scan: {}", started.error())};
  }
  env.sleeper->sleep_for(kScanTime);
  // BlueZ drops what it learnt from advertisements (the signal strength)
  // when discovery stops, so the adapter remembers a device only once it
  // has listed it while the scan ran: take the devices in once before
  // stopping. The list that counts is the one asked for after the stop.
  (void)adapter->peripherals();
  if (auto stopped = adapter->stop_scan(); !stopped) {
    return Error{fmt::format("Failed to stop scan: {}", stopped.error())};
  }
  auto peripherals = adapter->peripherals();
  if (!peripherals) return Error{fmt::format("Failed to get peripherals: {}", peripherals.error())};

  std::vector<PrinterDevice> printers;
  for (const auto& peripheral : peripherals.value()) {
    // A device that advertises no name is "Unknown Device", which no
    // printer word matches.
    const std::string name = peripheral->local_name().value_or("Unknown Device");
    if (!looks_like_printer_name(name)) continue;
    const auto connected = peripheral->is_connected();
    PrinterDevice printer =
        bluetooth_printer(peripheral->address(), name, connected.ok() && connected.value());
    fmt::print(stderr, "✓ Found Bluetooth printer: {} ({})\n", name, printer.address);
    printers.push_back(std::move(printer));
  }
  if (printers.empty()) return Error{"No Bluetooth printers found"};
  fmt::print(stderr, "📋 Found {} Bluetooth printer(s)\n", printers.size());
  return printers;
}

}  // namespace qm
