/*
 * Tests the Bluetooth connection routine and the pool commands against a fake BlueZ service,
 * checking results together with log lines, pauses and request counts. Most tests build a BleBench
 * from FakeDevice descriptions, connect through its environment, change the fake device's state
 * and then run the command under test. Each bench has its own pool, so entries do not carry over
 * between cases. The last test instead goes through the Dispatcher and the process-wide pool,
 * which has to be without an entry for the printer.
 */
#include "printing/ble_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ble_bench.h"
#include "bridge/dispatcher.h"

namespace qm {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

constexpr const char* kAddress = "00:1B:10:AF:3C:9E";

// Matches whole lines only. The added leading newline lets the first line match too: "b" is not
// found in "ab\n", but "ab" is. The last line counts only if it ends in a newline.
bool has_line(const std::string& log, const std::string& line) {
  return ("\n" + log).find("\n" + line + "\n") != std::string::npos;
}

TEST(ConnectBluetoothPrinter, DeviceSeenOnTheThirdScanAttemptIsConnectedAndPooled) {
  // The 3 makes the device show up in the third scan listing, so the cached list and the first two
  // attempts come back empty.
  BleBench bench({advertising_printer(kAddress, 3)});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);

  // The log is read back before any ASSERT, here and in the other tests. An ASSERT returns early,
  // and googletest allows one stderr capture at a time, so a capture left open would break the
  // next one.
  CaptureStderr();
  auto connected = connect_bluetooth_printer(printer, bench.env);
  const std::string log = GetCapturedStderr();
  ASSERT_TRUE(connected.ok()) << connected.error() << "\n" << log;

  const std::string expected =
      "🔵 Connecting to Bluetooth printer: Counter Printer\n"
      "🔍 Checking cached peripherals...\n"
      "   Found 0 cached peripheral(s)\n"
      "⚠️ Printer not in cache, starting extended scan for 00:1B:10:AF:3C:9E...\n"
      "   Scan attempt 1/10 - Found 0 device(s)\n"
      "   Scan attempt 2/10 - Found 0 device(s)\n"
      "   Scan attempt 3/10 - Found 1 device(s)\n"
      "   ✓ Found target printer!\n"
      "Connecting to Counter Printer...\n"
      "✓ Connected to Counter Printer\n"
      "📡 Discovering services...\n"
      "✓ Discovered 4 characteristics\n"
      "  Characteristic: 00002a00-0000-1000-8000-00805f9b34fb\n"
      "    Write: true, WriteWithoutResponse: false\n"
      "  Characteristic: 00002a01-0000-1000-8000-00805f9b34fb\n"
      "    Write: false, WriteWithoutResponse: false\n"
      "  Characteristic: 49535343-1e4d-4bd9-ba61-23c647249616\n"
      "    Write: false, WriteWithoutResponse: false\n"
      "  Characteristic: 49535343-8841-43f4-a8d4-ecbe34729bb3\n"
      "    Write: true, WriteWithoutResponse: true\n"
      "✓ Found writable characteristic, connection ready\n";
  // Comparing the whole text also fixes the order of the steps, and shows that discovery gave no
  // warning.
  EXPECT_EQ(log, expected);
  // 500 ms before the scan, 1000 ms before each listing, 1000 ms before the
  // re-check, 500 ms after discovery.
  EXPECT_EQ(bench.sleeper.pauses(), (std::vector<long>{500, 1000, 1000, 1000, 1000, 500}));
  EXPECT_TRUE(bench.pool.contains(printer.id));
  EXPECT_TRUE(bench.fake.connected(kAddress));
}

TEST(ConnectBluetoothPrinter, AnAddressNeverSeenFailsAfterTenAttempts) {
  BleBench bench({advertising_printer(kAddress, 1)});
  ASSERT_TRUE(bench.ready()) << bench.error();
  // Lower case never matches the upper-case address text.
  const PrinterDevice printer = bluetooth_record("00:1b:10:af:3c:9e");

  CaptureStderr();
  auto connected = connect_bluetooth_printer(printer, bench.env);
  const std::string log = GetCapturedStderr();
  ASSERT_FALSE(connected.ok());
  EXPECT_EQ(connected.error(),
            "Printer 00:1b:10:af:3c:9e not found after scanning. Please ensure:\n"
            "1. Printer is powered on\n2. Printer is within range\n"
            "3. Printer is not connected to another device\n"
            "4. Try turning printer off and on again");
  // The device is listed in each attempt, so it is the address comparison that fails and not the
  // scan.
  EXPECT_TRUE(has_line(log, "   Scan attempt 1/10 - Found 1 device(s)"));
  EXPECT_TRUE(has_line(log, "   Scan attempt 10/10 - Found 1 device(s)"));
  EXPECT_EQ(log.find("Found target printer"), std::string::npos);
  // One pause before the scan and ten attempts, with nothing after them, because no connection is
  // tried.
  EXPECT_EQ(bench.sleeper.pauses(),
            (std::vector<long>{500, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}));
  EXPECT_FALSE(bench.pool.contains(printer.id));
}

