/*
 * Connects Bluetooth LE printers and keeps their handles in a pool that the reconnect, status and
 * disconnect commands share. The connection routine takes the first adapter, looks for the device
 * among known peripherals and then by scanning, connects, discovers services and inserts the
 * handle as its last step. The other commands start from the pool entry: reconnect trusts its
 * presence, status asks the device and drops a dead entry, and disconnect takes the entry out
 * first. Handles leaving the pool are released outside its lock.
 */
#include "printing/ble_pool.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <utility>

#include "platform/ble_central_bluez.h"
#include "printing/printer_ids.h"

namespace qm {
namespace {

using std::chrono::milliseconds;

// One whole line per call, so lines of concurrent tasks do not interleave.
template <class... A>
void log(fmt::format_string<A...> format, A&&... args) {
  // The line is formatted in full first, so the newline and the text reach stderr in a single
  // print.
  fmt::print(stderr, "{}\n", fmt::format(format, std::forward<A>(args)...));
}

// Fixed pauses of the connection routine. A device that is never found costs 500 ms plus ten
// attempts of 1000 ms, so the caller is blocked for at least 10.5 seconds.
constexpr milliseconds kBeforeScan{500};
constexpr milliseconds kScanAttempt{1000};
constexpr int kScanAttempts = 10;
constexpr milliseconds kAfterConnect{1000};
constexpr milliseconds kAfterDiscovery{500};
constexpr milliseconds kBeforeReconnect{500};

// Finds the device: the adapter's known peripherals first, then a scan.
Result<ble::PeripheralHandle> find_device(ble::Adapter& adapter, const std::string& target,
                                          Sleeper& sleeper) {
  log("🔍 Checking cached peripherals...");
  // A failed listing is not an error here; it falls through to the scan just as an empty list
  // does.
  if (auto known = adapter.peripherals(); known) {
    log("   Found {} cached peripheral(s)", known.value().size());
    auto device = find_peripheral_by_address(known.value(), target, MatchLog::each_candidate);
    if (device) return device;
  }

  // Any scan still running is stopped before the new one starts. The result of stopping is
  // ignored, here and after the loop, so it cannot fail the search.
  log("⚠️ Printer not in cache, starting extended scan for {}...", target);
  (void)adapter.stop_scan();
  sleeper.sleep_for(kBeforeScan);
  if (auto started = adapter.start_scan({}); !started) {
    return Error{fmt::format("Failed to start scan: {}", started.error())};
  }
  ble::PeripheralHandle device;
  // The loop ends at the first match or after ten attempts. A listing that fails uses up its
  // attempt without a log line, and the next attempt goes on as usual.
  for (int attempt = 1; attempt <= kScanAttempts && !device; ++attempt) {
    sleeper.sleep_for(kScanAttempt);
    auto seen = adapter.peripherals();
    if (!seen) continue;
    log("   Scan attempt {}/{} - Found {} device(s)", attempt, kScanAttempts, seen.value().size());
    device = find_peripheral_by_address(seen.value(), target, MatchLog::silent);
    if (device) log("   ✓ Found target printer!");
  }
  (void)adapter.stop_scan();
  if (!device) {
    return Error{fmt::format(
        "Printer {} not found after scanning. Please ensure:\n1. Printer is powered on\n2. "
        "Printer is within range\n3. Printer is not connected to another device\n4. Try "
        "turning printer off and on again",
        target)};
  }
  return device;
}

}  // namespace

// Each caller draws a ticket and sleeps until it is served. With tickets 0, 1 and 2 drawn, ticket
// 0 enters at once, and each unlock admits the next number. The inner mutex is held only while the
// counters are touched, not for as long as the caller owns the lock.
void FifoMutex::lock() {
  std::unique_lock lock(mutex_);
  const std::uint64_t ticket = next_ticket_++;
  turn_.wait(lock, [&] { return serving_ == ticket; });
}

void FifoMutex::unlock() {
  {
    std::lock_guard lock(mutex_);
    ++serving_;
  }
  // All waiters must be woken: notify_one could pick a thread whose ticket is not up, which would
  // sleep again while the right one is never told.
  turn_.notify_all();
}

std::optional<ble::PeripheralHandle> BlePool::look_up(const std::string& id) {
  // The return type is spelled out because the two returns differ in type. Returning by value also
  // means no reference into the map outlives the lock.
  return locked([&](Map& map) -> std::optional<ble::PeripheralHandle> {
    auto it = map.find(id);
    if (it == map.end()) return std::nullopt;
    return it->second;
  });
}

bool BlePool::contains(const std::string& id) {
  return locked([&](Map& map) { return map.contains(id); });
}

void BlePool::insert(const std::string& id, ble::PeripheralHandle handle) {
  ble::PeripheralHandle released;  // dropped after the lock is given back
  locked([&](Map& map) {
    auto& slot = map[id];
    // For a new id the slot starts out null, so there is nothing to release. Otherwise the old
    // handle moves out and is dropped when insert returns, so its destructor does not run under
    // the pool's lock.
    released = std::exchange(slot, std::move(handle));
  });
}

std::optional<ble::PeripheralHandle> BlePool::take_out(const std::string& id) {
  return locked([&](Map& map) -> std::optional<ble::PeripheralHandle> {
    auto it = map.find(id);
    if (it == map.end()) return std::nullopt;
    auto handle = std::move(it->second);
    map.erase(it);
    return handle;
  });
}

BlePool& ble_connection_pool() {
  static BlePool pool;
  return pool;
}

const BluetoothEnv& system_bluetooth() {
  static ble::BluezCentral central;
  static RealSleeper sleeper;
  // The environment stores plain pointers, which stay valid because all three targets are
  // function-local statics. Initialisation happens once, even when several threads make the first
  // call.
  static const BluetoothEnv env{&central, &sleeper, &ble_connection_pool()};
  return env;
}

std::string peripheral_address_text(const ble::Peripheral& peripheral) {
  return bluetooth_address_text(peripheral.address());
}

ble::PeripheralHandle find_peripheral_by_address(const std::vector<ble::PeripheralHandle>& list,
                                                 const std::string& wanted, MatchLog mode) {
  for (const auto& candidate : list) {
    const std::string text = peripheral_address_text(*candidate);
    if (mode == MatchLog::each_candidate) log("   Checking: {} vs {}", text, wanted);
    if (text == wanted) return candidate;
  }
  return nullptr;
}

Result<bool> connect_bluetooth_printer(const PrinterDevice& printer, const BluetoothEnv& env) {
  log("🔵 Connecting to Bluetooth printer: {}", printer.name);
  auto adapters = env.central->adapters();
  if (!adapters) return Error{fmt::format("Failed to get BLE adapters: {}", adapters.error())};
  if (adapters.value().empty()) return Error{"No Bluetooth adapters found"};
  // Only the first adapter is used; the others are released before the search begins.
  std::unique_ptr<ble::Adapter> adapter = std::move(adapters.value().front());
  adapters.value().clear();

  const std::string target = printer.address;
  auto found = find_device(*adapter, target, *env.sleeper);
  if (!found) return Error{found.error()};
  ble::PeripheralHandle device = std::move(found.value());

  // An unreadable state is treated like "not connected", so the code then tries to connect.
  if (auto connected = device->is_connected(); connected && connected.value()) {
    log("Device {} is already connected at OS level.", printer.name);
  } else {
    log("Connecting to {}...", printer.name);
    if (auto opened = device->connect(); !opened) {
      return Error{fmt::format("Failed to connect: {}", opened.error())};
    }
    // A successful connect() is not taken as proof of a link: after the pause the state is read
    // again, and an error counts as a lost link.
    env.sleeper->sleep_for(kAfterConnect);
    auto rechecked = device->is_connected();
    if (!rechecked || !rechecked.value()) {
      return Error{"Connection failed - device not connected after connect()"};
    }
  }

  log("✓ Connected to {}", printer.name);
  log("📡 Discovering services...");
  // Failed discovery only warns. The characteristic list below may then be empty, and the device
  // is still pooled.
  if (auto discovered = device->discover_services(); !discovered) {
    log("Warning: Service discovery failed: {}. Proceeding as connected.", discovered.error());
  }
  env.sleeper->sleep_for(kAfterDiscovery);

  const auto characteristics = device->characteristics();
  log("✓ Discovered {} characteristics", characteristics.size());
  bool writable = false;
  for (const auto& c : characteristics) {
    const bool write = (c.properties & ble::kPropWrite) != 0;
    const bool without_response = (c.properties & ble::kPropWriteWithoutResponse) != 0;
    log("  Characteristic: {}", c.uuid);
    log("    Write: {}, WriteWithoutResponse: {}", write, without_response);
    writable = writable || write || without_response;
  }
  if (writable) {
    log("✓ Found writable characteristic, connection ready");
  } else {
    log("Warning: No writable characteristic found immediately. Printer might need time to "
        "initialize services.");
  }

  // Insertion comes after every failure return, which is what leaves the pool untouched when an
  // attempt fails.
  env.pool->insert(printer.id, std::move(device));
  return true;
}

Result<bool> reconnect_bluetooth_printer(const PrinterDevice& printer, const BluetoothEnv& env) {
  log("🔄 Auto-reconnect requested for Bluetooth printer: {}", printer.name);
  // Only the entry's presence is tested, so a device that has dropped its link still answers true
  // until a status check removes the entry.
  if (env.pool->contains(printer.id)) {
    log("   ✓ Printer already connected, skipping reconnection");
    return true;
  }
  log("   Printer not in pool, attempting fresh connection...");
  env.sleeper->sleep_for(kBeforeReconnect);
  auto connected = connect_bluetooth_printer(printer, env);
  if (!connected) {
    log("❌ Auto-reconnection failed: {}", connected.error());
    return Error{connected.error()};
  }
  log("✅ Auto-reconnection successful");
  return true;
}

Result<bool> check_bluetooth_printer_status(const PrinterDevice& printer, const BluetoothEnv& env) {
  log("🔍 Checking real-time status for Bluetooth printer: {}", printer.name);
  ble::PeripheralHandle removed;  // released after the lock is given back
  // The lookup, the device query and the erase share one lock hold, so no other pool user can
  // replace the entry between the query and its removal.
  const bool connected = env.pool->locked([&](BlePool::Map& map) {
    auto it = map.find(printer.id);
    if (it == map.end()) {
      log("   Status: ✗ Not in connection pool");
      return false;
    }
    auto state = it->second->is_connected();
    if (state && state.value()) {
      log("   Status: ✓ Connected and verified");
      return true;
    }
    if (state) {
      log("   Status: ✗ In pool but disconnected - cleaning up");
    } else {
      log("   Status: ✗ Error checking connection: {} - cleaning up", state.error());
    }
    // Moved out before the erase, so that erasing does not release the handle while the lock is
    // held.
    removed = std::move(it->second);
    map.erase(it);
    return false;
  });
  return connected;
}

Result<bool> disconnect_bluetooth_printer(const PrinterDevice& printer, const BluetoothEnv& env) {
  log("🔌 Disconnecting Bluetooth printer: {}", printer.name);
  // Taking the entry out first lets the disconnect request run without the pool's lock, and leaves
  // no entry behind even if that request fails.
  auto handle = env.pool->take_out(printer.id);
  if (!handle) return Error{"Printer not connected"};
  if (auto closed = (*handle)->disconnect(); !closed) {
    return Error{fmt::format("Failed to disconnect: {}", closed.error())};
  }
  log("✓ Disconnected from {}", printer.name);
  return true;
}

}  // namespace qm
