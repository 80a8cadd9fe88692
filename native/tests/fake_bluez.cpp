/*
 * Answers BlueZ's D-Bus calls out of one State object, filled from the given devices before the
 * bus thread starts. That thread connects, registers the objects, takes the name org.bluez and
 * then runs a GLib main loop, whose callbacks change the State as a client scans, connects and
 * writes. The test's thread reads or changes the same State through the accessors, so both sides
 * take its mutex. The constructor waits until startup has succeeded or failed, and the destructor
 * stops the loop and joins the thread before the State goes away.
 */
#include "fake_bluez.h"

#include <fmt/format.h>
#include <gio/gio.h>

#include <algorithm>
#include <future>

namespace {

// GDBus checks incoming calls against this description before on_method runs, so the handler can
// take argument counts and types as given. The interface names must match those passed to expose
// in the constructor, which looks them up here.
constexpr const char* kIntrospection = R"(
<node>
  <interface name="org.freedesktop.DBus.ObjectManager">
    <method name="GetManagedObjects">
      <arg name="objects" type="a{oa{sa{sv}}}" direction="out"/>
    </method>
  </interface>
  <interface name="org.bluez.Adapter1">
    <method name="StartDiscovery"/>
    <method name="StopDiscovery"/>
    <method name="SetDiscoveryFilter">
      <arg name="filter" type="a{sv}" direction="in"/>
    </method>
    <property name="Address" type="s" access="read"/>
    <property name="Powered" type="b" access="read"/>
  </interface>
  <interface name="org.bluez.Device1">
    <method name="Connect"/>
    <method name="Disconnect"/>
    <property name="Address" type="s" access="read"/>
    <property name="Name" type="s" access="read"/>
    <property name="Adapter" type="o" access="read"/>
    <property name="Connected" type="b" access="read"/>
    <property name="ServicesResolved" type="b" access="read"/>
    <property name="RSSI" type="n" access="read"/>
  </interface>
  <interface name="org.bluez.GattService1">
    <property name="UUID" type="s" access="read"/>
    <property name="Device" type="o" access="read"/>
    <property name="Primary" type="b" access="read"/>
  </interface>
  <interface name="org.bluez.GattCharacteristic1">
    <method name="WriteValue">
      <arg name="value" type="ay" direction="in"/>
      <arg name="options" type="a{sv}" direction="in"/>
    </method>
    <property name="UUID" type="s" access="read"/>
    <property name="Service" type="o" access="read"/>
    <property name="Flags" type="as" access="read"/>
  </interface>
</node>)";

// Devices hang off the first adapter, also in a test without adapters
// (where nothing can reach them).
constexpr const char* kDeviceAdapter = "/org/bluez/hci0";

// Colons are not allowed in a D-Bus object path, so they become underscores: AA:BB:CC:DD:EE:FF on
// hci0 gives /org/bluez/hci0/dev_AA_BB_CC_DD_EE_FF.
std::string device_path(const std::string& adapter, const std::string& address) {
  std::string tail = address;
  std::replace(tail.begin(), tail.end(), ':', '_');
  return adapter + "/dev_" + tail;
}

// One client's discovery session. A client without an entry gets this default on its first call:
// not scanning, no listings counted.
struct ClientScan {
  bool discovering = false;
  int listings = 0;  // since its StartDiscovery
};

}  // namespace

struct FakeBluez::State {
  // Devices are held through unique_ptr in the State, so the Device pointers kept in Char stay
  // valid while the vector grows.
  struct Device {
    // Not just the starting values: setup.connected is the live link state, changed by Connect,
    // Disconnect and set_connected.
    FakeDevice setup;
    std::string path;
    bool appeared = false;  // in the object tree (BlueZ keeps devices once seen)
    // A removed device stays in the vector, so a test can still read its counters and writes; bus
    // calls treat it as gone.
    bool removed = false;
    bool services_resolved = false;
    // Counts failed attempts as well, because it goes up before connect_error is looked at;
    // disconnect_calls works the same way.
    int connect_calls = 0;
    int disconnect_calls = 0;
    // Not reset by Connect, since failing_writes numbers the writes over the device's whole life.
    int write_calls = 0;
    std::vector<Write> session_writes;
  };
  // Finds a characteristic again by position: setup.services[service].characteristics[index]. The
  // service lists must therefore not change once the constructor has filled the map.
  struct Char {
    Device* device;
    std::size_t service;
    std::size_t index;
  };