// One way for the connection routine to fail. `adapters` is the number of adapters the bench
// offers, and `error` is the complete expected text, not a part of it.
struct FailureCase {
  const char* name;
  int adapters;
  FakeDevice device;
  const char* error;
};

TEST(ConnectBluetoothPrinter, FailuresLeaveThePoolAsItWasAndDisconnectNothing) {
  FakeDevice refusing = advertising_printer(kAddress);
  refusing.connect_error = "Software caused connection abort";
  FakeDevice dropping = advertising_printer(kAddress);
  dropping.link_holds = false;
  // The cases follow the order of the routine's exits: before the search, at connect(), and at the
  // re-check after it. BlueZ's error name comes before the device's own message in the second
  // text.
  const FailureCase cases[] = {
      {"no adapter", 0, advertising_printer(kAddress), "No Bluetooth adapters found"},
      {"connect refused", 1, refusing,
       "Failed to connect: org.bluez.Error.Failed: Software caused connection abort"},
      {"link not up after connect", 1, dropping,
       "Connection failed - device not connected after connect()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BleBench bench({c.device}, c.adapters);
    ASSERT_TRUE(bench.ready()) << bench.error();
    const PrinterDevice printer = bluetooth_record(kAddress);
    CaptureStderr();
    auto connected = connect_bluetooth_printer(printer, bench.env);
    const std::string log = GetCapturedStderr();
    ASSERT_FALSE(connected.ok());
    EXPECT_EQ(connected.error(), c.error);
    EXPECT_FALSE(bench.pool.contains(printer.id));
    // This matters most for the dropped link, where connect() itself succeeded and the routine
    // still sends no disconnect.
    EXPECT_EQ(bench.fake.disconnect_calls(kAddress), 0);
    // Without an adapter the routine stops before it looks at cached peripherals, so only its
    // opening line is logged.
    if (c.adapters == 0) {
      EXPECT_EQ(log, "🔵 Connecting to Bluetooth printer: Counter Printer\n");
    }
  }
}

TEST(ConnectBluetoothPrinter, BusWithoutBluezFailsToGetAdapters) {
  // No service owns the BlueZ name on this private bus, so the request for adapters itself fails.
  // That differs from a running BlueZ with no adapter, which gives an empty list.
  PrivateDbus bus;
  ASSERT_TRUE(bus.ready()) << bus.error();
  ble::BluezCentral central(ble::BluezOptions{bus.address()});
  RecordingSleeper clock;
  BlePool pool;
  auto connected = connect_bluetooth_printer(bluetooth_record(kAddress), {&central, &clock, &pool});
  ASSERT_FALSE(connected.ok());
  // Only the start is compared, because the rest of the message is worded by the bus.
  EXPECT_TRUE(connected.error().starts_with(
      "Failed to get BLE adapters: org.freedesktop.DBus.Error.ServiceUnknown: "))
      << connected.error();
}

TEST(ConnectBluetoothPrinter, DeviceAlreadyConnectedIsNotConnectedAgain) {
  FakeDevice linked = advertising_printer(kAddress, 0);
  linked.connected = true;
  BleBench bench({linked});
  ASSERT_TRUE(bench.ready()) << bench.error();
  CaptureStderr();
  auto connected = connect_bluetooth_printer(bluetooth_record(kAddress), bench.env);
  const std::string log = GetCapturedStderr();
  ASSERT_TRUE(connected.ok()) << connected.error();
  EXPECT_TRUE(has_line(log, "Device Counter Printer is already connected at OS level."));
  EXPECT_EQ(log.find("Connecting to Counter Printer..."), std::string::npos);
  // The fake counts connect requests, so zero shows that the existing link was used as it stood.
  EXPECT_EQ(bench.fake.connect_calls(kAddress), 0);
  // These are the pause before the scan, one scan attempt and the pause after discovery. The 1000
  // ms pause after connecting is absent because it belongs to the skipped branch.
  EXPECT_EQ(bench.sleeper.pauses(), (std::vector<long>{500, 1000, 500}));
}

// Neither a failed discovery nor a lack of writable characteristics fails the connection; both end
// with a warning and a pooled handle.
TEST(ConnectBluetoothPrinter, WeakServicesOnlyWarn) {
  FakeDevice unresolved = advertising_printer(kAddress);
  unresolved.resolves_services = false;
  FakeDevice read_only = advertising_printer(kAddress);
  // This characteristic offers only read and notify, so neither of the two write flags is set.
  read_only.services = {{"49535343-fe7d-4ae5-8fa9-9fafd205e455",
                         {{"49535343-1e4d-4bd9-ba61-23c647249616", {"read", "notify"}}}}};
  const std::pair<FakeDevice, const char*> cases[] = {
      {unresolved,
       "Warning: Service discovery failed: Services were not resolved within 1000 ms. Proceeding "
       "as connected."},
      {read_only,
       "Warning: No writable characteristic found immediately. Printer might need time to "
       "initialize services."},
  };
  for (const auto& [device, warning] : cases) {
    SCOPED_TRACE(warning);
    BleBench bench({device});
    ASSERT_TRUE(bench.ready()) << bench.error();
    CaptureStderr();
    auto connected = connect_bluetooth_printer(bluetooth_record(kAddress), bench.env);
    const std::string log = GetCapturedStderr();
    ASSERT_TRUE(connected.ok()) << connected.error();
    EXPECT_TRUE(has_line(log, warning)) << log;
    // The pool key is the record's id, which is "bluetooth-" followed by the address, and not the
    // bare address.
    EXPECT_TRUE(bench.pool.contains("bluetooth-" + std::string(kAddress)));
  }
}

TEST(ConnectBluetoothPrinter, ConnectingTwiceKeepsTheLaterHandle) {
  BleBench bench({advertising_printer(kAddress)});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);
  ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());
  // look_up returns a copy, which keeps the first device object alive after its entry is replaced.
  // The second object therefore cannot reuse the same memory, and comparing the pointers is
  // reliable.
  const auto first = bench.pool.look_up(printer.id);
  ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());
  const auto second = bench.pool.look_up(printer.id);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->get(), second->get());
}

