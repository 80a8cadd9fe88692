/*
 * Turns the print server's destinations into queue names with their port texts. A connection is
 * opened first, and a destination's options then supply the device URI, the remote flag and the
 * remote URI that spooler_port_text works from. A failed connection or a refused listing returns
 * the error text instead of a list.
 */
#include "platform/spooler_queues.h"

#include <cups/cups.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/spooler_ports.h"

namespace qm {
namespace {

std::string option(const cups_dest_t& dest, const char* name) {
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  return value == nullptr ? std::string() : std::string(value);
}

// The option is the decimal text of a bit mask; a destination without it counts as local.
bool is_remote(const cups_dest_t& dest) {
  const std::string type = option(dest, "printer-type");
  return !type.empty() && (std::strtoul(type.c_str(), nullptr, 10) & CUPS_PRINTER_REMOTE) != 0;
}

}  // namespace

Result<std::vector<SpoolerQueue>> list_spooler_queues(const SpoolerServer& server) {
  auto connected = connect_spooler(server);
  if (!connected) return Error{connected.error()};
  cups_dest_t* raw = nullptr;
  const int count = cupsGetDests2(connected.value().get(), &raw);
  // cupsFreeDests needs the array's length as well as its address, so the deleter carries the
  // count.
  const auto free_dests = [count](cups_dest_t* d) { cupsFreeDests(count, d); };
  const std::unique_ptr<cups_dest_t, decltype(free_dests)> dests(raw, free_dests);
  // No queues at all is "not found" from the scheduler; only other
  // refusals are failures.
  const ipp_status_t status = cupsLastError();
  if (count == 0 && status > IPP_STATUS_OK_CONFLICTING && status != IPP_STATUS_ERROR_NOT_FOUND) {
    return Error{cupsLastErrorString()};
  }

  std::vector<SpoolerQueue> queues;
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests.get()[i];
    if (dest.name == nullptr || dest.instance != nullptr) continue;
    const SpoolerQueuePort port{option(dest, "device-uri"), is_remote(dest),
                                option(dest, "printer-uri-supported")};
    queues.push_back({dest.name, spooler_port_text(port)});
  }
  return queues;
}

}  // namespace qm
