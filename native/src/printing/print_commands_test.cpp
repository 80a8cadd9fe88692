// The print commands as the page calls them: argument reading through the
// dispatcher, one delivery per call, and print_text's own connections. The
// printers are the loopback TCP recorder and a pseudo-terminal pair.
#include <gmock/gmock.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "bridge/dispatcher.h"
#include "escpos_decode.h"
#include "loopback_printer.h"
#include "printing/kot_layout.h"
#include "printing/text_print.h"
#include "printing/token_slip.h"
#include "pty_pair.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using testing::StartsWith;
using testing_escpos::count;
using testing_escpos::decode;

// Builds the keyed `printer` argument. Only the address varies between tests; the type "network"
// sends the job over TCP, so the loopback recorder can see the bytes. `isDefault` is null on
// purpose: the commands below succeed with it.
Json network_printer(const std::string& address) {
  return Json{{"id", "net-1"},       {"name", "Kitchen"},   {"address", address},
              {"type", "network"},   {"isConnected", true}, {"status", "online"},
              {"isDefault", nullptr}};
}

// Adjacent raw literals join into one JSON object. The optional members that are absent, such as
// `token_no` and `notes`, read as unset. EachCallIsOneDeliveryOfTheWholeDocument uses this text
// twice, once as the command's argument and once to build the expected bytes, so the two cannot
// drift apart.
const char* const kKotData =
    R"({"order_number":"42","table_name":"T5","order_type":"DINE IN","order_time":"12:30",)"
    R"("paper_size":"58mm","items":[{"name":"Tea","quantity":2}]})";

// Members are initialised in declaration order, so `dispatcher_` has to stay last: its constructor
// takes the three members above it.
class PrintCommands : public testing::Test {
 protected:
  Result<OJson> run(std::string_view name, const Json& args) { return dispatcher_.run(name, args); }

  const AppHandle app_{"/nonexistent", "/nonexistent", nullptr};
  HttpClient client_;
  asio::thread_pool pool_{1};
  const Dispatcher dispatcher_{app_, client_, pool_};
};

// Every case that names a usable printer points at a recorder that is really listening. A command
// that connected before it had read all its arguments would therefore leave a trace for the two
// checks at the end.
TEST_F(PrintCommands, ArgumentErrorsSendNothing) {
  LoopbackPrinter printer;
  const Json good_printer = network_printer(printer.address());
  struct Case {
    const char* name;
    const char* command;
    Json args;
    const char* expected;
  };
  // Three kinds of absence give three texts. A field missing inside the record gives "missing
  // field"; an argument key missing from the call gives "command ... missing required key"; a key
  // that is present but null counts as a value of the wrong type. The slip case with an empty list
  // differs from all of these: its record reads well, and the command itself refuses it, so its
  // text has no "invalid args" prefix.
  const Case cases[] = {
      {"kot_missing_table_name", "print_kot",
       Json{{"printer", good_printer},
            {"data",
             Json::parse(R"({"order_number":"1","order_type":"T","order_time":"t","items":[]})")}},
       "invalid args `data` for command `print_kot`: missing field `table_name`"},
      {"kot_null_data", "print_kot", Json{{"printer", good_printer}, {"data", nullptr}},
       "invalid args `data` for command `print_kot`: invalid type: null, expected struct "
       "PrintKOTData"},
      {"kot_missing_data", "print_kot", Json{{"printer", good_printer}},
       "invalid args `data` for command `print_kot`: command print_kot missing required key data"},
      {"kot_modifier_without_price", "print_kot",
       Json{
           {"printer", good_printer},
           {"data",
            Json::parse(R"({"order_number":"1","table_name":"","order_type":"T",)"
                        R"("order_time":"t","items":[{"name":"Tea","quantity":1,)"
                        R"("modifiers":[{"name":"Lemon","price_type":"addon","quantity":1}]}]})")}},
       "invalid args `data` for command `print_kot`: missing field `price`"},
      // The printer is read first; a bad printer hides a bad record.
      {"kot_printer_first", "print_kot", Json{{"printer", 5}, {"data", nullptr}},
       "invalid args `printer` for command `print_kot`: invalid type: integer `5`, expected "
       "struct PrinterDevice"},
      {"slip_negative_quantity", "print_token_slip",
       Json{{"printer", good_printer},
            {"data", Json::parse(R"({"items":[{"name":"Tea","quantity":-1}]})")}},
       "invalid args `data` for command `print_token_slip`: invalid value: integer `-1`, "
       "expected u32"},
      {"slip_no_items", "print_token_slip",
       Json{{"printer", good_printer}, {"data", Json::parse(R"({"items":[]})")}},
       "No token items to print"},
      {"receipt_text_missing_text", "print_receipt_text", Json{{"printer", good_printer}},
       "invalid args `text` for command `print_receipt_text`: command print_receipt_text missing "
       "required key text"},
      {"receipt_text_bad_paper", "print_receipt_text",
       Json{{"printer", good_printer}, {"text", "x"}, {"paperSize", 58}},
       "invalid args `paperSize` for command `print_receipt_text`: invalid type: integer `58`, "
       "expected a string"},
      {"print_text_record_instead_of_texts", "print_text",
       Json{{"printer", good_printer}, {"text", "x"}},
       "invalid args `printerName` for command `print_text`: command print_text missing required "
       "key printerName"},
      {"print_text_type_not_text", "print_text",
       Json{{"printerName", "P"},
            {"printerAddress", printer.address()},
            {"printerType", 1},
            {"text", "x"}},
       "invalid args `printerType` for command `print_text`: invalid type: integer `1`, expected "
       "a string"},
  };
  for (const auto& c : cases) {
    const auto r = run(c.command, c.args);
    // ASSERT rather than EXPECT, because the next line reads the error, which exists only when the
    // call failed. It ends the whole test, so the remaining cases do not run.
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error(), c.expected) << c.name;
  }
  // Checked once for all the cases together. When nothing connects, the wait runs to its 100 ms
  // limit, which gives a late connection time to show up. A connection that sent no bytes would
  // still fail this line.
  EXPECT_FALSE(printer.wait_for_closed_connections(1, 100ms));
  EXPECT_TRUE(printer.received().empty());
}