TEST(ReconnectBluetoothPrinter, AnEntryCountsAsConnectedWithoutAskingTheDevice) {
  BleBench bench({advertising_printer(kAddress)});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);
  ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());
  // The link goes down behind the pool's back: the entry stays, and reconnect does not notice.
  bench.fake.set_connected(kAddress, false);  // switched off
  // Forgets the pauses of the first connection, so the check for no pauses below covers the
  // reconnect alone.
  bench.sleeper.clear();

  CaptureStderr();
  auto again = reconnect_bluetooth_printer(printer, bench.env);
  EXPECT_EQ(GetCapturedStderr(),
            "🔄 Auto-reconnect requested for Bluetooth printer: Counter Printer\n"
            "   ✓ Printer already connected, skipping reconnection\n");
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again.value());
  // The single request is the one made by the setup; reconnecting added none.
  EXPECT_EQ(bench.fake.connect_calls(kAddress), 1);
  EXPECT_TRUE(bench.sleeper.pauses().empty());
}

TEST(ReconnectBluetoothPrinter, WithoutAnEntryRunsTheConnectionRoutine) {
  FakeDevice refusing = advertising_printer("11:22:33:44:55:66");
  refusing.connect_error = "Page Timeout";
  // Both devices share one bench, so a successful and a refused reconnect can be compared in a
  // single log.
  BleBench bench({advertising_printer(kAddress), refusing});
  ASSERT_TRUE(bench.ready()) << bench.error();

  CaptureStderr();
  auto connected = reconnect_bluetooth_printer(bluetooth_record(kAddress), bench.env);
  auto refused = reconnect_bluetooth_printer(bluetooth_record("11:22:33:44:55:66"), bench.env);
  const std::string log = GetCapturedStderr();

  ASSERT_TRUE(connected.ok()) << connected.error();
  EXPECT_TRUE(bench.pool.contains("bluetooth-" + std::string(kAddress)));
  EXPECT_TRUE(has_line(log, "   Printer not in pool, attempting fresh connection..."));
  EXPECT_TRUE(has_line(log, "✅ Auto-reconnection successful"));
  ASSERT_FALSE(refused.ok());
  // The connection routine's error comes through without an added prefix; only the log line puts
  // its own words in front.
  EXPECT_EQ(refused.error(), "Failed to connect: org.bluez.Error.Failed: Page Timeout");
  EXPECT_TRUE(has_line(log, "❌ Auto-reconnection failed: " + refused.error()));
  EXPECT_EQ(bench.sleeper.pauses().front(), 500) << "the pause before connecting";
}

