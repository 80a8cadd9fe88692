/*
 * Checks send_to_printer from two sides. The table tests give it factories that open no device but
 * note in a Recorder which route was built, from which field, and what bytes arrived, while
 * captured stderr yields the log text. The later tests use real transports and compare the bytes
 * that reach a loopback socket, a pseudo-terminal and a private print scheduler.
 */
#include "printing/router.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "loopback_printer.h"
#include "private_cupsd.h"
#include "pty_pair.h"

namespace qm {
namespace {

// Records which route was built for which target and what it was given;
// answers `answer` (empty: success).
struct Recorder {
  std::vector<std::string> made;
  std::vector<std::uint8_t> bytes;
  std::string answer;
};

// Holds a reference, so the Recorder must outlive the transport. Bytes are stored before the
// answer is checked, so a failing write records its payload too.
class RecordingTransport final : public PrinterTransport {
 public:
  explicit RecordingTransport(Recorder& r) : r_(r) {}
  Result<void> write(std::span<const std::uint8_t> bytes) override {
    r_.bytes.assign(bytes.begin(), bytes.end());
    if (!r_.answer.empty()) return Error{r_.answer};
    return {};
  }

 private:
  Recorder& r_;
};

// The returned factories copy `make`, which holds `r` by reference: the lambda may go out of
// scope, the Recorder may not. The tag is pushed on building, not on writing, so an empty `made`
// proves that no factory ran.
Transports recording(Recorder& r) {
  auto make = [&r](std::string what) -> std::unique_ptr<PrinterTransport> {
    r.made.push_back(std::move(what));
    return std::make_unique<RecordingTransport>(r);
  };
  return Transports{
      [make](const PrinterDevice& p) { return make("bluetooth:" + p.id); },
      [make](const std::string& address) { return make("network:" + address); },
      [make](const std::string& port) { return make("serial:" + port); },
      [make](const std::string& queue) { return make("spooler:" + queue); },
  };
}

// Name and address are fixed and differ from the ids in the table, so a recorded tag shows which
// field was passed on, such as "serial:the-address" for id "serial-COM9".
PrinterDevice printer(std::string id, std::string type) {
  return PrinterDevice{std::move(id), "Front Desk", "the-address", std::move(type),
                       false,         "Available",  std::nullopt};
}

struct RouteCase {
  const char* name;
  const char* id;
  const char* type;
  const char* made;     // "" when no transport is built
  const char* routing;  // the routing log line
  friend void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }
};

class Routing : public testing::TestWithParam<RouteCase> {};

TEST_P(Routing, PicksTheTransportByTypeThenIdPrefix) {
  const auto& c = GetParam();
  Recorder r;
  // The zero byte would end a C string, so a route that took the payload for text would pass on
  // two bytes instead of five.
  const std::vector<std::uint8_t> payload = {0x1B, 0x40, 0x00, 0xFF, '\n'};
  testing::internal::CaptureStderr();
  auto sent = send_to_printer(printer(c.id, c.type), payload, recording(r));
  const std::string log = testing::internal::GetCapturedStderr();

  EXPECT_EQ(log, std::string("📤 send_to_printer(): printer=Front Desk type=") + c.type +
                     " commands_len=5\n" + c.routing + "\n");
  if (*c.made == '\0') {
    EXPECT_TRUE(r.made.empty());
    ASSERT_FALSE(sent.ok());
    EXPECT_EQ(sent.error(),
              std::string("Unsupported printer type: ") + c.type + " with id: " + c.id);
  } else {
    EXPECT_EQ(r.made, std::vector<std::string>{c.made});
    ASSERT_TRUE(sent.ok()) << sent.error();
    EXPECT_TRUE(sent.value());
    EXPECT_EQ(r.bytes, payload);
  }
}

// The rows pin down the order of the checks. Type bluetooth or network wins over the id, so
// "win-Bar" of type network still goes to the address. For usb, "serial-" opens a port, while
// "usb-1" and the too short "ser" go to the spooler. Case counts in both fields: "USB" with
// "serial-COM3" is refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, Routing,
    testing::Values(
        RouteCase{"bluetooth_whatever_the_id", "win-x", "bluetooth", "bluetooth:win-x",
                  "→ Routing to Bluetooth"},
        RouteCase{"network_to_address", "net-1", "network", "network:the-address",
                  "→ Routing to Network TCP"},
        RouteCase{"network_before_win_prefix", "win-Bar", "network", "network:the-address",
                  "→ Routing to Network TCP"},
        RouteCase{"serial_opens_address_not_id", "serial-COM9", "usb", "serial:the-address",
                  "→ Routing to USB serial port: the-address"},
        RouteCase{"usb_other_id_to_spooler", "usb-1", "usb", "spooler:Front Desk",
                  "→ Routing to Windows API (printer: Front Desk, device_type: usb)"},
        RouteCase{"usb_short_id_to_spooler", "ser", "usb", "spooler:Front Desk",
                  "→ Routing to Windows API (printer: Front Desk, device_type: usb)"},
        RouteCase{"win_prefix_system", "win-Front_Desk", "system", "spooler:Front Desk",
                  "→ Routing to Windows API (printer: Front Desk, device_type: system)"},
        RouteCase{"win_prefix_capital_type", "win-x", "Bluetooth", "spooler:Front Desk",
                  "→ Routing to Windows API (printer: Front Desk, device_type: Bluetooth)"},
        RouteCase{"capital_bluetooth_unsupported", "bluetooth-00:11", "Bluetooth", "",
                  "❌ No matching printer handler for: id=bluetooth-00:11, type=Bluetooth"},
        RouteCase{"capital_usb_unsupported", "serial-COM3", "USB", "",
                  "❌ No matching printer handler for: id=serial-COM3, type=USB"},
        RouteCase{"prefix_is_case_sensitive", "WIN-x", "system", "",
                  "❌ No matching printer handler for: id=WIN-x, type=system"},
        RouteCase{"empty_record", "", "", "", "❌ No matching printer handler for: id=, type="}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routing, TransportErrorTextPassesUnchanged) {
  Recorder r;
  r.answer = "Failed to flush data to USB printer: Input/output error";
  testing::internal::CaptureStderr();
  auto sent =
      send_to_printer(printer("serial-/dev/x", "usb"), std::vector<std::uint8_t>{1}, recording(r));
  // The text is dropped, but the call must end the capture, as GoogleTest allows one stderr
  // capture at a time.
  testing::internal::GetCapturedStderr();
  ASSERT_FALSE(sent.ok());
  EXPECT_EQ(sent.error(), r.answer);
}

// The real transports, each against a real peer on this machine.
std::vector<std::uint8_t> receipt() {
  // Gives 5 + 600 + 4 = 609 bytes. As 31 is odd, i * 31 modulo 256 passes through all 256 byte
  // values before it repeats, control bytes included. The result is the same on each call, so it
  // also serves as the expected value.
  std::vector<std::uint8_t> bytes = {0x1B, 0x40, 0x1B, 0x61, 0x01};
  for (int i = 0; i < 600; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 31));
  bytes.insert(bytes.end(), {0x1D, 0x56, 0x42, 0x00});
  return bytes;
}

