/*
 * Drives Bluetooth LE through the D-Bus objects of BlueZ, turning exceptions from the bus calls
 * into error results. One call to `adapters()` opens a connection, wraps it in a `Bus` and gives
 * that to the adapters, which pass it on to the peripherals they list. Listing and service
 * discovery both take a GetManagedObjects snapshot and filter it by interface and by owning
 * object. An adapter must have started a scan before it lists anything, and a device must be
 * connected and discovered before its characteristics, and the `ref` that writes go to, are known.
 */
#include "platform/ble_central_bluez.h"

#include <fmt/format.h>
#include <sdbus-c++/sdbus-c++.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

#include "core/ascii.h"

namespace qm::ble {
namespace {

constexpr const char* kService = "org.bluez";
constexpr const char* kAdapter1 = "org.bluez.Adapter1";
constexpr const char* kDevice1 = "org.bluez.Device1";
constexpr const char* kGattService1 = "org.bluez.GattService1";
constexpr const char* kGattCharacteristic1 = "org.bluez.GattCharacteristic1";
constexpr const char* kObjectManager = "org.freedesktop.DBus.ObjectManager";

using Properties = std::map<std::string, sdbus::Variant>;
using ManagedObjects = std::map<sdbus::ObjectPath, std::map<std::string, Properties>>;

// The error name comes first because `connect` recognises AlreadyConnected by the start of this
// text. Without a message the name stands alone, with no trailing colon.
std::string error_text(const sdbus::Error& e) {
  if (e.getMessage().empty()) return e.getName();
  return e.getName() + ": " + e.getMessage();
}

// Runs one piece of bus work and turns whatever sdbus-c++ throws (D-Bus
// errors, unexpected value types) into the error text.
template <class F>
auto guarded(F&& work) -> Result<decltype(work())> {
  try {
    // Void work has no value to return into the Result, so it needs its own branch.
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      return {};
    } else {
      return work();
    }
  } catch (const sdbus::Error& e) {
    // This handler has to precede the std::exception one, which would also match an sdbus::Error
    // and bypass `error_text`.
    return Error{error_text(e)};
  } catch (const std::exception& e) {
    return Error{e.what()};
  }
}

// Gives none both for a missing property and for one of another type. The type is tested first
// because `get` throws on a mismatch.
template <class T>
std::optional<T> property(const Properties& props, const std::string& name) {
  auto it = props.find(name);
  if (it == props.end() || !it->second.containsValueOfType<T>()) return std::nullopt;
  return it->second.get<T>();
}

// An object path is a D-Bus type of its own, so `property<std::string>` would find nothing in
// "Adapter", "Device" or "Service".
template <class T>
std::optional<T> object_path_property(const Properties& props, const std::string& name) {
  auto it = props.find(name);
  if (it == props.end() || !it->second.containsValueOfType<sdbus::ObjectPath>())
    return std::nullopt;
  return T(it->second.get<sdbus::ObjectPath>());
}

std::optional<Address> parse_address(std::string_view text) {
  // "AA:BB:CC:DD:EE:FF", as BlueZ writes Device1.Address.
  if (text.size() != 17) return std::nullopt;
  Address out{};
  for (std::size_t i = 0; i < 6; ++i) {
    // Each byte takes three characters with its colon: for i = 1 the colon is at index 2 and the
    // digits are at 3 and 4.
    if (i > 0 && text[i * 3 - 1] != ':') return std::nullopt;
    unsigned value = 0;
    for (char c : text.substr(i * 3, 2)) {
      // Makes room for the next digit: "1A" gives 0x1, then 0x10 | 0xA = 0x1A.
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    out[i] = static_cast<std::uint8_t>(value);
  }
  return out;
}

// Flags outside the table add nothing; {"read", "notify"} gives 0x02 | 0x10 = 0x12.
std::uint8_t property_bits(const std::vector<std::string>& flags) {
  static const std::map<std::string_view, std::uint8_t> kBits = {
      {"broadcast", 0x01},
      {"read", kPropRead},
      {"write-without-response", kPropWriteWithoutResponse},
      {"write", kPropWrite},
      {"notify", kPropNotify},
      {"indicate", kPropIndicate},
      {"authenticated-signed-writes", 0x40},
      {"extended-properties", 0x80},
  };
  std::uint8_t bits = 0;
  for (const auto& f : flags) {
    if (auto it = kBits.find(f); it != kBits.end()) bits |= it->second;
  }
  return bits;
}


// The slash test rejects siblings that merely share a prefix: "/a/dev_10" is not below "/a/dev_1",
// but "/a/dev_1/x" is. A path is not below itself, and the size test keeps the index in range.
bool is_below(const std::string& path, const std::string& parent) {
  return path.size() > parent.size() && path.compare(0, parent.size(), parent) == 0 &&
         path[parent.size()] == '/';
}

// One bus connection, shared by the adapters of one `adapters()` call and
// the peripherals they list. sd-bus connections are not thread-safe, so
// every call holds the mutex.
class Bus {
 public:
  explicit Bus(std::unique_ptr<sdbus::IConnection> connection)
      : connection_(std::move(connection)) {}

  // `work` must not call `with_proxy` or `managed_objects` again, since the mutex is not recursive
  // and the thread would block on itself. The proxy is declared after the lock, so it is destroyed
  // while the mutex is still held.
  template <class F>
  auto with_proxy(const std::string& path, F&& work) {
    std::lock_guard lock(mutex_);
    auto proxy = sdbus::createProxy(*connection_, kService, path);
    return work(*proxy);
  }

  ManagedObjects managed_objects() {
    return with_proxy("/", [](sdbus::IProxy& p) {
      ManagedObjects objects;
      p.callMethod("GetManagedObjects").onInterface(kObjectManager).storeResultsTo(objects);
      return objects;
    });
  }

 private:
  std::mutex mutex_;
  std::unique_ptr<sdbus::IConnection> connection_;
};

// Address and name are fixed when the object is built, while connection state is asked of BlueZ on
// each call. Only the characteristic list changes later, under a mutex of its own.
class BluezPeripheral final : public Peripheral {
 public:
  BluezPeripheral(std::shared_ptr<Bus> bus, std::string path, Address address,
                  std::optional<std::string> name, const BluezOptions& options, Sleeper& sleeper)
      : bus_(std::move(bus)),
        path_(std::move(path)),
        address_(address),
        name_(std::move(name)),
        options_(options),
        sleeper_(sleeper) {}

  Address address() const override { return address_; }
  std::optional<std::string> local_name() const override { return name_; }

  Result<bool> is_connected() override { return device_flag("Connected"); }

  Result<void> connect() override {
    auto connected = guarded([&] {
      bus_->with_proxy(path_,
                       [](sdbus::IProxy& p) { p.callMethod("Connect").onInterface(kDevice1); });
    });
    // A link that is already open counts as success, which makes a repeated `connect` harmless to
    // the caller.
    if (!connected && !connected.error().starts_with("org.bluez.Error.AlreadyConnected")) {
      return connected;
    }
    (void)wait_for_services();  // the link is up; unresolved services surface in discovery
    return {};
  }

  Result<void> disconnect() override {
    return guarded([&] {
      bus_->with_proxy(path_,
                       [](sdbus::IProxy& p) { p.callMethod("Disconnect").onInterface(kDevice1); });
    });
  }

  // A failure at any step returns before the list is replaced, so the result of the last
  // successful discovery stays available.
  Result<void> discover_services() override {
    auto connected = is_connected();
    if (!connected) return Error{connected.error()};
    if (!connected.value()) return Error{"Device is not connected"};
    if (auto resolved = wait_for_services(); !resolved) return resolved;
    auto objects = guarded([&] { return bus_->managed_objects(); });
    if (!objects) return Error{objects.error()};

    // Services are gathered in a first pass because characteristics name their service only by
    // path. The second pass looks that path up here, which also drops characteristics of other
    // devices.
    std::map<std::string, std::string> service_uuids;  // service path -> UUID
    for (const auto& [path, interfaces] : objects.value()) {
      auto it = interfaces.find(kGattService1);
      if (it == interfaces.end() || !is_below(path, path_)) continue;
      auto device = object_path_property<std::string>(it->second, "Device");
      auto uuid = property<std::string>(it->second, "UUID");
      if (device == path_ && uuid) service_uuids[path] = ascii_lower(*uuid);
    }
    std::vector<Characteristic> found;
    for (const auto& [path, interfaces] : objects.value()) {
      auto it = interfaces.find(kGattCharacteristic1);
      if (it == interfaces.end()) continue;
      auto service = object_path_property<std::string>(it->second, "Service");
      auto uuid = property<std::string>(it->second, "UUID");
      if (!service || !uuid) continue;
      auto owner = service_uuids.find(*service);
      if (owner == service_uuids.end()) continue;
      // A characteristic without readable flags is still listed, with no property bits set.
      auto flags = property<std::vector<std::string>>(it->second, "Flags");
      found.push_back(Characteristic{ascii_lower(*uuid), owner->second,
                                     property_bits(flags.value_or(std::vector<std::string>{})),
                                     path});
    }
    // The path breaks ties, so two characteristics with equal UUIDs still come out in a fixed
    // order.
    std::sort(found.begin(), found.end(), [](const Characteristic& a, const Characteristic& b) {
      return std::tie(a.uuid, a.service_uuid, a.ref) < std::tie(b.uuid, b.service_uuid, b.ref);
    });
    std::lock_guard lock(characteristics_mutex_);
    characteristics_ = std::move(found);
    return {};
  }

  std::vector<Characteristic> characteristics() const override {
    std::lock_guard lock(characteristics_mutex_);
    return characteristics_;
  }

  Result<void> write(const Characteristic& characteristic, std::span<const std::uint8_t> bytes,
                     WriteMode mode) override {
    const std::vector<std::uint8_t> value(bytes.begin(), bytes.end());
    const Properties options = {
        {"type",
         sdbus::Variant(std::string(mode == WriteMode::with_response ? "request" : "command"))}};
    return guarded([&] {
      // The call goes to the object path that discovery stored in `ref`, not to the device's own
      // path.
      bus_->with_proxy(characteristic.ref, [&](sdbus::IProxy& p) {
        p.callMethod("WriteValue").onInterface(kGattCharacteristic1).withArguments(value, options);
      });
    });
  }

 private:
  Result<bool> device_flag(const char* name) {
    return guarded([&] {
      return bus_->with_proxy(path_, [&](sdbus::IProxy& p) {
        sdbus::Variant v = p.getProperty(name).onInterface(kDevice1);
        // A value that is not a bool throws here, and `guarded` turns that into an error result.
        return v.get<bool>();
      });
    });
  }

  // Polls ServicesResolved (never holding the bus while it pauses).
  Result<void> wait_for_services() {
    // A step of zero would never move `waited` towards the limit, so it is raised to at least 1
    // ms.
    const auto step = std::max(options_.resolve_step, std::chrono::milliseconds(1));
    // `waited` adds up the requested pauses, not the time spent in bus calls. With a limit of
    // 10000 ms and a step of 100 ms, the flag is read up to 101 times with 100 pauses; a zero
    // limit still reads it once.
    for (auto waited = std::chrono::milliseconds(0);; waited += step) {
      auto resolved = device_flag("ServicesResolved");
      if (!resolved) return Error{resolved.error()};
      if (resolved.value()) return {};
      if (waited >= options_.resolve_limit) break;
      sleeper_.sleep_for(step);
    }
    return Error{
        fmt::format("Services were not resolved within {} ms", options_.resolve_limit.count())};
  }

  std::shared_ptr<Bus> bus_;
  std::string path_;
  Address address_;
  std::optional<std::string> name_;
  BluezOptions options_;
  Sleeper& sleeper_;
  mutable std::mutex characteristics_mutex_;
  std::vector<Characteristic> characteristics_;
};

class BluezAdapter final : public Adapter {
 public:
  BluezAdapter(std::shared_ptr<Bus> bus, std::string path, std::string description,
               const BluezOptions& options, Sleeper& sleeper)
      : bus_(std::move(bus)),
        path_(std::move(path)),
        description_(std::move(description)),
        options_(options),
        sleeper_(sleeper) {}

  ~BluezAdapter() override {
    // A scan left running is ended with its adapter object.
    while (scans_ > 0) {
      // Each pass lowers the count, and only the last one calls BlueZ. A bus error comes back as a
      // result here instead of leaving the destructor as an exception.
      if (!stop_scan()) break;
    }
  }

  std::string description() const override { return description_; }

  Result<std::vector<PeripheralHandle>> peripherals() override {
    std::vector<PeripheralHandle> out;
    if (!scanned_) return out;
    auto objects = guarded([&] { return bus_->managed_objects(); });
    if (!objects) return Error{objects.error()};
    for (const auto& [path, interfaces] : objects.value()) {
      auto it = interfaces.find(kDevice1);
      if (it == interfaces.end()) continue;
      const Properties& props = it->second;
      if (object_path_property<std::string>(props, "Adapter") != path_) continue;
      const bool advertising = props.contains("RSSI");
      const bool connected = property<bool>(props, "Connected").value_or(false);
      // A device needs an RSSI or a connection to be listed the first time. After that its path is
      // in `seen_`, so it stays listed when both are gone.
      if (!advertising && !connected && !seen_.contains(path)) continue;
      // A missing address becomes an empty string, which `parse_address` rejects, so the device is
      // skipped.
      auto address = parse_address(property<std::string>(props, "Address").value_or(""));
      if (!address) continue;
      seen_.insert(path);
      out.push_back(std::make_shared<BluezPeripheral>(
          bus_, path, *address, property<std::string>(props, "Name"), options_, sleeper_));
    }
    return out;
  }

  Result<void> start_scan(const std::vector<std::string>& service_uuids) override {
    // Only the step from zero scans reaches BlueZ; a further start just raises the count.
    if (scans_ == 0) {
      Properties filter = {{"Transport", sdbus::Variant(std::string("le"))}};
      if (!service_uuids.empty()) filter["UUIDs"] = sdbus::Variant(service_uuids);
      auto started = guarded([&] {
        bus_->with_proxy(path_, [&](sdbus::IProxy& p) {
          // The filter is set before discovery starts, and both calls run under one hold of the
          // bus mutex.
          p.callMethod("SetDiscoveryFilter").onInterface(kAdapter1).withArguments(filter);
          p.callMethod("StartDiscovery").onInterface(kAdapter1);
        });
      });
      if (!started) return started;
    }
    // A failed start has returned above, so it is not counted and needs no stop.
    ++scans_;
    scanned_ = true;
    return {};
  }

  Result<void> stop_scan() override {
    if (scans_ == 0) return {};
    // After two starts, the first stop lowers the count to 1 and leaves discovery running; the
    // second reaches 0 and sends StopDiscovery.
    if (--scans_ > 0) return {};
    return guarded([&] {
      bus_->with_proxy(
          path_, [](sdbus::IProxy& p) { p.callMethod("StopDiscovery").onInterface(kAdapter1); });
    });
  }

 private:
  std::shared_ptr<Bus> bus_;
  std::string path_;
  std::string description_;
  BluezOptions options_;
  Sleeper& sleeper_;
  int scans_ = 0;
  // Stays true once a scan has started, so `peripherals` keeps listing after the last stop.
  bool scanned_ = false;
  std::set<std::string> seen_;
};

}  // namespace

BluezCentral::BluezCentral(BluezOptions options) : options_(std::move(options)) {}

Result<std::vector<std::unique_ptr<Adapter>>> BluezCentral::adapters() {
  // Static because adapters and peripherals keep a reference to the sleeper long after this call
  // returns.
  static RealSleeper real_sleeper;
  Sleeper& sleeper = options_.sleeper != nullptr ? *options_.sleeper : real_sleeper;
  auto bus = guarded([&] {
    auto connection = options_.bus_address.empty()
                          ? sdbus::createSystemBusConnection()
                          : sdbus::createSessionBusConnectionWithAddress(options_.bus_address);
    return std::make_shared<Bus>(std::move(connection));
  });
  if (!bus) return Error{bus.error()};
  auto objects = guarded([&] { return bus.value()->managed_objects(); });
  if (!objects) return Error{objects.error()};

  std::vector<std::unique_ptr<Adapter>> out;
  // The objects are in a map keyed by path, which gives the adapters their stable order.
  for (const auto& [path, interfaces] : objects.value()) {
    auto it = interfaces.find(kAdapter1);
    if (it == interfaces.end()) continue;
    const std::string p = path;
    // Keeps what follows the last slash: "/org/bluez/hci0" gives "hci0".
    const std::string name = p.substr(p.rfind('/') + 1);
    const std::string address = property<std::string>(it->second, "Address").value_or("?");
    out.push_back(std::make_unique<BluezAdapter>(
        bus.value(), p, fmt::format("{} ({})", name, address), options_, sleeper));
  }
  return out;
}

}  // namespace qm::ble
