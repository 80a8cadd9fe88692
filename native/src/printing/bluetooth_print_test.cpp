/*
 * Exercises the characteristic choice, the chunking and the retry loop against a fake Bluetooth
 * device. Most tests build a BleBench, require ready(), print through bench.env and then compare
 * the bytes the fake received with the payload, often along with the captured log, the recorded
 * pauses or the call counts. Connecting before the print puts a handle in the pool, so attempt 0
 * finds it there; tests that leave this step out go through the initial connection instead.
 */
#include "printing/bluetooth_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <numeric>
#include <string>
#include <vector>

#include "ble_bench.h"
#include "escpos_decode.h"
#include "printing/router.h"

namespace qm {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

constexpr const char* kAddress = "00:1B:10:AF:3C:9E";

// The values start at 7 and wrap from 255 to 0, so the byte at index 249 is 0. Neighbouring chunks
// therefore differ, and losing or swapping them shows when the received bytes are compared.
std::vector<std::uint8_t> payload(std::size_t size) {
  std::vector<std::uint8_t> out(size);
  std::iota(out.begin(), out.end(), std::uint8_t{7});  // every chunk differs
  return out;
}

// Matches by plain substring and keeps the order of the log, so callers can compare the whole list
// or just its size.
std::vector<std::string> lines_with(const std::string& log, const std::string& part) {
  std::vector<std::string> out;
  for (std::string& line : testing_escpos::lines_of(log)) {
    if (line.find(part) != std::string::npos) out.push_back(std::move(line));
  }
  return out;
}

// Lets a test count one kind of pause while ignoring the others recorded in the same run, such as
// the 300 ms wait after discovery.
long count_of(const std::vector<long>& pauses, long value) {
  return std::count(pauses.begin(), pauses.end(), value);
}

TEST(PrintCharacteristic, PrefersVendorCharacteristicsThenAnyWritableOne) {
  using ble::Characteristic;
  // Writable, but its UUID has the 00002a prefix. It stands first in the sets that contain it, so
  // a choice that simply took the first writable entry would fail the vendor cases.
  const Characteristic name_char{"00002a00-0000-1000-8000-00805f9b34fb", "s1", ble::kPropWrite, ""};
  // Has no write bit, so neither pass may choose it, even though it is a vendor characteristic and
  // precedes the expected one in the second case.
  const Characteristic vendor_read{"49535343-aca3-481c-91ec-d85e28a60318", "s2", ble::kPropRead,
                                   ""};
  const Characteristic vendor_cmd{"49535343-8841-43f4-a8d4-ecbe34729bb3", "s2",
                                  ble::kPropWriteWithoutResponse, ""};
  const Characteristic vendor_req{"bef8d6c9-9c21-4c9e-b632-bd58c1009f9f", "s3", ble::kPropWrite,
                                  ""};
  struct Case {
    const char* name;
    std::vector<Characteristic> set;
    std::optional<Characteristic> choice;
  };
  // The first case also shows that list order decides between two writable vendor entries, here
  // the one without response before the one with it. In the third, the first pass rejects
  // name_char for its prefix and vendor_read for its missing write bit, and the second pass then
  // returns name_char.
  const Case cases[] = {
      {"vendor over assigned", {name_char, vendor_cmd, vendor_req}, vendor_cmd},
      {"first writable vendor", {name_char, vendor_read, vendor_req}, vendor_req},
      {"assigned when nothing else is writable", {name_char, vendor_read}, name_char},
      {"nothing writable", {vendor_read}, std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(print_characteristic(c.set), c.choice);
  }
}

TEST(PrintViaBluetooth, PayloadGoesOutInTwentyByteChunks) {
  struct Case {
    std::size_t size;
    std::size_t writes;
    std::vector<std::string> chunk_lines;
  };
  // The sizes sit on the edges of the rounding and of the progress log. 201 bytes need (201 + 19)
  // / 20 = 11 writes, the last of a single byte. With 2001 bytes, index 100 is both a multiple of
  // 100 and the last, so it is logged once; with 2021 bytes, indexes 100 and 101 are logged
  // separately.
  const Case cases[] = {
      {0, 0, {}},
      {20, 1, {"  Chunk 1/1..."}},
      {201, 11, {"  Chunk 1/11...", "  Chunk 11/11..."}},
      {2001, 101, {"  Chunk 1/101...", "  Chunk 101/101..."}},
      {2021, 102, {"  Chunk 1/102...", "  Chunk 101/102...", "  Chunk 102/102..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // A new bench for each size keeps the writes, pauses and pool entry of one case out of the
    // next.
    BleBench bench({advertising_printer(kAddress)});
    ASSERT_TRUE(bench.ready()) << bench.error();
    const PrinterDevice printer = bluetooth_record(kAddress);
    ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());
    // Discards whatever pauses the connect recorded, so that the exact list checked below belongs
    // to the print alone.
    bench.sleeper.clear();
    const auto bytes = payload(c.size);

    CaptureStderr();
    auto sent = print_via_bluetooth(printer, bytes, bench.env);
    const std::string log = GetCapturedStderr();
    ASSERT_TRUE(sent.ok()) << sent.error() << "\n" << log;

    const auto writes = bench.fake.writes(kAddress);
    ASSERT_EQ(writes.size(), c.writes);
    for (const auto& w : writes) {
      EXPECT_LE(w.bytes.size(), 20u);
      EXPECT_EQ(w.type, "command") << "a characteristic with both bits is written without response";
      EXPECT_EQ(w.characteristic_uuid, "49535343-8841-43f4-a8d4-ecbe34729bb3");
    }
    EXPECT_EQ(bench.fake.received(kAddress), bytes);
    EXPECT_EQ(lines_with(log, "  Chunk "), c.chunk_lines);
    EXPECT_NE(log.find("✓ Successfully sent all " + std::to_string(c.writes) +
                       " chunks to Bluetooth printer\n✅ Successfully sent data to printer\n"),
              std::string::npos);
    // The pooled link is up, so no reconnect waits are added, and the 300 ms after discovery is
    // spent even when the payload is empty.
    EXPECT_EQ(bench.sleeper.pauses(), std::vector<long>{300}) << "no pauses between commands";
    EXPECT_TRUE(bench.pool.contains(printer.id)) << "the connection serves the next print";
  }
}

TEST(PrintViaBluetooth, WriteWithResponsePausesAfterEveryChunk) {
  FakeDevice device = advertising_printer(kAddress);
  // Offers only the acknowledged kind of write, which forces the with-response mode that the
  // default fake printer does not reach.
  device.services = printer_services({"write"});
  BleBench bench({device});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);
  ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());
  bench.sleeper.clear();
  const auto bytes = payload(45);

  CaptureStderr();
  auto sent = print_via_bluetooth(printer, bytes, bench.env);
  const std::string log = GetCapturedStderr();
  ASSERT_TRUE(sent.ok()) << sent.error();
  EXPECT_NE(log.find("✓ Using characteristic: 49535343-8841-43f4-a8d4-ecbe34729bb3\n"
                     "  Using Write (with response)\n"),
            std::string::npos)
      << log;
  for (const auto& w : bench.fake.writes(kAddress)) EXPECT_EQ(w.type, "request");
  EXPECT_EQ(bench.fake.received(kAddress), bytes);
  // 45 bytes go out as 20, 20 and 5, so three 5 ms pauses follow the discovery wait; the last
  // chunk is followed by one too.
  EXPECT_EQ(bench.sleeper.pauses(), (std::vector<long>{300, 5, 5, 5}));
}

TEST(PrintViaBluetooth, PrinterOutsideThePoolIsConnectedFirst) {
  // Nothing connects this printer beforehand, so the look-up in attempt 0 comes back empty and the
  // print has to connect by itself.
  BleBench bench({advertising_printer(kAddress, 2)});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);
  const auto bytes = payload(64);