TEST(SystemTransports, NetworkPrinterGetsTheBytes) {
  LoopbackPrinter lp;
  PrinterDevice p = printer("net-127-0-0-1", "network");
  p.address = lp.address();
  auto sent = send_to_printer(p, receipt());
  ASSERT_TRUE(sent.ok()) << sent.error();
  ASSERT_TRUE(lp.wait_for_closed_connections(1));
  EXPECT_EQ(lp.received(), receipt());
}

TEST(SystemTransports, SerialPrinterGetsTheBytes) {
  PtyPair pty;
  PrinterDevice p = printer("serial-" + pty.port(), "usb");
  p.address = pty.port();
  // The reader starts before the send, because a pseudo-terminal buffers a limited amount and a
  // writer can block until someone reads.
  auto arrived = std::async(std::launch::async, [&] { return pty.read(receipt().size()); });
  auto sent = send_to_printer(p, receipt());
  ASSERT_TRUE(sent.ok()) << sent.error();
  EXPECT_EQ(arrived.get(), receipt());
}

TEST(SystemTransports, SpoolerQueueGetsTheBytes) {
  LoopbackPrinter lp;
  const PrivateCupsd cupsd({{"front-desk", "socket://" + lp.address()}});
  ASSERT_TRUE(cupsd.ready()) << cupsd.error();
  PrinterDevice p = printer("win-front-desk", "system");
  // The spooler route is given the record's name, so this must equal the queue name configured
  // above.
  p.name = "front-desk";
  auto sent = send_to_printer(p, receipt(), system_transports(cupsd.server()));
  ASSERT_TRUE(sent.ok()) << sent.error();
  // The scheduler hands the job on in its own time.
  ASSERT_TRUE(lp.wait_for_closed_connections(1, std::chrono::seconds(30)));
  EXPECT_EQ(lp.received(), receipt());
}

}  // namespace
}  // namespace qm