  // Guards what changes while the loop runs. The bus thread registers the objects without it,
  // which works because the constructor's thread is still waiting for the startup result then.
  mutable std::mutex mutex;
  std::vector<std::string> adapters;
  std::vector<std::unique_ptr<Device>> devices;
  std::map<std::string, Char> chars;        // by object path
  std::map<std::string, ClientScan> scans;  // by client unique name
  int start_discovery_calls = 0;

  // Both are set by the bus thread before it reports its startup, so the destructor may read them
  // once the constructor has returned.
  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;

  // Lookup for bus calls: a removed device is not found, and the caller answers with an error.
  Device* device_at(const std::string& path) {
    for (auto& d : devices) {
      if (d->path == path && !d->removed) return d.get();
    }
    return nullptr;
  }
  // Lookup for the test's accessors: unlike device_at it also finds removed devices. With
  // duplicate addresses the first one wins.
  Device* device_named(const std::string& address) const {
    for (const auto& d : devices) {
      if (d->setup.address == address) return d.get();
    }
    return nullptr;
  }
  // Numbers start at 1 and are written as four hex digits: index 0 gives service0001, index 9
  // gives service000a.
  std::string service_path(const Device& d, std::size_t s) const {
    return fmt::format("{}/service{:04x}", d.path, s + 1);
  }

  // Builds the Device1 properties for one client's listing; the caller holds the mutex. A device
  // without a name has no Name entry at all, and RSSI is present only while the device advertises
  // to that client, which sets it apart from one merely remembered. The returned variant is
  // floating, and the builder it is added to takes it over.
  GVariant* device_properties(const Device& d, bool advertising) const {
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&b, "{sv}", "Address", g_variant_new_string(d.setup.address.c_str()));
    if (d.setup.name)
      g_variant_builder_add(&b, "{sv}", "Name", g_variant_new_string(d.setup.name->c_str()));
    g_variant_builder_add(&b, "{sv}", "Adapter", g_variant_new_object_path(kDeviceAdapter));
    g_variant_builder_add(&b, "{sv}", "Connected", g_variant_new_boolean(d.setup.connected));
    g_variant_builder_add(&b, "{sv}", "ServicesResolved",
                          g_variant_new_boolean(d.services_resolved));
    if (advertising) g_variant_builder_add(&b, "{sv}", "RSSI", g_variant_new_int16(-60));
    return g_variant_builder_end(&b);
  }

  // Builds the GetManagedObjects reply for one client, and moves that client's scan on as a side
  // effect. The caller holds the mutex.
  GVariant* managed_objects(const std::string& sender) {
    ClientScan& scan = scans[sender];
    // Counted before the devices are looked at, so the first listing after StartDiscovery is
    // number 1. A device with advertises_from_listing 3 is left out of listings 1 and 2 and shows
    // up with an RSSI in the third. Listings made while not scanning do not count.
    if (scan.discovering) ++scan.listings;
    GVariantBuilder objects;
    g_variant_builder_init(&objects, G_VARIANT_TYPE("a{oa{sa{sv}}}"));
    // The @ in the format strings hands over a finished variant, whose floating reference the
    // builder takes, so nothing has to be released here.
    auto add = [&](const std::string& path, const char* interface, GVariant* props) {
      GVariantBuilder ifaces;
      g_variant_builder_init(&ifaces, G_VARIANT_TYPE("a{sa{sv}}"));
      g_variant_builder_add(&ifaces, "{s@a{sv}}", interface, props);
      g_variant_builder_add(&objects, "{o@a{sa{sv}}}", path.c_str(),
                            g_variant_builder_end(&ifaces));
    };
    for (const auto& a : adapters) {
      GVariantBuilder b;
      g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
      g_variant_builder_add(&b, "{sv}", "Address", g_variant_new_string("00:1A:7D:DA:71:13"));
      g_variant_builder_add(&b, "{sv}", "Powered", g_variant_new_boolean(TRUE));
      add(a, "org.bluez.Adapter1", g_variant_builder_end(&b));
    }
    for (auto& d : devices) {
      if (d->removed) continue;
      const int from = d->setup.advertises_from_listing;
      // A connected device does not advertise, and a value of 0 keeps a device silent however many
      // listings are made.
      const bool advertising =
          scan.discovering && from > 0 && scan.listings >= from && !d->setup.connected;
      // Set before the check below, so the device is already in the listing that first sees it.
      // The flag is shared by all clients: once one client's scan has found the device, the others
      // list it too, without an RSSI unless it advertises to them.
      d->appeared = d->appeared || advertising;
      // A device connected from the start is listed even if it has never advertised.
      if (!d->appeared && !d->setup.connected) continue;
      add(d->path, "org.bluez.Device1", device_properties(*d, advertising));
      // Until the services are resolved the device is listed alone, without its GATT objects; the
      // characteristics loop below applies the same condition.
      if (!d->services_resolved) continue;
      for (std::size_t s = 0; s < d->setup.services.size(); ++s) {
        const std::string sp = service_path(*d, s);
        GVariantBuilder b;
        g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&b, "{sv}", "UUID",
                              g_variant_new_string(d->setup.services[s].uuid.c_str()));
        g_variant_builder_add(&b, "{sv}", "Device", g_variant_new_object_path(d->path.c_str()));
        g_variant_builder_add(&b, "{sv}", "Primary", g_variant_new_boolean(TRUE));
        add(sp, "org.bluez.GattService1", g_variant_builder_end(&b));
      }
    }
    for (const auto& [path, c] : chars) {
      if (c.device->removed || !c.device->services_resolved) continue;
      const auto& characteristic = c.device->setup.services[c.service].characteristics[c.index];
      GVariantBuilder flags;
      g_variant_builder_init(&flags, G_VARIANT_TYPE("as"));
      for (const auto& f : characteristic.flags) g_variant_builder_add(&flags, "s", f.c_str());
      GVariantBuilder b;
      g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
      g_variant_builder_add(&b, "{sv}", "UUID", g_variant_new_string(characteristic.uuid.c_str()));
      g_variant_builder_add(&b, "{sv}", "Service",
                            g_variant_new_object_path(service_path(*c.device, c.service).c_str()));
      g_variant_builder_add(&b, "{sv}", "Flags", g_variant_builder_end(&flags));
      add(path, "org.bluez.GattCharacteristic1", g_variant_builder_end(&b));
    }
    // A D-Bus reply body is a tuple, so the dictionary is wrapped in one even though it is the
    // sole result.
    return g_variant_new("(@a{oa{sa{sv}}})", g_variant_builder_end(&objects));
  }
};