  CaptureStderr();
  auto sent = print_via_bluetooth(printer, bytes, bench.env);
  const std::string log = GetCapturedStderr();
  ASSERT_TRUE(sent.ok()) << sent.error();
  // The three lines must be adjacent, which shows that the initial connection is part of attempt 0
  // and is not announced as a retry.
  EXPECT_NE(log.find("📤 Sending 64 bytes to Bluetooth printer: Counter Printer\n"
                     "🔌 Printer not in connection pool, attempting initial connection...\n"
                     "🔵 Connecting to Bluetooth printer: Counter Printer\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(bench.fake.received(kAddress), bytes);
  EXPECT_TRUE(bench.pool.contains(printer.id));
}

TEST(PrintViaBluetooth, FailedWritesAreRetriedOnAFreshConnection) {
  // 201 bytes are 11 writes: the 3rd write fails on attempt 0, the 6th (chunk
  // 3 again) on attempt 1, and attempt 2 prints everything.
  FakeDevice flaky = advertising_printer(kAddress);
  // Writes are numbered across connections: attempt 0 uses 1 to 3, attempt 1 uses 4 to 6, and
  // attempt 2 sends its eleven chunks as 7 to 17.
  flaky.failing_writes = {3, 6};
  BleBench bench({flaky});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);
  ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());
  bench.sleeper.clear();
  const auto bytes = payload(201);

