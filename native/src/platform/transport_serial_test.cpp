/*
 * Tests the serial transport on a pseudo-terminal pair: the code under test opens the slave by its
 * path, and the test reads what comes out at the other end. One group sends whole documents
 * through SerialTransport and checks bytes, log and error texts. The other calls the opening
 * functions directly, to check which paths are refused and in which order the baud rates are
 * tried. There an injected opener decides which rate fails, as a pseudo-terminal would accept
 * both.
 */
#include "platform/transport_serial.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "pty_pair.h"
#include "scratch_dir.h"

namespace qm {
namespace {

// Eight rounds of 256 values make 2048 bytes, so each control character a terminal might act on
// occurs eight times.
std::vector<std::uint8_t> every_byte_value() {
  std::vector<std::uint8_t> bytes;
  for (int round = 0; round < 8; ++round) {
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
  }
  return bytes;
}

TEST(SerialTransport, DeliversBytesUnchangedInRawMode) {
  PtyPair pty;
  // Line feeds, carriage returns, XON/XOFF and NUL bytes are all data: a
  // terminal left in cooked mode would add or swallow some of them.
  const auto payload = every_byte_value();
  // The reader has to run beside the write. A pseudo-terminal buffers a limited amount, and with
  // nobody reading, a write could stall until its time limit.
  auto arrived = std::async(std::launch::async, [&] { return pty.read(payload.size()); });
  testing::internal::CaptureStderr();
  SerialTransport transport(pty.port());
  auto written = transport.write(payload);
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(arrived.get(), payload);
  EXPECT_EQ(log, "✓ Opened USB serial port " + pty.port() +
                     " at 115200 baud\n"
                     "  ✓ Serial port opened successfully\n"
                     "  ✓ Data written to serial port\n"
                     "✅ USB serial print successful\n");
}

// With no bytes the port is still opened and flushed, and the result is success; the spooler
// transport answers an empty payload with an error.
TEST(SerialTransport, EmptyPayloadSucceeds) {
  PtyPair pty;
  SerialTransport transport(pty.port());
  auto written = transport.write({});
  EXPECT_TRUE(written.ok()) << written.error();
}

// A missing path is still tried at both rates, which gives two warnings before the final line. The
// returned text is the opener's own, without a prefix from the transport.
TEST(SerialTransport, PortThatCannotOpenAnswersTheOpenersText) {
  testing::internal::CaptureStderr();
  SerialTransport transport("/dev/quillmar-no-such-port");
  auto written = transport.write(std::vector<std::uint8_t>{1});
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error(),
            "Failed to open USB serial port /dev/quillmar-no-such-port at any supported baud "
            "rate. Last error: No such file or directory");
  EXPECT_EQ(
      log,
      "⚠️ Failed to open USB serial port /dev/quillmar-no-such-port at 115200 baud: No such "
      "file or directory\n"
      "⚠️ Failed to open USB serial port /dev/quillmar-no-such-port at 9600 baud: No such "
      "file or directory\n"
      "❌ Failed to open serial port: Failed to open USB serial port "
      "/dev/quillmar-no-such-port at any supported baud rate. Last error: No such file or "
      "directory\n");
}

// Only terminal character devices under /dev are opened, whatever the
// name says; symlinks are followed before the check.
TEST(SerialPortOpening, RefusesAnythingButATerminalUnderDev) {
  PtyPair pty;
  ScratchDir dir;
  const auto regular = dir / "printer";
  std::ofstream(regular) << "not a port";
  const auto to_pty = dir / "ttyPrinter";
  const auto to_file = dir / "ttyFake";
  ASSERT_EQ(::symlink(pty.port().c_str(), to_pty.c_str()), 0);
  ASSERT_EQ(::symlink(regular.c_str(), to_file.c_str()), 0);
  // Refusals name the resolved path, and the scratch directory may itself lie behind a symlink, so
  // the expected text is built from the canonical form.
  const std::string real_regular = std::filesystem::canonical(regular).string();

  struct Case {
    std::string path;
    std::string expected;  // empty: opens
  };
  // The cases fail at different checks. "COM3" and the empty path do not resolve at all;
  // "/dev/../etc/passwd" begins with /dev/ as written but resolves to /etc/passwd; /dev/null is a
  // character device inside /dev, but not of the tty class.
  const std::vector<Case> cases = {
      {pty.port(), ""},
      {to_pty.string(), ""},
      {"COM3", "No such file or directory"},
      {"", "No such file or directory"},
      {"/dev/null", "/dev/null is not a terminal device under /dev"},
      {"/dev/zero", "/dev/zero is not a terminal device under /dev"},
      {regular.string(), real_regular + " is not a terminal device under /dev"},
      {to_file.string(), real_regular + " is not a terminal device under /dev"},
      {"/dev/../etc/passwd", "/etc/passwd is not a terminal device under /dev"},
  };
  for (const auto& c : cases) {
    auto opened = open_serial_port_at(c.path, 115200);
    EXPECT_EQ(opened.ok() ? "" : opened.error(), c.expected) << c.path;
  }
}

// 115200 baud first; 9600 only when that fails; the last error is 9600's.
TEST(SerialPortOpening, TriesTheTwoRatesInOrder) {
  PtyPair pty;
  struct Case {
    const char* name;
    bool fast_opens;
    bool slow_opens;
    std::vector<unsigned> tried;
    const char* error;  // nullptr: opens
  };
  // In the first case both rates would open, so a tried list of just 115200 shows that the search
  // stops at the first success.
  const Case cases[] = {
      {"fast", true, true, {115200}, nullptr},
      {"slow_only", false, true, {115200, 9600}, nullptr},
      {"neither",
       false,
       false,
       {115200, 9600},
       "Failed to open USB serial port P at any supported baud rate. Last error: no 9600"},
  };
  for (const auto& c : cases) {
    std::vector<unsigned> tried;
    // The opener ignores the path it is given and opens the pseudo-terminal, so "P" matters only
    // in the messages. The rate is recorded before the outcome is decided, so failed attempts
    // count too.
    auto opener = [&](const std::string&, unsigned baud) -> Result<SerialPort> {
      tried.push_back(baud);
      const bool opens = baud == 115200 ? c.fast_opens : c.slow_opens;
      if (!opens) return Error{"no " + std::to_string(baud)};
      return open_serial_port_at(pty.port(), baud);
    };
    testing::internal::CaptureStderr();
    auto port = open_usb_serial_port("P", opener);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(tried, c.tried) << c.name;
    if (c.error == nullptr) {
      EXPECT_TRUE(port.ok()) << c.name;
    } else {
      ASSERT_FALSE(port.ok()) << c.name;
      EXPECT_EQ(port.error(), c.error) << c.name;
    }
  }
}

}  // namespace
}  // namespace qm