// The three calls share one recorder, whose connections and bytes add up over the test. The order
// of the calls therefore matters, and the totals passed to `delivered` run 1, 2, 3.
TEST_F(PrintCommands, EachCallIsOneDeliveryOfTheWholeDocument) {
  LoopbackPrinter printer;
  const Json target = network_printer(printer.address());
  // The bytes a call added to what the printer had received before it.
  std::size_t seen = 0;
  // `connections` is the total closed so far, not the number for this call. Waiting for the close
  // comes first, since bytes read earlier could be an incomplete document. Each use moves `seen`
  // forward, so it must run once after each command: if the first job took 200 bytes, the second
  // slice starts at offset 200.
  auto delivered = [&](std::size_t connections) {
    EXPECT_TRUE(printer.wait_for_closed_connections(connections));
    const auto all = printer.received();
    std::vector<std::uint8_t> added(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
    seen = all.size();
    return added;
  };

  const auto kot = run("print_kot", Json{{"printer", target}, {"data", Json::parse(kKotData)}});
  ASSERT_TRUE(kot.ok()) << kot.error();
  EXPECT_EQ(kot.value(), OJson(true));
  // The expected bytes come from the layout function itself, fed with the same JSON. This proves
  // that the command sends exactly that layout in one connection; it does not pin down what the
  // ticket looks like.
  PrintKOTData record;
  ASSERT_FALSE(read_value(Json::parse(kKotData), record).has_value());
  EXPECT_EQ(delivered(1), layout_kot(record));

  // Three slips (2 + 1) in one delivery.
  const auto slips = run("print_token_slip",
                         Json{{"printer", target},
                              {"data", Json::parse(R"({"items":[{"name":"Tea 10","quantity":2},)"
                                                   R"({"name":"Vada","quantity":1}]})")}});
  ASSERT_TRUE(slips.ok()) << slips.error();
  // Quantities 2 and 1 make three slips, hence three inits and three cuts, all inside the second
  // connection. "Tea 10" ends in a number and is headed "10 RUPEES" on both of its slips; "Vada"
  // has none and is headed "TOKEN".
  const std::string slip_text = decode(delivered(2));
  EXPECT_EQ(count(slip_text, "{init}"), 3U);
  EXPECT_EQ(count(slip_text, "{feed-cut}"), 3U);
  EXPECT_EQ(count(slip_text, "{2x}10 RUPEES\n"), 2U);
  EXPECT_EQ(count(slip_text, "{2x}TOKEN\n"), 1U);

  // The literal is split after \x1B because a hex escape takes every hex digit that follows, and E
  // is one. The three bytes 1B 45 01 reach the printer unchanged and decode as {bold}; the line
  // feed after them is added by the command. A null `paperSize` is accepted like one left out.
  const auto text = run("print_receipt_text", Json{{"printer", target},
                                                   {"text",
                                                    "BILL\x1B"
                                                    "E\x01"},
                                                   {"paperSize", nullptr}});
  ASSERT_TRUE(text.ok()) << text.error();
  EXPECT_EQ(decode(delivered(3)), "{init}{left}BILL{bold}\n{feed-cut}");
  // Three calls made three connections; a fourth would mean that some document was split or sent
  // twice.
  EXPECT_FALSE(printer.wait_for_closed_connections(4, 100ms));
}

// The arguments read well here, so the transport's text comes back without an "invalid args"
// prefix. Unlike print_text's message for the same failure, it does not include the address.
TEST_F(PrintCommands, TransportFailureIsTheAnswer) {
  const auto r = run("print_kot", Json{{"printer", network_printer(refused_loopback_address())},
                                       {"data", Json::parse(kKotData)}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Failed to connect to network printer: Connection refused");
}

TEST(PrintText, NetworkPrinterGetsInitTextAndCut) {
  LoopbackPrinter printer;
  // The capture is ended before any ASSERT. An early return with it still active would break the
  // next test that starts one, as only one stdout capture may exist at a time.
  testing::internal::CaptureStdout();
  const auto r = print_text("Bar", printer.address(), "network",
                            "Hello\x1B"
                            "a\x01");
  const std::string log = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(r.ok()) << r.error();
  ASSERT_TRUE(printer.wait_for_closed_connections(1));
  // print_text adds less than print_receipt_text does: no {left} after the init and no line feed
  // before the cut. The literal is split before "a" because that is a hex digit too.
  EXPECT_EQ(decode(printer.received()), "{init}Hello{center}{feed-cut}");
  EXPECT_EQ(log, "✓ Successfully printed to network printer: Bar\n");
}

TEST(PrintText, FailuresAndTheirLogLines) {
  const std::string refused = refused_loopback_address();
  struct Case {
    const char* name;
    std::string address;
    std::string type;
    std::string error;
    std::string log;
  };
  // Types match by exact case. "Network" is paired with an address that refuses connections, so
  // the "Unsupported" text also shows that no connection was tried first. Unsupported types log
  // nothing, while a failed connection logs the same text that it returns, behind a ✗.
  const Case cases[] = {
      {"bluetooth", "AA:BB", "bluetooth", "Unsupported printer type: bluetooth", ""},
      {"capital_network", refused, "Network", "Unsupported printer type: Network", ""},
      {"capital_usb", "/dev/null", "USB", "Unsupported printer type: USB", ""},
      {"no_port", "127.0.0.1", "network",
       "Failed to connect to network printer at 127.0.0.1: invalid socket address",
       "✗ Failed to connect to network printer at 127.0.0.1: invalid socket address\n"},
      {"refused", refused, "network",
       "Failed to connect to network printer at " + refused + ": Connection refused",
       "✗ Failed to connect to network printer at " + refused + ": Connection refused\n"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    const auto r = print_text("Bar", c.address, c.type, "x");
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error(), c.error) << c.name;
    EXPECT_EQ(log, c.log) << c.name;
  }
}

// The pseudo-terminal stands in for a serial port: print_text opens one end by its path and the
// test reads the other.
TEST(PrintText, UsbPrinterOnASerialPort) {
  PtyPair pty;
  testing::internal::CaptureStdout();
  const auto r = print_text("Counter", pty.port(), "usb", "Hi\n");
  const std::string log = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(log, "✓ Successfully printed to USB printer: Counter\n");
  // Raw line settings: the line feed is not turned into CR LF on the way.
  const std::vector<std::uint8_t> expected = {0x1B, 0x40, 'H', 'i', 0x0A, 0x1D, 0x56, 0x42, 0x00};
  // Two bytes of init, the three bytes of text and four bytes of cut make nine, the same frame
  // that the network path sends.
  EXPECT_EQ(pty.read(expected.size(), 5s), expected);

  // An address that is no printer port says why, to the page and in the log.
  const std::pair<const char*, const char*> refused[] = {
      {"/dev/quillmar-no-such-port", "No such file or directory"},
      {"/dev/null", "/dev/null is not a terminal device under /dev"},
      {"USB001", "No such file or directory"},
  };
  for (const auto& [port, reason] : refused) {
    testing::internal::CaptureStdout();
    const auto r = print_text("Counter", port, "usb", "x");
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(r.ok()) << port;
    // The reason is wrapped twice. For "USB001" the page gets "Failed to connect to USB printer at
    // USB001: Failed to open USB serial port USB001 at any supported baud rate. Last error: No
    // such file or directory". The log line wraps `opening` in words of its own, so here, unlike
    // on the network path, log and error differ.
    const std::string opening = fmt::format(
        "Failed to open USB serial port {} at any supported baud rate. Last error: {}", port,
        reason);
    EXPECT_EQ(r.error(), fmt::format("Failed to connect to USB printer at {}: {}", port, opening));
    EXPECT_EQ(log, fmt::format("✗ Failed to open USB printer port '{}': {}\n", port, opening));
  }
}

}  // namespace
}  // namespace qm