TEST(CheckBluetoothPrinterStatus, DeadEntriesAreRemoved) {
  // One state of the pool entry and its device. `change` runs after connecting and alters the
  // fake; null leaves it alone. `entry_after` tells whether the entry should survive the check.
  struct Case {
    const char* name;
    bool pooled;
    void (*change)(FakeBluez&);
    bool answer;
    bool entry_after;
    const char* line;
  };
  const Case cases[] = {
      {"no entry", false, nullptr, false, false, "   Status: ✗ Not in connection pool"},
      {"connected", true, nullptr, true, true, "   Status: ✓ Connected and verified"},
      {"switched off", true, [](FakeBluez& f) { f.set_connected(kAddress, false); }, false, false,
       "   Status: ✗ In pool but disconnected - cleaning up"},
      {"device gone", true, [](FakeBluez& f) { f.remove_device(kAddress); }, false, false,
       "   Status: ✗ Error checking connection: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BleBench bench({advertising_printer(kAddress)});
    ASSERT_TRUE(bench.ready()) << bench.error();
    const PrinterDevice printer = bluetooth_record(kAddress);
    if (c.pooled) {
      ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());
    }
    if (c.change != nullptr) c.change(bench.fake);

    CaptureStderr();
    auto status = check_bluetooth_printer_status(printer, bench.env);
    const std::string log = GetCapturedStderr();
    // Even a state that cannot be read gives a successful result holding false, so the caller has
    // no error to handle.
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(status.value(), c.answer);
    EXPECT_EQ(bench.pool.contains(printer.id), c.entry_after);
    // A substring search is used because the text for the missing device is only the start of its
    // line; the error and "cleaning up" follow it.
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    EXPECT_EQ(bench.fake.disconnect_calls(kAddress), 0) << "removal makes no disconnect request";
  }
}

// Shows how the two commands depend on each other: reconnect alone would accept the stale entry,
// so the status check has to remove it before a new connection is made.
TEST(CheckBluetoothPrinterStatus, AfterRemovalReconnectConnectsAgain) {
  BleBench bench({advertising_printer(kAddress)});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);
  ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());
  bench.fake.set_connected(kAddress, false);
  EXPECT_FALSE(check_bluetooth_printer_status(printer, bench.env).value());
  ASSERT_TRUE(reconnect_bluetooth_printer(printer, bench.env).ok());
  // One request from the setup and one from the reconnect.
  EXPECT_EQ(bench.fake.connect_calls(kAddress), 2);
  EXPECT_TRUE(check_bluetooth_printer_status(printer, bench.env).value());
}

TEST(DisconnectBluetoothPrinter, DisconnectsOnceThenFindsNothing) {
  BleBench bench({advertising_printer(kAddress)});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);
  ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());

  CaptureStderr();
  auto first = disconnect_bluetooth_printer(printer, bench.env);
  // The first call has already taken the entry out, so this one fails at the pool and sends
  // nothing to the device, which is why the count below stays at one.
  auto second = disconnect_bluetooth_printer(printer, bench.env);
  const std::string log = GetCapturedStderr();
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_TRUE(has_line(log, "✓ Disconnected from Counter Printer"));
  EXPECT_FALSE(bench.fake.connected(kAddress));
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(second.error(), "Printer not connected");
  EXPECT_EQ(bench.fake.disconnect_calls(kAddress), 1);
}

