// The picture commands and the receipt command as the page calls them,
// through the dispatcher, with the loopback TCP recorder as the printer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "bridge/dispatcher.h"
#include "escpos_decode.h"
#include "loopback_printer.h"
#include "picture_encoders.h"
#include "printing/image_raster.h"
#include "printing/receipt_layout.h"

namespace qm {
namespace {

namespace pic = testing_pictures;
using namespace std::chrono_literals;
using testing::HasSubstr;

// Describes the loopback recorder as a network printer. The receipt test expects the id, name,
// type and address in the log, so changing them here means changing that test.
Json network_printer(const std::string& address) {
  return Json{{"id", "net-1"},       {"name", "Counter"},   {"address", address},
              {"type", "network"},   {"isConnected", true}, {"status", "online"},
              {"isDefault", nullptr}};
}

// Encoded once and shared by reference. The "data:" prefix is part of the text, so the commands
// are also tested on stripping it.
const std::string& picture() {
  static const std::string text =
      "data:image/png;base64," + pic::base64(pic::png(16, 8, 3, pic::left_half_black(16, 8)));
  return text;
}

// Gets the reference bytes from the rasteriser itself, so comparing with them tests which width
// and factor a command chose, not the raster's content. GoogleTest allows one stderr capture at a
// time, so this must not be called while another is open. A failed conversion gives empty bytes.
escpos::Bytes expected_raster(std::uint32_t dots, float factor) {
  testing::internal::CaptureStderr();
  auto r = image_to_escpos_raster(picture(), dots, factor);
  testing::internal::GetCapturedStderr();
  return r.ok() ? r.value() : escpos::Bytes{};
}

// The logo is valid Base64 but not a picture, which makes the logo step fail while the rest of the
// receipt is sound.
const char* const kReceiptData =
    R"({"order_number":"12","order_type":"DINE IN","order_date":"01/05/2024","subtotal":40,)"
    R"("tax":0,"total":40,"paper_size":"58mm","logo_image":"data:image/png;base64,QUJD",)"
    R"("items":[{"name":"Tea","quantity":2,"price":20,"total":40}]})";

class PictureCommands : public testing::Test {
 protected:
  // Runs a command with its standard error captured into `log_`.
  Result<OJson> run(std::string_view name, const Json& args) {
    testing::internal::CaptureStderr();
    auto r = dispatcher_.run(name, args);
    // Replaced on each run, so it holds the output of the latest command only.
    log_ = testing::internal::GetCapturedStderr();
    return r;
  }

