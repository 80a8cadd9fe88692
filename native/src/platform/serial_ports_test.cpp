#include "platform/serial_ports.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scratch_dir.h"
#include "sysfs_tree.h"

namespace qm {
namespace {

constexpr const char* kUsbController = "pci0000:00/0000:00:14.0";
constexpr const char* kUsbInterface = "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0";

// A machine with one port of every kind, laid out as the kernel does.
void populate(SysfsTree& sys) {
  sys.device(kUsbController, "pci");
  sys.device("pci0000:00/0000:00:14.0/usb1", "usb");
  sys.device("pci0000:00/0000:00:14.0/usb1/1-2", "usb");
  sys.device(kUsbInterface, "usb");
  // usb-serial adapter: the tty hangs on the usb-serial port device.
  sys.device(std::string(kUsbInterface) + "/ttyUSB0", "usb-serial");
  sys.tty("ttyUSB0", std::string(kUsbInterface) + "/ttyUSB0", "ttyUSB0");
  // CDC-ACM printer: the tty hangs on the USB interface itself.
  sys.tty("ttyACM0", kUsbInterface, "ttyACM0");
  // A PCI serial card.
  sys.device("pci0000:00/0000:00:16.3", "pci");
  sys.tty("ttyS4", "pci0000:00/0000:00:16.3", "ttyS4");
  // An on-board UART: a platform device, no bus of interest above it.
  sys.device("platform/serial8250", "platform");
  sys.tty("ttyS0", "platform/serial8250", "ttyS0");
  // A Bluetooth serial link inside a USB dongle: the Bluetooth controller
  // is met before the USB bus.
  sys.device(std::string(kUsbInterface) + "/bluetooth/hci0", "bluetooth");
  sys.tty("rfcomm0", std::string(kUsbInterface) + "/bluetooth/hci0", "rfcomm0");
  // A virtual console: no device link at all.
  sys.tty("tty1", std::nullopt, "tty1");
  // A uevent without DEVNAME: the entry's name stands in.
  sys.tty("ttyUSB9", std::string(kUsbInterface) + "/ttyUSB0", std::nullopt);
}

TEST(SerialPorts, ListsPortsWithDeviceByNameWithTheirBus) {
  const ScratchDir dir;
  SysfsTree sys(dir.path());
  populate(sys);

  auto ports = list_serial_ports(sys.root());
  ASSERT_TRUE(ports.ok()) << ports.error();
  struct Expected {
    const char* name;
    SerialPortKind kind;
  };
  const Expected expected[] = {
      {"/dev/rfcomm0", SerialPortKind::bluetooth}, {"/dev/ttyACM0", SerialPortKind::usb},
      {"/dev/ttyS0", SerialPortKind::unknown},     {"/dev/ttyS4", SerialPortKind::pci},
      {"/dev/ttyUSB0", SerialPortKind::usb},       {"/dev/ttyUSB9", SerialPortKind::usb},
  };
  ASSERT_EQ(ports.value().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(ports.value()[i].name, expected[i].name) << i;
    EXPECT_EQ(ports.value()[i].kind, expected[i].kind) << expected[i].name;
  }
}

TEST(SerialPorts, DevnameMayNameASubfolderOfDev) {
  const ScratchDir dir;
  SysfsTree sys(dir.path());
  sys.device(kUsbInterface, "usb");
  sys.tty("ttyACM3", kUsbInterface, "pts/7");
  auto ports = list_serial_ports(sys.root());
  ASSERT_TRUE(ports.ok()) << ports.error();
  ASSERT_EQ(ports.value().size(), 1u);
  EXPECT_EQ(ports.value()[0].name, "/dev/pts/7");
}

TEST(SerialPorts, MissingTtyClassIsAFailure) {
  const ScratchDir dir;
  auto ports = list_serial_ports(dir.path());
  ASSERT_FALSE(ports.ok());
  EXPECT_FALSE(ports.error().empty());
}

}  // namespace
}  // namespace qm
