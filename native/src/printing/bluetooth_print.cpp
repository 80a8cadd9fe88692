/*
 * Sends a byte stream to a Bluetooth LE printer over a pooled connection, starting again from the
 * first byte when an attempt fails. print_via_bluetooth runs the attempts: it takes a handle from
 * the pool, connecting first if there is none, checks the link and passes the handle to
 * write_to_peripheral. That function rediscovers the services, lets print_characteristic pick the
 * target and writes the chunks in order. A failed attempt leaves its text in last_error, and the
 * next one begins by dropping the pooled entry and reconnecting.
 */
#include "printing/bluetooth_print.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

namespace qm {
namespace {

using std::chrono::milliseconds;

template <class... A>
void log(fmt::format_string<A...> format, A&&... args) {
  fmt::print(stderr, "{}\n", fmt::format(format, std::forward<A>(args)...));
}

constexpr std::size_t kChunkSize = 20;
constexpr int kMaxRetries = 2;  // three attempts: 0, 1 and 2
constexpr milliseconds kSettleAfterDiscovery{300};
constexpr milliseconds kAfterAcknowledgedChunk{5};
constexpr milliseconds kBeforeReconnect{2000};
constexpr milliseconds kAfterReconnect{2000};

bool writable(const ble::Characteristic& c) {
  return (c.properties & (ble::kPropWrite | ble::kPropWriteWithoutResponse)) != 0;
}

std::string failure_text(const std::string& last_error) {
  return fmt::format(
      "Failed to print after {} retries. Last error: {}\n\nTroubleshooting:\n1. Turn printer off "
      "and on again\n2. Move printer closer to computer\n3. Check if printer is connected to "
      "another device\n4. Remove printer from Windows Bluetooth settings and pair again",
      kMaxRetries, last_error);
}

// The retry clean-up: the entry comes out and its device is disconnected
// (outcome ignored) before the lock is given back.
void drop_connection(BlePool& pool, const std::string& id) {
  // Declared outside the lambda so that this reference to the device is released after pool.locked
  // has returned. A missing entry is no error: an attempt whose connect failed may have left none.
  ble::PeripheralHandle removed;
  pool.locked([&](BlePool::Map& map) {
    auto it = map.find(id);
    if (it == map.end()) return;
    removed = std::move(it->second);
    map.erase(it);
    (void)removed->disconnect();
  });
}

}  // namespace

std::optional<ble::Characteristic> print_characteristic(
    const std::vector<ble::Characteristic>& characteristics) {
  // Two passes are needed because an assigned characteristic may be listed before a vendor one.
  // With a writable 00002a00 followed by a writable vendor UUID, the first pass skips to the
  // vendor entry; with 00002a00 alone, the second pass returns it. The prefix test is case
  // sensitive and expects lower-case UUID text.
  for (const auto& c : characteristics) {
    if (writable(c) && !c.uuid.starts_with("00002a")) return c;
  }
  for (const auto& c : characteristics) {
    if (writable(c)) return c;
  }
  return std::nullopt;
}

Result<void> write_to_peripheral(ble::Peripheral& peripheral, std::span<const std::uint8_t> bytes,
                                 Sleeper& sleeper) {
  log("🔄 Rediscovering services...");
  if (auto discovered = peripheral.discover_services(); !discovered) {
    return Error{fmt::format("Failed to discover services: {}", discovered.error())};
  }
  sleeper.sleep_for(kSettleAfterDiscovery);

  const auto characteristics = peripheral.characteristics();
  if (characteristics.empty()) return Error{"No characteristics found on device"};
  const auto target = print_characteristic(characteristics);
  if (!target) return Error{"No writable characteristic found"};
  log("✓ Using characteristic: {}", target->uuid);

  // A characteristic with both bits is written without response. If this bit is absent, the Write
  // bit must be set, because print_characteristic returns nothing unwritable.
  const bool without_response = (target->properties & ble::kPropWriteWithoutResponse) != 0;
  const auto mode =
      without_response ? ble::WriteMode::without_response : ble::WriteMode::with_response;
  if (without_response) {
    log("  Using WriteWithoutResponse");
  } else {
    log("  Using Write (with response)");
  }

  // Rounds up: 45 bytes give 64 / 20 = 3 chunks, the last holding 5 bytes. An empty payload gives
  // 19 / 20 = 0, so the loop is skipped and the call succeeds without a write.
  const std::size_t count = (bytes.size() + kChunkSize - 1) / kChunkSize;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % 100 == 0 || i == count - 1) log("  Chunk {}/{}...", i + 1, count);
    const std::size_t offset = i * kChunkSize;
    const auto chunk = bytes.subspan(offset, std::min(kChunkSize, bytes.size() - offset));
    // The first failed write ends the attempt. Chunks already delivered are not taken back, and a
    // retry sends the whole payload again from chunk 1.
    if (auto written = peripheral.write(*target, chunk, mode); !written) {
      log("    ❌ Failed at chunk {}: {}", i + 1, written.error());
      return Error{
          fmt::format("Failed to write chunk {} to characteristic: {}", i + 1, written.error())};
    }
    if (mode == ble::WriteMode::with_response) sleeper.sleep_for(kAfterAcknowledgedChunk);
  }
  log("✓ Successfully sent all {} chunks to Bluetooth printer", count);
  return {};
}

