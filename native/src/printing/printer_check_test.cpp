// The connection test and the test page, through the command table as the
// page calls them. Printers are the loopback TCP recorder and a
// pseudo-terminal pair.
#include "printing/printer_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/dispatcher.h"
#include "loopback_printer.h"
#include "pty_pair.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using testing::StartsWith;

// The test page byte for byte: ESC @, ESC a 1, ESC E 1, the title, ESC E 0,
// ESC a 0, three lines, an empty line, GS V 66 0.
std::vector<std::uint8_t> expected_test_page() {
  // Spelled out byte by byte instead of being built from the escpos helpers, so a change in a
  // shared command constant makes the comparison fail. The parts add up to 8 + 11 + 6 + 32 + 27 +
  // 30 + 1 + 4 = 119 bytes.
  std::vector<std::uint8_t> out = {0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1B, 0x45, 0x01};
  const auto add = [&out](std::string_view text) { out.insert(out.end(), text.begin(), text.end()); };
  add("TEST PRINT\n");
  out.insert(out.end(), {0x1B, 0x45, 0x00, 0x1B, 0x61, 0x00});
  add("Printer connected successfully!\n");
  add("If you can read this, your\n");
  add("printer is working correctly.\n");
  add("\n");
  out.insert(out.end(), {0x1D, 0x56, 0x42, 0x00});
  return out;
}

// The name "Counter" is fixed because the log checks below look for it. isDefault is left out,
// which the reader accepts as no flag given.
Json printer_json(const std::string& id, const std::string& type, const std::string& address) {
  return Json{{"id", id},     {"name", "Counter"},   {"address", address},
              {"type", type}, {"isConnected", false}, {"status", "Available"}};
}

// Runs commands by name through a real dispatcher, so argument reading and logging are covered as
// well. dispatcher_ is constructed from the three members above it and has to stay declared after
// them, since members are initialised in declaration order.
class PrinterCheck : public testing::Test {
 protected:
  Result<OJson> run(std::string_view name, const Json& printer) {
    // The record travels under the key "printer", the argument both commands take.
    return dispatcher_.run(name, Json{{"printer", printer}});
  }

  const AppHandle app_{"/nonexistent", "/nonexistent", nullptr};
  HttpClient client_;
  asio::thread_pool pool_{1};
  const Dispatcher dispatcher_{app_, client_, pool_};
};

TEST(TestPage, IsTheFixed119Bytes) {
  // The size is checked apart from the contents, so a wrong length shows as a plain number before
  // the byte dump.
  EXPECT_EQ(test_page().size(), 119u);
  EXPECT_EQ(test_page(), expected_test_page());
}

