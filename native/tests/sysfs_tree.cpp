/*
 * Builds folders, links and uevent files on disk under one root, starting with the class/tty and
 * devices folders that later calls fill in.
 */
#include "sysfs_tree.h"

#include <fstream>

namespace fs = std::filesystem;

SysfsTree::SysfsTree(fs::path root) : root_(std::move(root)) {
  fs::create_directories(root_ / "class" / "tty");
  fs::create_directories(root_ / "devices");
}

fs::path SysfsTree::device(const std::string& path, const std::optional<std::string>& bus) {
  const fs::path dir = root_ / "devices" / path;
  fs::create_directories(dir);
  if (bus) {
    fs::create_directories(root_ / "bus" / *bus);
    // Lets a repeated call for the same path succeed; the first link stays, even if another bus is
    // named.
    if (!fs::is_symlink(dir / "subsystem")) {
      fs::create_directory_symlink(root_ / "bus" / *bus, dir / "subsystem");
    }
  }
  return dir;
}

void SysfsTree::tty(const std::string& name, const std::optional<std::string>& device,
                    const std::optional<std::string>& devname) {
  // Three levels below the root, hence the three `..` in the link; it dangles until device() has
  // made its target.
  const fs::path entry = root_ / "class" / "tty" / name;
  fs::create_directories(entry);
  // Relative, as the kernel writes its links.
  if (device) fs::create_directory_symlink("../../../devices/" + *device, entry / "device");
  std::ofstream uevent(entry / "uevent");
  uevent << "MAJOR=188\nMINOR=0\n";
  if (devname) uevent << "DEVNAME=" << *devname << "\n";
}