  std::string log_;
  const AppHandle app_{"/nonexistent", "/nonexistent", nullptr};
  HttpClient client_;
  asio::thread_pool pool_{1};
  // Members are initialised in the order they are declared, so the three passed in here must stay
  // above it.
  const Dispatcher dispatcher_{app_, client_, pool_};
};

TEST_F(PictureCommands, PaperSizeTables) {
  struct Case {
    const char* name;
    Json paper;  // null: left out
    std::uint32_t print_dots;
    float print_factor;
    std::uint32_t process_dots;
    float process_factor;
  };
  // The two commands agree on "58mm" and "80mm" but fall back differently: for "72mm" and "80MM",
  // printing uses 576 dots and processing 384. The zeros in the last row are never read, because
  // processing is skipped when no size is given.
  const Case cases[] = {
      {"58mm", "58mm", 384, 1.625F, 384, 1.625F}, {"80mm", "80mm", 576, 1.0F, 576, 1.0F},
      {"72mm", "72mm", 576, 1.0F, 384, 1.0F},     {"80MM", "80MM", 576, 1.0F, 384, 1.0F},
      {"absent", nullptr, 576, 1.0F, 0, 0},
  };
  LoopbackPrinter printer;
  // The recorder keeps the bytes of earlier connections, so this marks where the current delivery
  // starts.
  std::size_t seen = 0;
  std::size_t deliveries = 0;
  for (const Case& c : cases) {
    Json print_args{{"printer", network_printer(printer.address())}, {"base64Image", picture()}};
    if (!c.paper.is_null()) print_args["paperSize"] = c.paper;
    const auto printed = run("print_image", print_args);
    ASSERT_TRUE(printed.ok()) << c.name << ": " << printed.error();
    EXPECT_EQ(printed.value(), OJson(true)) << c.name;
    // Waiting for the close makes sure the delivery has arrived in full before it is read. The
    // count is a running total, so the second case waits for two closed connections.
    ASSERT_TRUE(printer.wait_for_closed_connections(++deliveries)) << c.name;
    const auto all = printer.received();
    const escpos::Bytes sent(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
    seen = all.size();
    EXPECT_EQ(sent, expected_raster(c.print_dots, c.print_factor)) << c.name;

    // Processing requires a paper size; the failure test below covers its absence.
    if (c.paper.is_null()) continue;
    const auto processed =
        run("process_image_for_printer", Json{{"base64Image", picture()}, {"paperSize", c.paper}});
    ASSERT_TRUE(processed.ok()) << c.name << ": " << processed.error();
    const escpos::Bytes expected = expected_raster(c.process_dots, c.process_factor);
    EXPECT_EQ(processed.value(), OJson(expected)) << c.name;
    // Compares the whole log, so an additional line would fail it. The raster height follows width
    // and factor: 1152 for 576 dots, 768 for 384, and 768 x 1.625 = 1248 on 58mm paper.
    EXPECT_EQ(log_, fmt::format("🖨️ Processing image for printer (paper size: {})\n"
                                "🖼️ Image 16x8 for printer width {} dots: raster {}x{}\n"
                                "✅ Generated {} bytes of ESC/POS commands\n",
                                c.paper.get<std::string>(), c.process_dots, c.process_dots,
                                c.process_dots == 576 ? 1152 : (c.process_factor > 1 ? 1248 : 768),
                                expected.size()))
        << c.name;
  }
}

TEST_F(PictureCommands, FailuresAnswerTheTextAndSendNothing) {
  LoopbackPrinter printer;
  const Json target = network_printer(printer.address());
  struct Case {
    const char* name;
    const char* command;
    Json args;
    const char* expected;
  };
  // The order matters: the check after the loop reads the log of the last case, which must be one
  // that fails on its arguments.
  const Case cases[] = {
      {"process_needs_paper_size", "process_image_for_printer", Json{{"base64Image", picture()}},
       "invalid args `paperSize` for command `process_image_for_printer`: command "
       "process_image_for_printer missing required key paperSize"},
      {"process_bad_base64", "process_image_for_printer",
       Json{{"base64Image", "QUJ"}, {"paperSize", "80mm"}},
       "Failed to decode base64 image: invalid Base64 length 3: not a multiple of 4"},
      {"print_not_a_picture", "print_image",
       Json{{"printer", target}, {"base64Image", "QUJD"}, {"paperSize", "80mm"}},
       "Failed to load image: unknown image type"},
      {"print_image_not_text", "print_image", Json{{"printer", target}, {"base64Image", 5}},
       "invalid args `base64Image` for command `print_image`: invalid type: integer `5`, "
       "expected a string"},
  };
  for (const Case& c : cases) {
    const auto r = run(c.command, c.args);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error(), c.expected) << c.name;
  }
  EXPECT_EQ(log_, "");  // the argument error ends the call before the handler
  // Run again for its log: here the arguments are valid, so the handler starts, and its opening
  // line comes before the error.
  EXPECT_FALSE(
      run("process_image_for_printer", Json{{"base64Image", "QUJ"}, {"paperSize", "58mm"}}).ok());
  EXPECT_EQ(log_,
            "🖨️ Processing image for printer (paper size: 58mm)\n"
            "❌ Image processing failed: Failed to decode base64 image: invalid Base64 length 3: "
            "not a multiple of 4\n");
  // That nothing was sent can only be shown by waiting a while, so this costs 100 ms whenever the
  // test passes.
  EXPECT_FALSE(printer.wait_for_closed_connections(1, 100ms));
  EXPECT_TRUE(printer.received().empty());
}

TEST_F(PictureCommands, ReceiptWithABadLogoStillPrints) {
  LoopbackPrinter printer;
  const Json data = Json::parse(kReceiptData);
  const auto r = run("print_receipt_with_logo",
                     Json{{"printer", network_printer(printer.address())}, {"data", data}});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r.value(), OJson(true));
  ASSERT_TRUE(printer.wait_for_closed_connections(1));

  PrintReceiptData record;
  // The returned optional carries an error, so an empty one means the record was read.
  ASSERT_FALSE(read_value(data, record).has_value());
  testing::internal::CaptureStderr();
  // The expected receipt is laid out from the same data, bad logo included, with its stderr output
  // captured and dropped.
  const escpos::Bytes expected = layout_receipt(record);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(printer.received(), expected);
  // Initialise, centre, bold: the receipt goes straight to its text commands, with no raster bytes
  // before them.
  EXPECT_EQ(std::vector<std::uint8_t>(expected.begin(), expected.begin() + 8),
            (std::vector<std::uint8_t>{0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1B, 0x45, 0x01}));

  // Matches only the start because the sending and success lines come later. The logged length of
  // 26 counts the whole logo text, 22 characters of prefix and 4 of Base64.
  EXPECT_THAT(log_,
              testing::StartsWith("🧾 Printing receipt with logo:\n"
                                  "   Printer Name: Counter\n"
                                  "   Printer Type: network\n"
                                  "   Printer ID: net-1\n"
                                  "   Printer Address: " +
                                  printer.address() +
                                  "\n"
                                  "   Order Number: 12\n"
                                  "   Paper Size: 58mm\n"
                                  "🖼️ Logo Debug: base64_len=26, max_width=384\n"
                                  "⚠️ Warning: Could not print logo: Failed to load image: "
                                  "unknown image type\n"));
  EXPECT_THAT(log_, HasSubstr(fmt::format("📤 Sending receipt ({} bytes) to printer...\n",
                                          expected.size())));
  EXPECT_THAT(log_, HasSubstr("✅ Receipt printed successfully!\n"));
}

// This record has the bad logo too, yet the answer is the connection error alone. The log repeats
// that same text behind its own prefix.
TEST_F(PictureCommands, ReceiptTransportFailureIsTheAnswer) {
  const auto r = run(
      "print_receipt_with_logo",
      Json{{"printer", network_printer(refused_loopback_address())}, {"data", Json::parse(kReceiptData)}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Failed to connect to network printer: Connection refused");
  EXPECT_THAT(log_, HasSubstr("❌ Receipt print error: Failed to connect to network printer: "
                              "Connection refused\n"));
}

}  // namespace
}  // namespace qm
