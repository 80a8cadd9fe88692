// Bluetooth LE discovery against a fake BlueZ on a private bus: the name
// filter, the connection state, the errors, and the one 5-second scan.
#include "printing/discover_bluetooth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_bluez.h"
#include "platform/ble_central_bluez.h"
#include "private_dbus.h"

namespace qm {
namespace {

using testing::HasSubstr;

TEST(PrinterName, PlainSubstringOfTheLowerCasedName) {
  struct Case {
    const char* name;
    bool listed;
  };
  const Case cases[] = {
      {"Thermal Printer", true}, {"POS-58", true},       {"MPT-II", true},
      {"Thermal 80", true},      {"RECEIPT", true},      {"Subtitle Box", true},
      {"BT-Speaker", true},      {"Headphones", false},  {"Unknown Device", false},
      {"", false},               {"PRİNTER", false},  // capital I with dot: "i" and a combining dot
      {"Printér", false},        {"Ｐｒｉｎｔｅｒ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(looks_like_printer_name(c.name), c.listed) << c.name;
}

// Runs discovery against a fake BlueZ on a bus private to the test. The bus and the sleeper live
// in the fixture, so they outlast the fake and the central that each discover() call builds
// afresh.
class BluetoothDiscovery : public testing::Test {
 protected:
  Result<std::vector<PrinterDevice>> discover(const std::vector<FakeDevice>& devices,
                                              int adapters, std::string* log) {
    FakeBluez bluez(bus_.address(), devices, adapters);
    // EXPECT rather than ASSERT: a fatal assertion returns void, which does not compile in a
    // function that returns a Result.
    EXPECT_TRUE(bluez.ready()) << bluez.error();
    ble::BluezOptions options;
    options.bus_address = bus_.address();
    // The central and the environment share one sleeper, so a pause that either asks for lands in
    // the record the tests compare.
    options.sleeper = &sleeper_;
    ble::BluezCentral central(options);
    BlePool pool;
    const BluetoothEnv env{&central, &sleeper_, &pool};
    testing::internal::CaptureStderr();
    auto found = discover_bluetooth_printers(env);
    *log = testing::internal::GetCapturedStderr();
    // Discovery must leave the pool untouched. Only the first device's id is looked up; with no
    // devices the lookup is for the bare prefix "bluetooth-".
    EXPECT_FALSE(pool.contains("bluetooth-" + (devices.empty() ? "" : devices[0].address)));
    return found;
  }

  PrivateDbus bus_;
  RecordingSleeper sleeper_;
};

TEST_F(BluetoothDiscovery, KeepsPrinterLikeNamesInDeviceOrder) {
  ASSERT_TRUE(bus_.ready()) << bus_.error();
  std::vector<FakeDevice> devices(5);
  devices[0].address = "0A:1B:2C:3D:4E:5F";
  devices[0].name = "Thermal Printer";
  devices[1].address = "11:22:33:44:55:66";
  devices[1].name = "Headphones";
  devices[2].address = "22:33:44:55:66:77";  // advertises no name
  devices[3].address = "33:44:55:66:77:88";
  devices[3].name = "POS-58";
  devices[3].connected = true;
  devices[4].address = "44:55:66:77:88:99";
  devices[4].name = "Subtitle Box";

  std::string log;
  auto found = discover(devices, 1, &log);
  ASSERT_TRUE(found.ok()) << found.error() << "\n" << log;
  std::vector<std::string> written;
  // Comparing the serialised text pins the key order as well as the values.
  for (const auto& p : found.value()) written.push_back(OJson(p).dump());
  EXPECT_EQ(
      written,
      (std::vector<std::string>{
          R"({"id":"bluetooth-0A:1B:2C:3D:4E:5F","name":"Thermal Printer","address":"0A:1B:2C:3D:4E:5F","type":"bluetooth","isConnected":false,"status":"Available","isDefault":false})",
          R"({"id":"bluetooth-33:44:55:66:77:88","name":"POS-58","address":"33:44:55:66:77:88","type":"bluetooth","isConnected":true,"status":"Connected","isDefault":false})",
          R"({"id":"bluetooth-44:55:66:77:88:99","name":"Subtitle Box","address":"44:55:66:77:88:99","type":"bluetooth","isConnected":false,"status":"Available","isDefault":false})"}));
  EXPECT_THAT(log, testing::StartsWith("🔍 Discovering Bluetooth printers...\n"
                                       "📡 Using Bluetooth adapter: "));
  // One unbroken string, so a line logged for a skipped device between these would fail the test.
  EXPECT_THAT(log, HasSubstr("✓ Found Bluetooth printer: Thermal Printer (0A:1B:2C:3D:4E:5F)\n"
                             "✓ Found Bluetooth printer: POS-58 (33:44:55:66:77:88)\n"
                             "✓ Found Bluetooth printer: Subtitle Box (44:55:66:77:88:99)\n"
                             "📋 Found 3 Bluetooth printer(s)\n"));
  // One scan of 5 seconds, on the sleeper rather than the wall clock.
  EXPECT_EQ(sleeper_.pauses(), std::vector<long>{5000});
}

TEST_F(BluetoothDiscovery, NoAdapterOrNoPrinterIsAnError) {
  ASSERT_TRUE(bus_.ready()) << bus_.error();
  FakeDevice headphones;
  headphones.address = "11:22:33:44:55:66";
  headphones.name = "Headphones";
  struct Case {
    const char* name;
    std::vector<FakeDevice> devices;
    int adapters;
    const char* expected;
    std::vector<long> pauses;
  };
  // Without an adapter the call returns before the scan, so no pause is recorded. The other two
  // rows wait the full 5000 ms before failing.
  const Case cases[] = {
      {"no_adapter", {}, 0, "No Bluetooth adapters found", {}},
      {"no_printer", {headphones}, 1, "No Bluetooth printers found", {5000}},
      {"no_device", {}, 1, "No Bluetooth printers found", {5000}},
  };
  for (const auto& c : cases) {
    // One sleeper serves all rows; without this the 5000 of one row would still be recorded in the
    // next.
    sleeper_.clear();
    std::string log;
    auto found = discover(c.devices, c.adapters, &log);
    ASSERT_FALSE(found.ok()) << c.name;
    EXPECT_EQ(found.error(), c.expected) << c.name;
    EXPECT_EQ(sleeper_.pauses(), c.pauses) << c.name;
    // The count line is printed only once the list is known not to be empty.
    EXPECT_EQ(log.find("📋"), std::string::npos) << c.name;
  }
}

}  // namespace
}  // namespace qm
