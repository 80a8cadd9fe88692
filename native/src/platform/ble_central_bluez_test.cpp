/*
 * Runs the BlueZ-backed central against a fake BlueZ service on a private bus. A test describes
 * its devices, hands them to a bench, takes an adapter from the bench's central and scans; listing
 * the peripherals then yields handles for connecting, discovering and writing. Results are checked
 * on both sides: what the handles return, and what the fake or the recording sleeper noted. Order
 * matters, since an adapter object lists nothing before its own scan and a peripheral has no
 * characteristics before discovery.
 */
#include "platform/ble_central_bluez.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bluez_bench.h"

namespace qm::ble {
namespace {

constexpr const char* kPrinter = "66:55:44:33:22:11";

// Asks the central for a new list each time and moves the first entry out of it, so two calls give
// two separate adapter objects, which the tests use to play two callers. Null stands for both a
// failed listing and an empty one, so callers check it before use.
std::unique_ptr<Adapter> first_adapter(Central& central) {
  auto adapters = central.adapters();
  if (!adapters.ok() || adapters.value().empty()) return nullptr;
  return std::move(adapters.value().front());
}

// The listed addresses, written as the fake BlueZ was given them.
std::vector<std::string> addresses(const std::vector<PeripheralHandle>& list) {
  std::vector<std::string> out;
  for (const auto& p : list) {
    const Address a = p->address();
    // Bytes are printed in index order, zero-padded and in upper case, so 0x0A becomes "0A" and
    // the text can be compared directly with the strings given to the fake.
    out.push_back(fmt::format("{:02X}:{:02X}:{:02X}:{:02X}:{:02X}:{:02X}", a[0], a[1], a[2], a[3],
                              a[4], a[5]));
  }
  return out;
}

TEST(BluezCentral, ListsEveryAdapterInOrder) {
  BluezBench bench({}, 2);
  ASSERT_TRUE(bench.ready()) << bench.error();
  auto adapters = bench.central.adapters();
  ASSERT_TRUE(adapters.ok()) << adapters.error();
  ASSERT_EQ(adapters.value().size(), 2u);
  EXPECT_EQ(adapters.value()[0]->description(), "hci0 (00:1A:7D:DA:71:13)");
  // Both fake adapters carry the same address, so only the hci name tells them apart and proves
  // the order.
  EXPECT_EQ(adapters.value()[1]->description(), "hci1 (00:1A:7D:DA:71:13)");
}

TEST(BluezCentral, NoBlueZOnTheBusIsAnError) {
  PrivateDbus bus;
  ASSERT_TRUE(bus.ready()) << bus.error();
  // Building the central on a bus without BlueZ is not itself checked for failure; the error
  // surfaces from the first call that needs the service.
  BluezCentral central(BluezOptions{bus.address()});
  auto adapters = central.adapters();
  ASSERT_FALSE(adapters.ok());
  // Only the D-Bus error name is required, so the wording around it may vary.
  EXPECT_NE(adapters.error().find("org.freedesktop.DBus.Error.ServiceUnknown"), std::string::npos)
      << adapters.error();
}

// The second argument of advertising_printer sets when a device shows up: with 2 it is missing
// from the first listing after the scan starts and present in the second, with 0 it does not
// advertise.
TEST(BluezCentral, AnAdapterListsOnlyWhatItsOwnScanHasSeen) {
  FakeDevice late = advertising_printer(kPrinter, 2);
  FakeDevice silent = advertising_printer("11:11:11:11:11:11", 0);  // in range, never advertises
  FakeDevice linked = advertising_printer("22:22:22:22:22:22", 0);
  linked.connected = true;  // connected devices do not advertise but are present
  BluezBench bench({late, silent, linked});
  ASSERT_TRUE(bench.ready()) << bench.error();
  auto adapter = first_adapter(bench.central);
  ASSERT_NE(adapter, nullptr);

  // Even the connected device is left out here, because this adapter object has not scanned yet.
  auto before = adapter->peripherals();
  ASSERT_TRUE(before.ok()) << before.error();
  EXPECT_TRUE(before.value().empty()) << "a fresh adapter object has seen nothing";

  ASSERT_TRUE(adapter->start_scan({}).ok());
  auto first = adapter->peripherals();
  ASSERT_TRUE(first.ok()) << first.error();
  // Only the linked device is present on the first listing; the late printer has not advertised
  // yet and the silent one must not appear.
  EXPECT_EQ(addresses(first.value()), (std::vector<std::string>{"22:22:22:22:22:22"}));
  auto second = adapter->peripherals();
  ASSERT_TRUE(second.ok()) << second.error();
  EXPECT_EQ(addresses(second.value()), (std::vector<std::string>{"22:22:22:22:22:22", kPrinter}));
  EXPECT_EQ(second.value()[1]->local_name(), "POS-58 Printer");

  ASSERT_TRUE(adapter->stop_scan().ok());
  auto after = adapter->peripherals();
  ASSERT_TRUE(after.ok()) << after.error();
  EXPECT_EQ(addresses(after.value()), addresses(second.value())) << "seen devices stay listed";

  // Another caller's adapter object has its own history.
  auto other = first_adapter(bench.central);
  // Taken while the first adapter object already lists two devices, so an empty result shows that
  // the history is not shared between objects.
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->peripherals().value().empty());
}

TEST(BluezCentral, ScansAreCountedPerAdapterObject) {
  BluezBench bench({});
  ASSERT_TRUE(bench.ready()) << bench.error();
  auto adapter = first_adapter(bench.central);
  ASSERT_NE(adapter, nullptr);
  // The surplus stop must not upset the count: the next start still has to reach BlueZ, which the
  // call count of 1 below confirms.
  EXPECT_TRUE(adapter->stop_scan().ok()) << "stopping with no scan running does nothing";
  ASSERT_TRUE(adapter->start_scan({}).ok());
  // The second start on the same object only raises its count, so the fake still sees one
  // StartDiscovery call.
  ASSERT_TRUE(adapter->start_scan({}).ok());
  EXPECT_EQ(bench.fake.start_discovery_calls(), 1);
  // Two separate callers scan at once: BlueZ keeps a session for each.
  auto other = first_adapter(bench.central);
  ASSERT_NE(other, nullptr);
  auto started = other->start_scan({});
  EXPECT_TRUE(started.ok()) << started.error();
  // The other object starts at zero, so its first start is passed on and the total goes from 1 to
  // 2.
  EXPECT_EQ(bench.fake.start_discovery_calls(), 2);
  // Two starts on this object are balanced by two stops; the other object needs only one.
  EXPECT_TRUE(adapter->stop_scan().ok());
  EXPECT_TRUE(adapter->stop_scan().ok());
  EXPECT_TRUE(other->stop_scan().ok());
}

TEST(BluezCentral, ConnectsDiscoversWritesAndDisconnects) {
  BluezBench bench({advertising_printer(kPrinter)});
  ASSERT_TRUE(bench.ready()) << bench.error();
  auto adapter = first_adapter(bench.central);
  ASSERT_NE(adapter, nullptr);
  ASSERT_TRUE(adapter->start_scan({}).ok());
  auto seen = adapter->peripherals();
  // The size check also guards the index below, and the assertion stops the test before an empty
  // list is read.
  ASSERT_TRUE(seen.ok() && seen.value().size() == 1u);
  PeripheralHandle printer = seen.value()[0];
  EXPECT_EQ(printer->address(), (Address{0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));

  EXPECT_EQ(printer->is_connected().value(), false);
  EXPECT_TRUE(printer->characteristics().empty()) << "nothing is known before discovery";
  ASSERT_TRUE(printer->connect().ok());
  EXPECT_EQ(printer->is_connected().value(), true);
  ASSERT_TRUE(printer->discover_services().ok());

  // Sorted by UUID, then service; flags as GATT property bits.
  const std::vector<std::pair<std::string, std::uint8_t>> expected = {
      {"00002a00-0000-1000-8000-00805f9b34fb", kPropRead | kPropWrite},
      {"00002a01-0000-1000-8000-00805f9b34fb", kPropRead},
      {"49535343-1e4d-4bd9-ba61-23c647249616", kPropNotify},
      {"49535343-8841-43f4-a8d4-ecbe34729bb3", kPropWrite | kPropWriteWithoutResponse},
  };
  const auto found = printer->characteristics();
  // Must be fatal: the loop indexes both lists by the same position, so a shorter expected list
  // would be read past its end. Comparing by position also makes the order part of what is tested.
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].uuid, expected[i].first);
    EXPECT_EQ(found[i].properties, expected[i].second) << found[i].uuid;
  }
  // Entry 3 is the one characteristic that allows both kinds of write, which is why both writes
  // below go to it.
  EXPECT_EQ(found[3].service_uuid, "49535343-fe7d-4ae5-8fa9-9fafd205e455");

  const std::vector<std::uint8_t> a = {0x1B, 0x40}, b = {'h', 'i', '\n'};
  ASSERT_TRUE(printer->write(found[3], a, WriteMode::with_response).ok());
  ASSERT_TRUE(printer->write(found[3], b, WriteMode::without_response).ok());
  // The fake records the write type BlueZ was given: with_response arrives as "request" and
  // without_response as "command", in the order sent.
  const auto writes = bench.fake.writes(kPrinter);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].bytes, a);
  EXPECT_EQ(writes[0].type, "request");
  EXPECT_EQ(writes[1].bytes, b);
  EXPECT_EQ(writes[1].type, "command");

  ASSERT_TRUE(printer->disconnect().ok());
  EXPECT_EQ(printer->is_connected().value(), false);
  // The characteristic found earlier is still accepted as an argument after the disconnect; the
  // refusal comes back as the bus error's name and message joined by a colon.
  auto late_write = printer->write(found[3], a, WriteMode::with_response);
  ASSERT_FALSE(late_write.ok());
  EXPECT_EQ(late_write.error(), "org.bluez.Error.Failed: Not connected");
}