TEST(DisconnectBluetoothPrinter, AFailedDisconnectStillRemovesTheEntry) {
  FakeDevice stubborn = advertising_printer(kAddress);
  // The device refuses the request, but by then its entry has already left the pool.
  stubborn.disconnect_error = "In Progress";
  BleBench bench({stubborn});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);
  ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());

  auto closed = disconnect_bluetooth_printer(printer, bench.env);
  ASSERT_FALSE(closed.ok());
  EXPECT_EQ(closed.error(), "Failed to disconnect: org.bluez.Error.Failed: In Progress");
  EXPECT_FALSE(bench.pool.contains(printer.id));
  // The answer comes from the missing entry; the device, whose link was not closed, is not asked.
  EXPECT_FALSE(check_bluetooth_printer_status(printer, bench.env).value());
}

TEST(FindPeripheralByAddress, LogsEveryCandidateUpToTheMatch) {
  // The wanted address sits in the middle, so the test can show both that an earlier mismatch is
  // passed over and that the search stops at the match.
  BleBench bench({advertising_printer("00:00:00:00:00:01"), advertising_printer(kAddress),
                  advertising_printer("FF:FF:FF:FF:FF:FF")});
  ASSERT_TRUE(bench.ready()) << bench.error();
  auto adapters = bench.central.adapters();
  ASSERT_TRUE(adapters.ok() && !adapters.value().empty());
  // This is only a reference: `adapters` owns the object and must stay in scope while it is used.
  auto& adapter = *adapters.value().front();
  ASSERT_TRUE(adapter.start_scan({}).ok());
  const auto seen = adapter.peripherals().value();
  ASSERT_EQ(seen.size(), 3u);

  CaptureStderr();
  auto logged = find_peripheral_by_address(seen, kAddress, MatchLog::each_candidate);
  auto silent = find_peripheral_by_address(seen, kAddress, MatchLog::silent);
  auto none = find_peripheral_by_address(seen, "00:1b:10:af:3c:9e", MatchLog::silent);
  // Two lines for three devices: the one after the match is not examined, and the two silent
  // searches add nothing, not even the one that finds no match.
  EXPECT_EQ(GetCapturedStderr(),
            "   Checking: 00:00:00:00:00:01 vs 00:1B:10:AF:3C:9E\n"
            "   Checking: 00:1B:10:AF:3C:9E vs 00:1B:10:AF:3C:9E\n");
  // Comparing handles shows that the listed object itself is returned, not another one with an
  // equal address.
  EXPECT_EQ(logged, seen[1]);
  EXPECT_EQ(silent, seen[1]);
  EXPECT_EQ(none, nullptr);
}

// The page's commands through the dispatcher, on the process-wide pool.
// None of these cases reaches the radio: the pool holds no entry.
TEST(BluetoothCommands, AnswerThroughTheBridge) {
  const AppHandle app{"/nonexistent", "/nonexistent", nullptr};
  HttpClient client;
  asio::thread_pool workers{1};
  const Dispatcher dispatcher{app, client, workers};
  const Json unknown_printer = {{"id", "bluetooth-" + std::string(kAddress)},
                                {"name", "Counter Printer"},
                                {"address", kAddress},
                                {"type", "bluetooth"},
                                {"isConnected", false},
                                {"status", "Available"}};
  // `answer` holds the expected value of a successful command. When it is empty the command must
  // fail with `error`.
  struct Case {
    const char* command;
    Json args;
    std::optional<bool> answer;
    const char* error;
  };
  // The first two cases reach the pool and find no entry. The other two fail while the `printer`
  // argument is decoded, once because the key is absent and once because a string stands where an
  // object is expected.
  const Case cases[] = {
      {"check_bluetooth_printer_status", Json{{"printer", unknown_printer}}, false, ""},
      {"disconnect_bluetooth_printer", Json{{"printer", unknown_printer}}, std::nullopt,
       "Printer not connected"},
      {"reconnect_bluetooth_printer", Json::object(), std::nullopt,
       "invalid args `printer` for command `reconnect_bluetooth_printer`: command "
       "reconnect_bluetooth_printer missing required key printer"},
      {"check_bluetooth_printer_status", Json{{"printer", "x"}}, std::nullopt,
       "invalid args `printer` for command `check_bluetooth_printer_status`: invalid type: "
       "string \"x\", expected struct PrinterDevice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    auto result = dispatcher.run(c.command, c.args);
    if (c.answer) {
      ASSERT_TRUE(result.ok()) << result.error();
      // A false answer is still a successful result, so the value is compared separately from
      // ok().
      EXPECT_EQ(result.value(), OJson(*c.answer));
    } else {
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error(), c.error);
    }
  }
}

}  // namespace
}  // namespace qm
