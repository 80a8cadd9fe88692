// The Bluetooth LE connection pool: one process-wide map from a printer's
// id to the peripheral handle of its connected device, so that print jobs
// reuse a live GATT connection instead of scanning and connecting again;
// the connection routine that fills it; and the page's three Bluetooth
// commands (reconnect, status, disconnect).
//
// Lock discipline: the pool's lock is held only for map operations, plus
// one device call in the status check (and in the print router's retry
// clean-up, through `locked`); never while scanning, connecting, waiting or
// writing. Connection attempts are not serialised: two attempts for one id
// each scan and connect on their own, and the later insert wins.
//
// Every step logs its line to standard error.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/result.h"
#include "platform/ble_central.h"
#include "platform/sleeper.h"
#include "printing/printer_device.h"

namespace qm {

/// A mutex that hands the lock to waiters in the order they asked for it
/// (a ticket lock), so a burst of status checks cannot starve a print job.
/// Meets Lockable: use it through std::lock_guard / std::unique_lock so it
/// is released on every way out, exceptions included.
class FifoMutex {
 public:
  void lock();
  void unlock();

 private:
  std::mutex mutex_;
  std::condition_variable turn_;
  std::uint64_t next_ticket_ = 0;
  std::uint64_t serving_ = 0;
};

class BlePool {
 public:
  using Map = std::unordered_map<std::string, ble::PeripheralHandle>;

  /// A copy of the stored handle; it keeps the device object usable after
  /// the entry is gone.
  std::optional<ble::PeripheralHandle> look_up(const std::string& id);
  bool contains(const std::string& id);
  /// Maps `id` to `handle`, releasing a handle stored before under it.
  void insert(const std::string& id, ble::PeripheralHandle handle);
  /// Removes the entry and hands its handle back; none without an entry.
  /// Removing makes no disconnect request.
  std::optional<ble::PeripheralHandle> take_out(const std::string& id);

  /// Runs `work(map)` with the lock held across the whole of it, for the
  /// users whose device call must not interleave with other users.
  template <class F>
  decltype(auto) locked(F&& work) {
    std::lock_guard lock(mutex_);
    return work(map_);
  }

 private:
  FifoMutex mutex_;
  Map map_;
};

/// The process-wide pool, made empty on first use; entries live until the
/// process ends (nothing disconnects them at exit).
BlePool& ble_connection_pool();

/// What the Bluetooth code works with: the radio, the clock its fixed
/// pauses run on, and the pool. Tests build their own.
struct BluetoothEnv {
  ble::Central* central;
  Sleeper* sleeper;
  BlePool* pool;
};

/// BlueZ on the system bus (DBUS_SYSTEM_BUS_ADDRESS when set), the real
/// clock and the process-wide pool.
const BluetoothEnv& system_bluetooth();

/// A peripheral's address as printer records carry it: upper-case hex
/// pairs joined by ":".
std::string peripheral_address_text(const ble::Peripheral& peripheral);

enum class MatchLog { silent, each_candidate };

/// The first peripheral of `list`, in order, whose address text equals
/// `wanted` byte for byte, or null. With `each_candidate` every examined
/// candidate, the match included, logs "   Checking: {} vs {}".
ble::PeripheralHandle find_peripheral_by_address(const std::vector<ble::PeripheralHandle>& list,
                                                 const std::string& wanted, MatchLog log);

/// Finds the printer's device by `printer.address` (the devices the
/// adapter already knows, then up to ten one-second scan attempts),
/// connects, discovers its services, logs its characteristics and pools
/// the handle under `printer.id`. True, or one of the texts "Failed to get
/// BLE adapters: {}", "No Bluetooth adapters found", "Failed to start scan:
/// {}", "Printer {} not found after scanning. …", "Failed to connect: {}",
/// "Connection failed - device not connected after connect()". A failure
/// leaves the pool as it was and makes no disconnect request.
///
/// This is also the Bluetooth case of the `connect_printer` command, which
/// answers the page with this result unchanged.
Result<bool> connect_bluetooth_printer(const PrinterDevice& printer,
                                       const BluetoothEnv& env = system_bluetooth());

/// True at once when the printer has an entry (the device is not asked);
/// otherwise waits 500 ms and runs the connection routine, answering its
/// result.
Result<bool> reconnect_bluetooth_printer(const PrinterDevice& printer,
                                         const BluetoothEnv& env = system_bluetooth());

/// Whether the pooled device is connected. An entry whose device is not
/// connected, or whose state cannot be read, is removed (no disconnect
/// request). Never fails.
Result<bool> check_bluetooth_printer_status(const PrinterDevice& printer,
                                            const BluetoothEnv& env = system_bluetooth());

/// Takes the entry out and disconnects its device: true, "Printer not
/// connected" without an entry, or "Failed to disconnect: {}". The entry is
/// gone afterwards either way.
Result<bool> disconnect_bluetooth_printer(const PrinterDevice& printer,
                                          const BluetoothEnv& env = system_bluetooth());

}  // namespace qm