Result<bool> print_via_bluetooth(const PrinterDevice& printer, std::span<const std::uint8_t> bytes,
                                 const BluetoothEnv& env) {
  log("📤 Sending {} bytes to Bluetooth printer: {}", bytes.size(), printer.name);
  // Each path that continues the loop sets this first, so the final text reports the latest
  // failure; earlier ones appear only in the log.
  std::string last_error = "Unknown error";

  for (int attempt = 0; attempt <= kMaxRetries; ++attempt) {
    if (attempt > 0) {
      log("⚠️ Retry attempt {}/{} for Bluetooth printer...", attempt, kMaxRetries);
      log("🧹 Cleaning up connection for retry...");
      // The old entry must go before the reconnect, so that the look-up below cannot hand back the
      // handle that just failed.
      drop_connection(*env.pool, printer.id);
      env.sleeper->sleep_for(kBeforeReconnect);
      log("🔌 Reconnecting to {}...", printer.name);
      if (auto reconnected = connect_bluetooth_printer(printer, env); !reconnected) {
        log("❌ Reconnection failed: {}", reconnected.error());
        last_error = reconnected.error();
        continue;
      }
      log("✓ Reconnected successfully");
      env.sleeper->sleep_for(kAfterReconnect);
    }

    ble::PeripheralHandle handle;  // this attempt's copy, released when it ends
    if (auto pooled = env.pool->look_up(printer.id)) {
      handle = std::move(*pooled);
    } else if (attempt == 0) {
      log("🔌 Printer not in connection pool, attempting initial connection...");
      if (auto connected = connect_bluetooth_printer(printer, env); !connected) {
        last_error = connected.error();
        continue;
      }
      auto pooled_now = env.pool->look_up(printer.id);
      if (!pooled_now) return Error{"Failed to get connection after successful connect"};
      handle = std::move(*pooled_now);
    } else {
      // Reached when a retry's reconnect succeeded but the pool holds no entry. The attempt is
      // given up rather than connecting a second time.
      last_error = "Printer not connected after retry";
      continue;
    }

    log("🔍 Checking connection status...");
    // A status query that fails counts as a lost link, just like an answer of false. The order of
    // the two tests matters, since value() is read only when there is one.
    if (auto connected = handle->is_connected(); !connected || !connected.value()) {
      log("⚠️ Bluetooth connection lost, will retry...");
      last_error = "Bluetooth connection lost";
      continue;
    }
    log("✓ Connection verified");
    log("📡 Attempting to send data...");
    if (auto sent = write_to_peripheral(*handle, bytes, *env.sleeper); !sent) {
      log("❌ Send internal error: {}", sent.error());
      last_error = sent.error();
      continue;
    }
    log("✅ Successfully sent data to printer");
    return true;
  }
  return Error{failure_text(last_error)};
}

Result<void> BluetoothTransport::write(std::span<const std::uint8_t> bytes) {
  auto printed = print_via_bluetooth(printer_, bytes, env_);
  if (!printed) return Error{printed.error()};
  return {};
}

}  // namespace qm
