/*
 * Runs print_via_spooler against a private CUPS scheduler whose queues point at a loopback TCP
 * printer, so a job takes the whole path from libcups through the backend to a socket. The tests
 * compare the bytes that arrive, the exact error texts and the log captured from stderr. Failures
 * are provoked at opening, job creation, the empty write and the end of the document, and the
 * scheduler is then asked whether a job is still active. The last test needs no scheduler, since
 * it aims at a socket path that does not exist.
 */
#include "platform/transport_cups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loopback_printer.h"
#include "private_cupsd.h"

namespace qm {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// The scheduler hands the job to its backend on its own time; bounded, but
// generous for a loaded machine.
constexpr auto kJobLimit = std::chrono::seconds(30);

// The cast wraps at 256, so 4096 bytes hold each byte value 16 times, control codes included.
std::vector<std::uint8_t> every_byte_value(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

std::string socket_uri(const LoopbackPrinter& printer) { return "socket://" + printer.address(); }

TEST(SpoolerPrint, RawJobReachesThePrinterUnchanged) {
  LoopbackPrinter printer;
  const PrivateCupsd cupsd({{"kitchen", socket_uri(printer)}});
  ASSERT_TRUE(cupsd.ready()) << cupsd.error();
  const auto payload = every_byte_value(4096);

  testing::internal::CaptureStderr();
  auto printed = print_via_spooler("kitchen", payload, cupsd.server());
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(printed.ok()) << printed.error() << "\n" << log;
  // A successful print means only that the scheduler took the document. The backend delivers it
  // later, so the received bytes can be compared only after the printer's connection has closed.
  ASSERT_TRUE(printer.wait_for_closed_connections(1, kJobLimit)) << cupsd.error();
  EXPECT_EQ(printer.received(), payload);
  EXPECT_THAT(log, StartsWith("🖨️ Windows API Print: printer='kitchen', data_len=4096 bytes\n"
                              "  Opening printer 'kitchen'...\n"
                              "  ✓ Printer opened successfully\n"
                              "  Starting print document...\n"
                              "  ✓ Document started (ID: "));
  EXPECT_THAT(log, HasSubstr("  Starting page...\n"
                             "  ✓ Page started\n"
                             "  Writing 4096 bytes to printer...\n"
                             "  Write result: true, Wrote 4096 bytes (requested: 4096)\n"
                             "  ✓ Page ended\n"
                             "  ✓ Document ended\n"
                             "  ✓ Printer closed\n"
                             "✅ Windows API Print successful - all 4096 bytes written!\n"));
}

// Each way a job can fail answers its own text and leaves no job behind.
TEST(SpoolerPrint, FailuresAnswerExactTexts) {
  LoopbackPrinter printer;
  const PrivateCupsd cupsd(
      {{"kitchen", socket_uri(printer)}, {"paused", socket_uri(printer), /*accepting=*/false}});
  ASSERT_TRUE(cupsd.ready()) << cupsd.error();
  struct Case {
    const char* queue;
    std::vector<std::uint8_t> payload;
    const char* expected;
    const char* logged;
  };
  // Each case stops one stage further on. The missing queue fails at the lookup, the paused one
  // gets job number 0 from cupsCreateJob, and the empty payload goes through both stages but
  // writes nothing. Its log still says "Write result: true" because no write was tried; the zero
  // count is what makes it fail.
  const Case cases[] = {
      {"missing",
       {0x1B, 0x40},
       "Cannot open printer 'missing'. Check if printer exists and is not in use by another "
       "application. Error: The printer or class does not exist.",
       "❌ Failed to open printer: The printer or class does not exist.\n"},
      {"paused",
       {0x1B, 0x40},
       "Failed to start print document for 'paused'. Printer may be offline or paused.",
       "❌ Failed to start print document (doc_id: 0)\n"},
      {"kitchen",
       {},
       "No data written to printer 'kitchen'. Check if printer is ready and has paper.",
       "  Write result: true, Wrote 0 bytes (requested: 0)\n"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    auto printed = print_via_spooler(c.queue, c.payload, cupsd.server());
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(printed.ok()) << c.queue;
    EXPECT_EQ(printed.error(), c.expected) << c.queue;
    EXPECT_THAT(log, HasSubstr(c.logged)) << c.queue;
  }
  // The empty payload had already created a job when it failed, so a count of 0 shows that this
  // job was cancelled.
  EXPECT_EQ(cupsd.active_jobs(), 0);
}

// The server answers for a document only when it ends; a refusal there is
// a failed write, never a success.
TEST(SpoolerPrint, DocumentRefusedAtItsEndIsAFailedWrite) {
  LoopbackPrinter printer;
  // The 9000 bytes sent below are 808 over this limit, while the 4096 bytes of the first test
  // would fit. The body has to exceed the limit for the server to refuse it.
  const PrivateCupsd cupsd({{"kitchen", socket_uri(printer)}}, "LimitRequestBody 8192");
  ASSERT_TRUE(cupsd.ready()) << cupsd.error();
  testing::internal::CaptureStderr();
  auto printed = print_via_spooler("kitchen", every_byte_value(9000), cupsd.server());
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_FALSE(printed.ok());
  EXPECT_EQ(printed.error(), "Windows API WritePrinter failed for printer 'kitchen'");
  EXPECT_THAT(log, HasSubstr("❌ WritePrinter API call failed\n"));
  EXPECT_EQ(cupsd.active_jobs(), 0);
}

// The host is a socket path, so the port of 0 plays no part. Only the start of the error is
// compared, because its end is the system's own text for the failed connection.
TEST(SpoolerPrint, UnreachableSpoolerCannotOpenThePrinter) {
  auto printed = print_via_spooler("kitchen", std::vector<std::uint8_t>{1},
                                   SpoolerServer{"/nonexistent/quillmar/cups.sock", 0});
  ASSERT_FALSE(printed.ok());
  EXPECT_THAT(printed.error(),
              StartsWith("Cannot open printer 'kitchen'. Check if printer exists and is not in "
                         "use by another application. Error: cannot reach the print server "
                         "/nonexistent/quillmar/cups.sock: "));
}

}  // namespace
}  // namespace qm