TEST_F(PrinterCheck, TestPrintSendsExactlyTheTestPage) {
  LoopbackPrinter printer;
  PtyPair pty;
  struct Case {
    const char* name;
    Json printer;
    bool by_pty;
  };
  // Carries two settings that PrinterDevice has no field for. The reader skips them, so narrow
  // paper must still receive the same 119 bytes.
  Json narrow = printer_json("net-1", "network", printer.address());
  narrow["paperSize"] = "58mm";
  narrow["printMethod"] = "escpos";
  const Case cases[] = {
      {"network", printer_json("net-1", "network", printer.address()), false},
      {"network_58mm", narrow, false},
      {"serial", printer_json("serial-" + pty.port(), "usb", pty.port()), true},
  };
  // Counts network deliveries only. The recorder is shared by both network cases and its bytes
  // pile up, so the number of closed connections and the start of the new bytes are tracked across
  // the loop.
  std::size_t deliveries = 0;
  for (const auto& c : cases) {
    // Marks where this case's bytes begin: 0 for the first network case, 119 for the second.
    const std::size_t before = printer.received().size();
    testing::internal::CaptureStderr();
    const auto r = run("test_printer", c.printer);
    // The capture is ended before the first assertion, because a failing ASSERT leaves the test at
    // once and its message needs the log.
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error() << "\n" << log;
    EXPECT_EQ(r.value(), OJson(true)) << c.name;
    std::vector<std::uint8_t> got;
    if (c.by_pty) {
      got = pty.read(119, 5s);
    } else {
      // Bytes may still be on their way when the command answers, so the copy waits for the
      // connection to close. The count is cumulative, 1 and then 2; the serial case does not raise
      // it.
      ASSERT_TRUE(printer.wait_for_closed_connections(++deliveries)) << c.name;
      const auto all = printer.received();
      got.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
    EXPECT_EQ(got, expected_test_page()) << c.name;
    const std::string address = c.printer["address"].get<std::string>();
    const std::string type = c.printer["type"].get<std::string>();
    // Pins the log up to the point where the router starts writing; what the router adds after its
    // own prefix is left open.
    EXPECT_THAT(log, StartsWith("🧪 TEST PRINT - Printer: Counter (" + type + ")\n   ID: " +
                                c.printer["id"].get<std::string>() + ", Address: " + address +
                                "\n   Sending 119 bytes of test data...\n📤 send_to_printer(): "))
        << c.name;
    EXPECT_THAT(log, testing::EndsWith("✅ Test print completed successfully\n")) << c.name;
  }
}

TEST_F(PrinterCheck, TestPrintPassesTheRoutersErrorOnUnchanged) {
  struct Case {
    const char* name;
    Json printer;
    const char* expected;
  };
  // The second case has a known type in the wrong letter case. Types are compared exactly, so the
  // router finds no transport and names both type and id, where the connection test answers only
  // "Unsupported printer type".
  const Case cases[] = {
      {"refused", printer_json("net-1", "network", refused_loopback_address()),
       "Failed to connect to network printer: Connection refused"},
      {"unsupported", printer_json("usb-1", "Bluetooth", "x"),
       "Unsupported printer type: Bluetooth with id: usb-1"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    const auto r = run("test_printer", c.printer);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error(), c.expected) << c.name;
    // The closing log line repeats the very text the command answers with.
    EXPECT_THAT(log, testing::EndsWith(std::string("❌ Test print failed: ") + c.expected + "\n"))
        << c.name;
  }
}

TEST_F(PrinterCheck, ConnectionTestByTypeThenId) {
  LoopbackPrinter printer;
  PtyPair pty;
  struct Case {
    const char* name;
    Json printer;
    std::optional<std::string> error;  // none: answers true
    bool prefix_only = false;          // the error's tail is the system's own text
  };
  // The rows follow the decision order: network by type, serial by type and id prefix, then system
  // queues by id or type. "win-Kitchen_1" is typed "usb" but lacks the "serial-" prefix, so it
  // falls through to the queue rule and answers true without its port being opened.
  const Case cases[] = {
      {"network_listening", printer_json("net-1", "network", printer.address()), {}},
      {"network_refused", printer_json("net-1", "network", refused_loopback_address()),
       "Failed to connect to network printer: Connection refused"},
      // A spooler printer typed "network" by its port is tried on that port
      // name, which is no host:port.
      {"spooler_typed_network", printer_json("win-Bar", "network", "IP_127.0.0.1"),
       "Failed to connect to network printer: invalid socket address"},
      {"serial_pty", printer_json("serial-" + pty.port(), "usb", pty.port()), {}},
      {"serial_missing", printer_json("serial-/dev/quillmar-none", "usb", "/dev/quillmar-none"),
       "Failed to connect to printer: Failed to open USB serial port /dev/quillmar-none at any "
       "supported baud rate. Last error: No such file or directory"},
      // A regular file is refused by the opener, not opened.
      {"serial_not_a_tty", printer_json("serial-x", "usb", "/etc/hostname"),
       "Failed to connect to printer: Failed to open USB serial port /etc/hostname at any "
       "supported baud rate. Last error: ",
       true},
      {"spooler_usb", printer_json("win-Kitchen_1", "usb", "USB001"), {}},
      {"spooler_system", printer_json("x-1", "system", "lpt"), {}},
      {"spooler_any_type", printer_json("win-Bar", "thermal", "COM1:"), {}},
      {"usb_without_prefix", printer_json("usb-1", "usb", "/dev/ttyUSB0"), "Unsupported printer type"},
      {"capital_type", printer_json("net-1", "Network", printer.address()),
       "Unsupported printer type"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    const auto r = run("connect_printer", c.printer);
    const std::string log = testing::internal::GetCapturedStderr();
    // This line is expected in every case, failing ones included, so it has to be written whatever
    // the outcome.
    EXPECT_THAT(log, StartsWith("🔌 Connecting to printer: Counter (type: " +
                                c.printer["type"].get<std::string>() + ")\n"))
        << c.name;
    if (!c.error) {
      ASSERT_TRUE(r.ok()) << c.name << ": " << r.error();
      EXPECT_EQ(r.value(), OJson(true)) << c.name;
    } else if (c.prefix_only) {
      // Only the start is compared, since the rest of the message comes from the operating system.
      ASSERT_FALSE(r.ok()) << c.name;
      EXPECT_THAT(r.error(), StartsWith(*c.error)) << c.name;
    } else {
      ASSERT_FALSE(r.ok()) << c.name;
      EXPECT_EQ(r.error(), *c.error) << c.name;
    }
  }
  // The network test connected and closed, sending nothing.
  EXPECT_TRUE(printer.wait_for_closed_connections(1));
  // Checked after the wait for the close, when that connection can deliver no more bytes. The
  // capital_type case names the same address but is turned down by its type.
  EXPECT_TRUE(printer.received().empty());
}

TEST(ConnectPrinter, BluetoothGoesToTheConnectionRoutineUnchanged) {
  // Starts from the real checks and replaces only the Bluetooth routine, so the test needs no
  // adapter while the choice by type stays the real one.
  ConnectionChecks checks = system_connection_checks();
  std::vector<std::string> asked;
  // Stands in for the connection routine: it notes which printer was asked for and decides by
  // address, giving one success and one error text to follow through.
  checks.bluetooth = [&asked](const PrinterDevice& p) -> Result<bool> {
    asked.push_back(p.id);
    if (p.address == "00:11:22:33:44:55") return true;
    return Error{"Failed to connect: Device not found"};
  };
  // Aggregate initialisation goes by position, so the values must keep the order in which
  // PrinterDevice declares its fields.
  const PrinterDevice near{"bluetooth-00:11:22:33:44:55", "POS-58", "00:11:22:33:44:55",
                           "bluetooth", false, "Available", false};
  PrinterDevice far = near;
  far.id = "bluetooth-AA:BB:CC:DD:EE:FF";
  far.address = "AA:BB:CC:DD:EE:FF";
  testing::internal::CaptureStderr();
  const auto ok = connect_printer(near, checks);
  const auto failed = connect_printer(far, checks);
  // Ends the capture and drops the text; the log is not under test here.
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(ok.ok()) << ok.error();
  EXPECT_TRUE(ok.value());
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "Failed to connect: Device not found");
  // One call per printer, in order, shows that the routine is neither skipped nor tried again
  // after a failure.
  EXPECT_EQ(asked, (std::vector<std::string>{near.id, far.id}));
}

}  // namespace
}  // namespace qm
