// SysfsTree: a miniature /sys of the test's own, for the serial-port
// listing: bus folders, device folders linked to their bus through a
// `subsystem` link, and tty class entries with a `device` link and a
// uevent. Lives inside the given folder and goes with it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class SysfsTree {
 public:
  explicit SysfsTree(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  /// Makes devices/<path> (and its parents) and, when `bus` is given, links
  /// it to bus/<bus>. Answers the folder.
  std::filesystem::path device(const std::string& path, const std::optional<std::string>& bus);

  /// Adds class/tty/<name>, linked to the device folder devices/<device>
  /// when given, with "DEVNAME=<devname>" in its uevent when given.
  void tty(const std::string& name, const std::optional<std::string>& device,
           const std::optional<std::string>& devname);

 private:
  std::filesystem::path root_;
};