  CaptureStderr();
  auto sent = print_via_bluetooth(printer, bytes, bench.env);
  const std::string log = GetCapturedStderr();
  ASSERT_TRUE(sent.ok()) << sent.error() << "\n" << log;

  EXPECT_EQ(lines_with(log, "Retry attempt"),
            (std::vector<std::string>{"⚠️ Retry attempt 1/2 for Bluetooth printer...",
                                      "⚠️ Retry attempt 2/2 for Bluetooth printer..."}));
  EXPECT_EQ(lines_with(log, "❌ Failed at chunk").size(), 2u);
  // The searched text stops before the write number that ends the fake's error, because that
  // number differs between the two failures.
  EXPECT_EQ(lines_with(log,
                       "❌ Send internal error: Failed to write chunk 3 to characteristic: "
                       "org.bluez.Error.Failed: Operation failed with ATT error: 0x0e")
                .size(),
            2u);
  EXPECT_EQ(lines_with(log, "✓ Reconnected successfully").size(), 2u);
  EXPECT_EQ(lines_with(log, "✅ Successfully sent data to printer").size(), 1u);
  // Each retry waits 2 s before reconnecting and 2 s after.
  EXPECT_EQ(count_of(bench.sleeper.pauses(), 2000), 4);
  // The clean-up disconnects the old link before each reconnection.
  EXPECT_EQ(bench.fake.disconnect_calls(kAddress), 2);
  // One connect comes from the test's own set-up and one from each of the two retries.
  EXPECT_EQ(bench.fake.connect_calls(kAddress), 3);
  EXPECT_EQ(bench.fake.received(kAddress), bytes) << "the last connection carries one whole copy";
}

TEST(PrintViaBluetooth, ThreeFailedAttemptsAnswerTheRetriesText) {
  FakeDevice broken = advertising_printer(kAddress);
  // Each attempt fails on its first chunk, using up writes 1, 2 and 3. The expected text ends its
  // error with "(write 3)", which proves that the last attempt's failure is the one reported.
  broken.failing_writes = {1, 2, 3};
  BleBench bench({broken});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);
  ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());

  auto sent = print_via_bluetooth(printer, payload(201), bench.env);
  ASSERT_FALSE(sent.ok());
  EXPECT_EQ(sent.error(),
            "Failed to print after 2 retries. Last error: Failed to write chunk 1 to "
            "characteristic: org.bluez.Error.Failed: Operation failed with ATT error: 0x0e "
            "(write 3)\n"
            "\n"
            "Troubleshooting:\n"
            "1. Turn printer off and on again\n"
            "2. Move printer closer to computer\n"
            "3. Check if printer is connected to another device\n"
            "4. Remove printer from Windows Bluetooth settings and pair again");
}

TEST(PrintViaBluetooth, LostConnectionIsReplacedOnTheNextAttempt) {
  BleBench bench({advertising_printer(kAddress)});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);
  ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());
  // The pool still holds the handle, so the look-up succeeds and it is the is_connected check that
  // ends attempt 0, before any byte is written. Attempt 1 then removes the entry and reconnects.
  bench.fake.set_connected(kAddress, false);  // the printer dropped the link
  const auto bytes = payload(30);

  CaptureStderr();
  auto sent = print_via_bluetooth(printer, bytes, bench.env);
  const std::string log = GetCapturedStderr();
  ASSERT_TRUE(sent.ok()) << sent.error();
  EXPECT_EQ(lines_with(log, "⚠️ Bluetooth connection lost, will retry...").size(), 1u);
  EXPECT_EQ(lines_with(log, "Retry attempt").size(), 1u);
  EXPECT_EQ(bench.fake.received(kAddress), bytes);
}