TEST(BluezCentral, FailuresCarryTheBusErrorText) {
  // Given first but listed second, so the indexes into the scan result below are the reverse of
  // the order here.
  FakeDevice refusing = advertising_printer(kPrinter);
  refusing.connect_error = "le-connection-abort-by-local";
  FakeDevice unresolved = advertising_printer("11:22:33:44:55:66");
  unresolved.resolves_services = false;
  BluezBench bench({refusing, unresolved});
  ASSERT_TRUE(bench.ready()) << bench.error();
  auto adapter = first_adapter(bench.central);
  ASSERT_NE(adapter, nullptr);
  ASSERT_TRUE(adapter->start_scan({}).ok());
  auto seen = adapter->peripherals();
  ASSERT_TRUE(seen.ok() && seen.value().size() == 2u);

  auto refused = seen.value()[1]->connect();  // 66:55:… sorts after 11:22:…
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "org.bluez.Error.Failed: le-connection-abort-by-local");

  // The services wait is bounded: the bench allows 1 s in 100 ms steps.
  auto& never = seen.value()[0];
  ASSERT_TRUE(never->connect().ok()) << "a link without resolved services still counts";
  // Drops pauses recorded while scanning and connecting, so that only those of the discovery are
  // counted.
  bench.sleeper.clear();
  auto discovered = never->discover_services();
  ASSERT_FALSE(discovered.ok());
  EXPECT_EQ(discovered.error(), "Services were not resolved within 1000 ms");
  // Ten pauses of 100 ms make up the 1000 ms in the message. The parentheses matter: braces would
  // build a two-element vector holding 10 and 100.
  EXPECT_EQ(bench.sleeper.pauses(), std::vector<long>(10, 100));

  // The handle outlives the device, and reading its state must then give an error, not a plain
  // "not connected".
  bench.fake.remove_device("11:22:33:44:55:66");
  EXPECT_FALSE(never->is_connected().ok()) << "a vanished device's state cannot be read";
}

}  // namespace
}  // namespace qm::ble