namespace {

using State = FakeBluez::State;

// Finishes the call: GDBus takes the invocation over, so callers return at once and must not
// answer a second time.
void fail(GDBusMethodInvocation* invocation, const std::string& message) {
  g_dbus_method_invocation_return_dbus_error(invocation, "org.bluez.Error.Failed", message.c_str());
}

// Handles the method calls of all registered objects, on the bus thread. The mutex is held for the
// whole call, so a test never sees a half-applied change. Each path has to answer the invocation
// exactly once, or the client would wait until its timeout.
void on_method(GDBusConnection*, const gchar* sender, const gchar* object_path,
               const gchar* interface_name, const gchar* method_name, GVariant* parameters,
               GDBusMethodInvocation* invocation, gpointer user_data) {
  auto& st = *static_cast<State*>(user_data);
  std::lock_guard lock(st.mutex);
  const std::string path = object_path;
  const std::string interface = interface_name;
  const std::string method = method_name;

  if (method == "GetManagedObjects") {
    g_dbus_method_invocation_return_value(invocation, st.managed_objects(sender));
    return;
  }
  if (interface == "org.bluez.Adapter1") {
    // Keyed by the caller's unique bus name, so one client's scan neither blocks nor feeds
    // another's.
    ClientScan& scan = st.scans[sender];
    if (method == "StartDiscovery") {
      if (scan.discovering) return fail(invocation, "Operation already in progress");
      ++st.start_discovery_calls;
      // Starts the listing count afresh, so a device due from listing 2 needs two listings again
      // after a restart. SetDiscoveryFilter matches neither branch and is simply answered with
      // success.
      scan = ClientScan{true, 0};
    } else if (method == "StopDiscovery") {
      if (!scan.discovering) return fail(invocation, "No discovery started");
      scan.discovering = false;
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
    return;
  }
  if (interface == "org.bluez.Device1") {
    // Whether the device has shown up in a listing is not checked, so Connect also works on one no
    // scan has found yet.
    State::Device* d = st.device_at(path);
    if (d == nullptr) return fail(invocation, "Does Not Exist");
    if (method == "Connect") {
      ++d->connect_calls;
      // A failing Connect leaves the link state and the previous session's writes as they were.
      if (d->setup.connect_error) return fail(invocation, *d->setup.connect_error);
      // With link_holds false the client gets a success reply, yet Connected reads false
      // afterwards; with resolves_services false the link is up but no GATT objects appear.
      d->setup.connected = d->setup.link_holds;
      d->services_resolved = d->setup.connected && d->setup.resolves_services;
      d->session_writes.clear();
    } else if (method == "Disconnect") {
      ++d->disconnect_calls;
      // A failing Disconnect is counted, but the link stays up.
      if (d->setup.disconnect_error) return fail(invocation, *d->setup.disconnect_error);
      d->setup.connected = false;
      d->services_resolved = false;
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
    return;
  }
  if (interface == "org.bluez.GattCharacteristic1" && method == "WriteValue") {
    auto it = st.chars.find(path);
    if (it == st.chars.end() || it->second.device->removed)
      return fail(invocation, "Does Not Exist");
    State::Device& d = *it->second.device;
    if (!d.setup.connected) return fail(invocation, "Not connected");
    // Taken after the checks above, so writes to an unknown path or without a link use up no
    // number. With failing_writes {2}, the first write is stored, the second fails, and a retry is
    // number 3 and succeeds.
    const int ordinal = ++d.write_calls;
    if (d.setup.failing_writes.contains(ordinal)) {
      return fail(invocation,
                  fmt::format("Operation failed with ATT error: 0x0e (write {})", ordinal));
    }
    // Both child values are new references, released below. That must wait until the write is
    // stored, because data and type point into them.
    GVariant* value = g_variant_get_child_value(parameters, 0);
    GVariant* options = g_variant_get_child_value(parameters, 1);
    gsize size = 0;
    const auto* data = static_cast<const std::uint8_t*>(
        g_variant_get_fixed_array(value, &size, sizeof(std::uint8_t)));
    // Stays empty if the client sends no "type" option or one that is not a string.
    const gchar* type = "";
    g_variant_lookup(options, "type", "&s", &type);
    const auto& characteristic =
        d.setup.services[it->second.service].characteristics[it->second.index];
    d.session_writes.push_back(
        {std::vector<std::uint8_t>(data, data + size), type, characteristic.uuid});
    g_variant_unref(value);
    g_variant_unref(options);
    g_dbus_method_invocation_return_value(invocation, nullptr);
    return;
  }
  g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                             "Unknown method");
}

// Serves single property reads for devices and adapters. Anything else, including RSSI, the Name
// of a nameless device and the properties of the GATT objects, ends in the error below; a client
// gets those from the object listing. GDBus requires the error to be set when null is returned.
GVariant* on_get_property(GDBusConnection*, const gchar*, const gchar* object_path,
                          const gchar* interface_name, const gchar* property_name, GError** error,
                          gpointer user_data) {
  auto& st = *static_cast<State*>(user_data);
  std::lock_guard lock(st.mutex);
  const std::string interface = interface_name;
  const std::string property = property_name;
  if (interface == "org.bluez.Device1") {
    State::Device* d = st.device_at(object_path);
    if (d != nullptr) {
      if (property == "Connected") return g_variant_new_boolean(d->setup.connected);
      if (property == "ServicesResolved") return g_variant_new_boolean(d->services_resolved);
      if (property == "Address") return g_variant_new_string(d->setup.address.c_str());
      if (property == "Adapter") return g_variant_new_object_path(kDeviceAdapter);
      if (property == "Name" && d->setup.name) return g_variant_new_string(d->setup.name->c_str());
    }
  }
  if (interface == "org.bluez.Adapter1") {
    if (property == "Address") return g_variant_new_string("00:1A:7D:DA:71:13");
    if (property == "Powered") return g_variant_new_boolean(TRUE);
  }
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No such property '%s'",
              property_name);
  return nullptr;
}

// There is no setter, as the properties are all declared read-only.
const GDBusInterfaceVTable kVTable = {on_method, on_get_property, nullptr, {nullptr}};

}  // namespace

