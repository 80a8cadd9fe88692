// A system queue's port text (platform/spooler_ports) and the printer record
// the one typing rule then makes of it; the pair is tested here, above both.
#include "platform/spooler_ports.h"

#include <gtest/gtest.h>

#include "printing/printer_ids.h"

namespace qm {
namespace {

// Each queue's port text, and the transport class that the one typing rule
// then gives it.
TEST(SpoolerPorts, DeviceUriToPortTextAndType) {
  struct Case {
    SpoolerQueuePort queue;
    const char* port;  // nullptr: no port at all
    const char* type;
  };
  const Case cases[] = {
      {{"usb://EPSON/TM-T82?serial=X4Y5", false, ""}, "USB_EPSON/TM-T82?serial=X4Y5", "usb"},
      {{"USB://Star/TSP100", false, ""}, "USB_Star/TSP100", "usb"},
      {{"socket://192.168.1.20:9100", false, ""}, "IP_192.168.1.20", "network"},
      {{"socket://192.168.1.20", false, ""}, "IP_192.168.1.20", "network"},
      {{"ipp://kitchen.local:631/ipp/print", false, ""}, "IP_kitchen.local", "network"},
      {{"ipps://10.0.0.7/ipp/print", false, ""}, "IP_10.0.0.7", "network"},
      {{"lpd://admin@10.0.0.5/queue", false, ""}, "IP_10.0.0.5", "network"},
      {{"http://10.0.0.8:631/printers/a", false, ""}, "IP_10.0.0.8", "network"},
      {{"https://10.0.0.9/printers/a", false, ""}, "IP_10.0.0.9", "network"},
      {{"bluetooth://00112233AABB/spp", false, ""}, "Bluetooth_00112233AABB/spp", "bluetooth"},
      {{"", true, "ipp://bar-pc:631/printers/Bar"}, "\\\\bar-pc\\Bar", "network"},
      {{"ipp://bar-pc:631/printers/Bar", true, "ipp://bar-pc:631/printers/Bar/"},
       "\\\\bar-pc\\Bar",
       "network"},
      // A remote queue whose address cannot be read keeps its device URI.
      {{"ipp://bar-pc/printers/Bar", true, ""}, "IP_bar-pc", "network"},
      {{"serial:/dev/ttyS0?baud=9600", false, ""}, "serial:/dev/ttyS0?baud=9600", "system"},
      {{"parallel:/dev/lp0", false, ""}, "parallel:/dev/lp0", "system"},
      {{"file:///dev/null", false, ""}, "file:///dev/null", "system"},
      {{"dnssd://Front%20Desk._ipp._tcp.local/", false, ""},
       "dnssd://Front%20Desk._ipp._tcp.local/",
       "system"},
      {{"", false, ""}, nullptr, "system"},
  };
  for (const auto& c : cases) {
    const auto port = spooler_port_text(c.queue);
    if (c.port == nullptr) {
      EXPECT_FALSE(port.has_value()) << c.queue.device_uri;
    } else {
      EXPECT_EQ(port.value_or("<none>"), c.port) << c.queue.device_uri;
    }
    EXPECT_EQ(spooler_printer("Q", port).type, c.type) << c.queue.device_uri;
  }
}

}  // namespace
}  // namespace qm