TEST(PrintViaBluetooth, DeviceNeverFoundFailsAfterEveryAttempt) {
  BleBench bench({advertising_printer(kAddress, 0)});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);

  CaptureStderr();
  auto sent = print_via_bluetooth(printer, payload(10), bench.env);
  const std::string log = GetCapturedStderr();
  ASSERT_FALSE(sent.ok());
  const std::string not_found =
      "Printer 00:1B:10:AF:3C:9E not found after scanning. Please ensure:\n"
      "1. Printer is powered on\n2. Printer is within range\n"
      "3. Printer is not connected to another device\n"
      "4. Try turning printer off and on again";
  // Including the Troubleshooting heading in the prefix checks that the connect error is carried
  // over whole, with its own line breaks, and that the general advice follows it.
  EXPECT_TRUE(sent.error().starts_with("Failed to print after 2 retries. Last error: " + not_found +
                                       "\n\nTroubleshooting:\n"))
      << sent.error();
  // Attempt 0 connects silently; attempts 1 and 2 log their reconnection.
  EXPECT_EQ(lines_with(log, "❌ Reconnection failed: Printer 00:1B:10:AF:3C:9E not found").size(),
            2u);
  // Each of the three attempts runs its own connect, and each of those scans up to its tenth try.
  EXPECT_EQ(lines_with(log, "   Scan attempt 10/10").size(), 3u);
  // A failed connect leaves no entry behind, so the clean-up before each retry has nothing to
  // disconnect here.
  EXPECT_FALSE(bench.pool.contains(printer.id));
}

// Nothing serialises two documents to one printer: both share the pooled
// handle (and its bus connection) while status checks hold the pool's lock.
TEST(PrintViaBluetooth, ConcurrentDocumentsShareThePooledConnection) {
  BleBench bench({advertising_printer(kAddress)});
  ASSERT_TRUE(bench.ready()) << bench.error();
  const PrinterDevice printer = bluetooth_record(kAddress);
  ASSERT_TRUE(connect_bluetooth_printer(printer, bench.env).ok());
  const auto bytes = payload(201);

  CaptureStderr();
  // Captures the bench and the payload by reference. The futures are declared later and so are
  // destroyed first, and a future from std::async with launch::async waits for its task, so no
  // task outlives what it uses.
  auto print = [&] { return print_via_bluetooth(printer, bytes, bench.env); };
  auto first = std::async(std::launch::async, print);
  auto second = std::async(std::launch::async, print);
  auto status = std::async(std::launch::async, [&] {
    int connected = 0;
    for (int i = 0; i < 20; ++i)
      connected += check_bluetooth_printer_status(printer, bench.env).value();
    return connected;
  });
  // All three results are collected before the capture ends, so that no task is still logging when
  // stderr is restored.
  const auto a = first.get();
  const auto b = second.get();
  const int connected = status.get();
  GetCapturedStderr();
  EXPECT_TRUE(a.ok()) << a.error();
  EXPECT_TRUE(b.ok()) << b.error();
  EXPECT_EQ(connected, 20);
  // Two documents of 11 chunks each. Only the total is checked, because the chunks of the two may
  // interleave and the received bytes then match neither payload order.
  EXPECT_EQ(bench.fake.writes(kAddress).size(), 22u);
  // The single connect is the one made in the set-up: neither print had to retry, and both used
  // that link.
  EXPECT_EQ(bench.fake.connect_calls(kAddress), 1);
}

TEST(PrintViaBluetooth, TheRouterSendsBluetoothRecordsThroughThePool) {
  BleBench bench({advertising_printer(kAddress)});
  ASSERT_TRUE(bench.ready()) << bench.error();
  Transports transports = system_transports();
  // Only the Bluetooth factory is replaced; the other transports stay as the system provides them.
  // The bench is captured by reference and must outlive the send_to_printer call.
  transports.bluetooth = [&bench](const PrinterDevice& p) -> std::unique_ptr<PrinterTransport> {
    return std::make_unique<BluetoothTransport>(p, bench.env);
  };
  const auto bytes = payload(50);

  CaptureStderr();
  auto sent = send_to_printer(bluetooth_record(kAddress), bytes, transports);
  const std::string log = GetCapturedStderr();
  ASSERT_TRUE(sent.ok()) << sent.error();
  // The order of the lines shows the path taken: the router logs the record, picks the Bluetooth
  // branch, and only then does print_via_bluetooth report the same 50 bytes.
  EXPECT_TRUE(
      log.starts_with("📤 send_to_printer(): printer=Counter Printer type=bluetooth "
                      "commands_len=50\n→ Routing to Bluetooth\n📤 Sending 50 bytes"))
      << log;
  EXPECT_EQ(bench.fake.received(kAddress), bytes);
}

}  // namespace
}  // namespace qm