// The generic access service comes first and has a writable characteristic, so taking the first
// writable one in the tree does not lead to the print data. That goes to the first characteristic
// of the second service, at service0002/char0001 below the device.
std::vector<FakeService> printer_services(std::vector<std::string> data_flags) {
  return {
      {"00001800-0000-1000-8000-00805f9b34fb",
       {{"00002a00-0000-1000-8000-00805f9b34fb", {"read", "write"}},
        {"00002a01-0000-1000-8000-00805f9b34fb", {"read"}}}},
      {"49535343-fe7d-4ae5-8fa9-9fafd205e455",
       {{"49535343-8841-43f4-a8d4-ecbe34729bb3", std::move(data_flags)},
        {"49535343-1e4d-4bd9-ba61-23c647249616", {"notify"}}}},
  };
}

FakeBluez::FakeBluez(std::string bus_address, std::vector<FakeDevice> devices, int adapters)
    : state_(std::make_unique<State>()) {
  for (int i = 0; i < adapters; ++i) state_->adapters.push_back(fmt::format("/org/bluez/hci{}", i));
  for (auto& given : devices) {
    auto d = std::make_unique<State::Device>();
    d->path = device_path(kDeviceAdapter, given.address);
    // Read from the given device before it is moved into setup on the next line. A device that
    // starts out connected has its services resolved without any Connect call.
    d->services_resolved = given.connected && given.resolves_services;
    d->setup = std::move(given);
    for (std::size_t s = 0; s < d->setup.services.size(); ++s) {
      for (std::size_t c = 0; c < d->setup.services[s].characteristics.size(); ++c) {
        // Characteristic numbers start again at char0001 in each service; the service part keeps
        // the paths distinct. The path also needs d->path, which is set above.
        const std::string path = fmt::format("{}/char{:04x}", state_->service_path(*d, s), c + 1);
        state_->chars[path] = State::Char{d.get(), s, c};
      }
    }
    state_->devices.push_back(std::move(d));
  }
  std::promise<std::string> started;
  // The future has to be taken before the promise is moved into the thread.
  auto result = started.get_future();
  thread_ =
      std::thread([this, address = std::move(bus_address), started = std::move(started)]() mutable {
        GMainContext* context = g_main_context_new();
        // GDBus delivers callbacks to the context that is the thread's default at registration.
        // Pushing this one before connecting and registering makes on_method and on_get_property
        // run in the loop below.
        g_main_context_push_thread_default(context);
        state_->context = context;
        state_->loop = g_main_loop_new(context, FALSE);

        std::vector<guint> registrations;
        GDBusConnection* connection = nullptr;
        GDBusNodeInfo* node = nullptr;
        std::string failure;
        GError* error = nullptr;
        node = g_dbus_node_info_new_for_xml(kIntrospection, &error);
        if (node != nullptr) {
          // The message bus flag makes GDBus register with the bus daemon, which gives the
          // connection the unique name it needs to own org.bluez.
          connection = g_dbus_connection_new_for_address_sync(
              address.c_str(),
              static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
              nullptr, nullptr, &error);
        }
        // After the first failure the remaining calls do nothing, since a GError that is already
        // set must not be passed on to another GLib call; the first error is the one reported.
        auto expose = [&](const std::string& path, const char* interface) {
          if (error != nullptr) return;
          const guint id = g_dbus_connection_register_object(
              connection, path.c_str(), g_dbus_node_info_lookup_interface(node, interface),
              &kVTable, state_.get(), nullptr, &error);
          if (id != 0) registrations.push_back(id);
        };
        if (connection != nullptr) {
          expose("/", "org.freedesktop.DBus.ObjectManager");
          for (const auto& a : state_->adapters) expose(a, "org.bluez.Adapter1");
          // Devices are registered up front, including those that have not appeared yet, and stay
          // registered after remove_device. What a client can see is decided by the handlers.
          for (const auto& d : state_->devices) {
            expose(d->path, "org.bluez.Device1");
            for (std::size_t s = 0; s < d->setup.services.size(); ++s) {
              expose(state_->service_path(*d, s), "org.bluez.GattService1");
            }
          }
          for (const auto& [path, c] : state_->chars) expose(path, "org.bluez.GattCharacteristic1");
        }
        if (error == nullptr && connection != nullptr) {
          // The name is requested last, so a client that finds org.bluez on the bus also finds its
          // objects in place.
          GVariant* reply = g_dbus_connection_call_sync(
              connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
              "RequestName", g_variant_new("(su)", "org.bluez", 4u /* do not queue */),
              G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
          if (reply != nullptr) {
            guint32 code = 0;
            g_variant_get(reply, "(u)", &code);
            // Reply code 1 means this connection now owns the name; otherwise another one holds
            // it.
            if (code != 1) failure = "the name org.bluez is taken on the private bus";
            g_variant_unref(reply);
          }
        }
        if (error != nullptr) {
          failure = std::string("fake BlueZ: ") + error->message;
          g_error_free(error);
        }
        const bool ok = failure.empty();
        // Releases the waiting constructor. An empty string means success and becomes error_,
        // which ready() tests.
        started.set_value(failure);
        if (ok) g_main_loop_run(state_->loop);

        // Reached after the loop has been told to quit, or directly if startup failed; connection
        // and node may then be null, hence the checks below.
        for (guint id : registrations) g_dbus_connection_unregister_object(connection, id);
        if (connection != nullptr) {
          g_dbus_connection_close_sync(connection, nullptr, nullptr);
          g_object_unref(connection);
        }
        if (node != nullptr) g_dbus_node_info_unref(node);
        // Drain what the closing connection left on the context before it goes.
        while (g_main_context_iteration(context, FALSE)) {
        }
        g_main_loop_unref(state_->loop);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
      });
  // Bounded by GDBus itself: a local socket connects at once and the name
  // request has its own 5 s limit.
  error_ = result.get();
}

FakeBluez::~FakeBluez() {
  // A fake that failed to start has left its thread on its own.
  if (ready()) {
    // The quit is posted to the loop's own context instead of being called from here. If the
    // thread has reported success but not yet entered g_main_loop_run, the source waits there and
    // ends the loop as soon as it runs; a direct quit at that moment would be lost.
    GSource* quit = g_idle_source_new();
    g_source_set_callback(
        quit,
        [](gpointer loop) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        state_->loop, nullptr);
    g_source_attach(quit, state_->context);
    // The context keeps its own reference to the attached source, so this one can go.
    g_source_unref(quit);
  }
  // Needed after a failed start too, as destroying a joinable std::thread ends the program. The
  // thread uses state_, so it must be finished before the members are destroyed.
  if (thread_.joinable()) thread_.join();
}

// Returns a copy made under the mutex, so the result does not change while the bus thread stores
// more writes. An unknown address gives an empty list.
std::vector<FakeBluez::Write> FakeBluez::writes(const std::string& address) const {
  std::lock_guard lock(state_->mutex);
  const auto* d = state_->device_named(address);
  return d != nullptr ? d->session_writes : std::vector<Write>{};
}

// Takes no lock itself: writes() does, and locking the same std::mutex twice on one thread is not
// allowed.
std::vector<std::uint8_t> FakeBluez::received(const std::string& address) const {
  std::vector<std::uint8_t> out;
  for (const auto& w : writes(address)) out.insert(out.end(), w.bytes.begin(), w.bytes.end());
  return out;
}

int FakeBluez::connect_calls(const std::string& address) const {
  std::lock_guard lock(state_->mutex);
  const auto* d = state_->device_named(address);
  return d != nullptr ? d->connect_calls : 0;
}

int FakeBluez::disconnect_calls(const std::string& address) const {
  std::lock_guard lock(state_->mutex);
  const auto* d = state_->device_named(address);
  return d != nullptr ? d->disconnect_calls : 0;
}

// Counts accepted calls of all clients together; a StartDiscovery refused because that client is
// already scanning is not included.
int FakeBluez::start_discovery_calls() const {
  std::lock_guard lock(state_->mutex);
  return state_->start_discovery_calls;
}

// An unknown address gives false. Removing a device does not change its link state here.
bool FakeBluez::connected(const std::string& address) const {
  std::lock_guard lock(state_->mutex);
  const auto* d = state_->device_named(address);
  return d != nullptr && d->setup.connected;
}

// Sends no signal, so a client learns of the change from its next property read, listing or
// failing write. Writes recorded so far are kept, and unlike Connect this ignores link_holds and
// counts no call.
void FakeBluez::set_connected(const std::string& address, bool connected) {
  std::lock_guard lock(state_->mutex);
  if (auto* d = state_->device_named(address)) {
    d->setup.connected = connected;
    d->services_resolved = connected && d->setup.resolves_services;
  }
}

// From here on calls to the device and its characteristics answer "Does Not Exist" and listings
// leave it out. Its counters and writes stay readable, and nothing brings it back.
void FakeBluez::remove_device(const std::string& address) {
  std::lock_guard lock(state_->mutex);
  if (auto* d = state_->device_named(address)) d->removed = true;
}
