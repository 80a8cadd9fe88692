// Wired-printer discovery against a miniature sysfs tree and a private
// print spooler: serial ports first, then the spooler's queues.
#include "printing/discover_usb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "loopback_printer.h"
#include "private_cupsd.h"
#include "pty_pair.h"
#include "scratch_dir.h"
#include "sysfs_tree.h"

namespace qm {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kUsbInterface = "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0";

// Sets environment variables for one scope and restores them after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// libcups reads HOME (for the user's lpoptions) once per thread, so each
// listing runs on a fresh thread under a home folder of the test's own. The
// system bus is pointed at nothing: asked for the local scheduler's
// printers, libcups would also browse the network for DNS-SD printers
// through Avahi, and a test never leaves loopback.
template <class F>
auto isolated(const ScratchDir& home, F f) {
  const ScopedEnv h("HOME", home.path().string());
  const ScopedEnv bus("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (home / "no-bus").string());
  std::optional<decltype(f())> out;
  std::thread([&] { out.emplace(f()); }).join();
  return std::move(*out);
}

PrinterDevice record(std::string id, std::string name, std::string address, std::string type,
                     bool connected) {
  return PrinterDevice{std::move(id), std::move(name), std::move(address), std::move(type),
                       connected,     "Available",     false};
}

void expect_same(const std::vector<PrinterDevice>& got, const std::vector<PrinterDevice>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(OJson(got[i]).dump(), OJson(want[i]).dump()) << i;
  }
}

TEST(UsbDiscovery, SerialPortsComeFirstThenTheSpoolerQueues) {
  const ScratchDir dir;
  const ScratchDir home;
  // The user's lpoptions add an instance of one queue; it is the same
  // queue and is not listed twice.
  std::filesystem::create_directories(home / ".cups");
  std::ofstream(home / ".cups" / "lpoptions") << "Dest kitchen/wide cpi=12\n";

  PtyPair pty;
  SysfsTree sys(dir / "sys");
  sys.device(kUsbInterface, "usb");
  sys.tty("ttyACM0", kUsbInterface, pty.port().substr(std::string("/dev/").size()));
  sys.device("platform/serial8250", "platform");
  sys.tty("ttyS0", "platform/serial8250", "ttyS0");

  LoopbackPrinter printer;
  const PrivateCupsd cupsd({{"kitchen", "socket://" + printer.address()},
                            {"bar_usb", "usb://EPSON/TM-T82?serial=42"},
                            {"office", "serial:/dev/ttyS1?baud=9600"}});
  ASSERT_TRUE(cupsd.ready()) << cupsd.error();

  const WiredPrinterSources sources{sys.root(), cupsd.server()};
  testing::internal::CaptureStderr();
  auto found = isolated(home, [&] { return discover_usb_printers(sources); });
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(found.ok()) << found.error() << "\n" << log;
  EXPECT_EQ(log, "");

  const std::string port = pty.port();
  // The spooler answers its queues by name.
  expect_same(found.value(),
              {record("serial-" + port, "USB Serial Printer - " + port, port, "usb", false),
               record("win-bar_usb", "bar_usb", "USB_EPSON/TM-T82?serial=42", "usb", true),
               record("win-kitchen", "kitchen", "IP_127.0.0.1", "network", true),
               record("win-office", "office", "serial:/dev/ttyS1?baud=9600", "system", true)});

  // The same list through the other command.
  expect_same(isolated(home, [&] { return get_system_printers(sources); }), found.value());
}

TEST(UsbDiscovery, NothingFoundIsAnErrorOnlyForDiscovery) {
  const ScratchDir dir;
  const ScratchDir home;
  SysfsTree sys(dir / "sys");
  sys.device("platform/serial8250", "platform");
  sys.tty("ttyS0", "platform/serial8250", "ttyS0");
  const PrivateCupsd empty_spooler({});
  ASSERT_TRUE(empty_spooler.ready()) << empty_spooler.error();

  struct Case {
    const char* name;
    WiredPrinterSources sources;
    std::vector<const char*> logged;  // each line's beginning, in order
  };
  const Case cases[] = {
      {"empty_sources", {sys.root(), empty_spooler.server()}, {}},
      {"both_sources_fail",
       {dir / "no-sys", {(dir / "no-cups.sock").string(), 0}},
       {"Failed to discover USB serial printers: ",
        "Failed to discover Windows printers: Failed to enumerate Windows printers: "}},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    auto found = isolated(home, [&] { return discover_usb_printers(c.sources); });
    auto listed = isolated(home, [&] { return get_system_printers(c.sources); });
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(found.ok()) << c.name;
    EXPECT_EQ(found.error(), "No USB or system printers found") << c.name;
    EXPECT_TRUE(listed.empty()) << c.name;
    // Each of the two calls logs its lines, in source order.
    std::size_t at = 0;
    for (int call = 0; call < 2; ++call) {
      for (const char* line : c.logged) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << c.name << ": " << line << "\n" << log;
        ++at;
      }
    }
    if (c.logged.empty()) {
      EXPECT_EQ(log, "") << c.name;
    }
  }
}

}  // namespace
}  // namespace qm
