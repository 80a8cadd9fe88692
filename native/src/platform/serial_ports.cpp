#include "platform/serial_ports.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

namespace qm {
namespace {

namespace fs = std::filesystem;

// Device trees are a handful of levels deep; the bound only guards against
// a malformed tree.
constexpr int kMaxDepth = 32;

// The subsystem a sysfs device folder belongs to: the last component of its
// `subsystem` link (…/bus/usb, …/class/bluetooth).
std::string subsystem_of(const fs::path& device) {
  std::error_code ec;
  const fs::path target = fs::read_symlink(device / "subsystem", ec);
  return ec ? std::string() : target.filename().string();
}

std::optional<SerialPortKind> kind_of_subsystem(std::string_view s) {
  if (s == "usb" || s == "usb-serial") return SerialPortKind::usb;
  if (s == "pci") return SerialPortKind::pci;
  if (s == "bluetooth") return SerialPortKind::bluetooth;
  return std::nullopt;
}

// The nearest known bus, walking up from the port's device towards the
// sysfs root: a USB adapter sits below its PCI host controller, so the
// first bus met is the one the port is really on.
SerialPortKind kind_of(const fs::path& device, const fs::path& root) {
  fs::path at = device;
  for (int depth = 0; depth < kMaxDepth && at != root && at.has_relative_path(); ++depth) {
    if (auto kind = kind_of_subsystem(subsystem_of(at))) return *kind;
    const fs::path up = at.parent_path();
    if (up == at) break;
    at = up;
  }
  return SerialPortKind::unknown;
}

// DEVNAME from the entry's uevent ("ttyUSB0", "pts/3"), else the entry name.
std::string device_name(const fs::path& entry) {
  std::ifstream uevent(entry / "uevent");
  std::string line;
  while (std::getline(uevent, line)) {
    constexpr std::string_view kKey = "DEVNAME=";
    if (line.starts_with(kKey) && line.size() > kKey.size()) return line.substr(kKey.size());
  }
  return entry.filename().string();
}

}  // namespace

Result<std::vector<SerialPortInfo>> list_serial_ports(const fs::path& sysfs_root) {
  std::error_code ec;
  const fs::path root = fs::canonical(sysfs_root, ec);
  if (ec) return Error{ec.message()};
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(root / "class" / "tty", ec), end; !ec && it != end;
       it.increment(ec)) {
    entries.push_back(it->path());
  }
  if (ec) return Error{ec.message()};
  std::sort(entries.begin(), entries.end());

  std::vector<SerialPortInfo> ports;
  for (const fs::path& entry : entries) {
    std::error_code link_ec;
    const fs::path device = fs::canonical(entry / "device", link_ec);
    if (link_ec) continue;  // no device behind it: a virtual terminal
    ports.push_back({"/dev/" + device_name(entry), kind_of(device, root)});
  }
  return ports;
}

}  // namespace qm
