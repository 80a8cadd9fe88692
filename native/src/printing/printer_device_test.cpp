/*
 * Checks how a printer record is read from JSON and written back, and which ids and types
 * discovery gives its records. The reading cases turn either outcome, a record or an error text,
 * into one string, so a single comparison serves both. The discovery cases call the record makers
 * and compare what the same writer produces. One expected text, kCom3, is shared by both groups
 * and so ties the object form, the array form and the serial maker together.
 */
#include "printing/printer_device.h"

#include <gtest/gtest.h>

#include <string>

#include "printing/printer_ids.h"

namespace qm {
namespace {

// What the reader makes of one `printer` value: the record written back, or
// the reader's error text.
std::string read_and_write_back(const char* json) {
  // The text is parsed before the reader sees it, so inputs must be well-formed JSON; the cases
  // vary its shape and types, not its syntax.
  PrinterDevice p;
  // The "error: " prefix keeps a fault from being taken for a record, whose text begins with a
  // brace. After a fault the half-filled record is not looked at.
  if (auto err = read_value(Json::parse(json), p)) return "error: " + *err;
  OJson out;
  to_json(out, p);
  // Written without indentation, so expected texts must match byte for byte, key order included.
  return out.dump();
}

// Adjacent literals are joined into one string with nothing between them. isDefault is false here,
// not null, so an input expected to give this text has to carry the flag.
constexpr const char* kCom3 =
    R"({"id":"serial-COM3","name":"USB Serial Printer - COM3","address":"COM3","type":"usb",)"
    R"("isConnected":false,"status":"Available","isDefault":false})";

// `expected` holds the written record or, after "error: ", the reader's message.
struct ReadCase {
  const char* name;
  const char* input;
  const char* expected;
  // GoogleTest finds this by argument-dependent lookup and shows the case name in failures;
  // without it the parameter would be printed as raw bytes.
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class PrinterDeviceReading : public testing::TestWithParam<ReadCase> {};

TEST_P(PrinterDeviceReading, ReadsAndWritesBackOrNamesTheFault) {
  // For {"status":false} the reader reports the wrong type although five required keys are missing
  // as well, because values are read before missing keys are looked for.
  EXPECT_EQ(read_and_write_back(GetParam().input), GetParam().expected);
}

// The object form may leave out isDefault, while the array form may not: six elements are an error
// even though only the optional last one is missing. Lengths 0 and 6 name the seven elements
// wanted, length 8 has a text of its own. The case names become test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterDeviceReading,
    testing::Values(
        // The page's saved copy carries keys of its own; they are dropped.
        ReadCase{"page_keys_dropped",
                 R"({"status":"Available","isDefault":false,"printMethod":"all",
                     "categories":[1,{"a":null}],"paperSize":"58mm","type":"usb",
                     "isConnected":false,"address":"COM3","name":"USB Serial Printer - COM3",
                     "id":"serial-COM3"})",
                 kCom3},
        ReadCase{
            "is_default_absent_written_null",
            R"({"id":"x","name":"n","address":"a","type":"t","isConnected":true,"status":"s"})",
            R"({"id":"x","name":"n","address":"a","type":"t","isConnected":true,"status":"s","isDefault":null})"},
        ReadCase{
            "is_default_null",
            R"({"id":"x","name":"n","address":"a","type":"t","isConnected":true,"status":"s","isDefault":null})",
            R"({"id":"x","name":"n","address":"a","type":"t","isConnected":true,"status":"s","isDefault":null})"},
        ReadCase{
            "is_default_true_kept",
            R"({"id":"","name":"","address":"","type":"","isConnected":false,"status":"","isDefault":true})",
            R"({"id":"","name":"","address":"","type":"","isConnected":false,"status":"","isDefault":true})"},
        ReadCase{
            "texts_escaped_utf8_kept",
            R"({"id":"win-Caf\u00e9_\"A\"","name":"Café \"A\"","address":"\\\\pc\\q","type":"network","isConnected":true,"status":"Available"})",
            "{\"id\":\"win-Café_\\\"A\\\"\",\"name\":\"Café "
            "\\\"A\\\"\",\"address\":\"\\\\\\\\pc\\\\q\","
            "\"type\":\"network\",\"isConnected\":true,\"status\":\"Available\",\"isDefault\":"
            "null}"},
        ReadCase{"missing_is_connected",
                 R"({"id":"x","name":"n","address":"a","type":"t","status":"s"})",
                 "error: missing field `isConnected`"},
        ReadCase{"missing_name_and_status_names_name",
                 R"({"id":"x","address":"a","type":"t","isConnected":true})",
                 "error: missing field `name`"},
        ReadCase{"keys_are_case_sensitive", R"({"ID":"x","name":"n","address":"a","type":"t",
                 "isConnected":true,"status":"s"})",
                 "error: missing field `id`"},
        ReadCase{"is_connected_as_text", R"({"id":"x","name":"n","address":"a","type":"t",
                 "isConnected":"true","status":"s"})",
                 "error: invalid type: string \"true\", expected a boolean"},
        ReadCase{"is_connected_null", R"({"id":"x","name":"n","address":"a","type":"t",
                 "isConnected":null,"status":"s"})",
                 "error: invalid type: null, expected a boolean"},
        ReadCase{"is_default_as_number", R"({"id":"x","name":"n","address":"a","type":"t",
                 "isConnected":true,"status":"s","isDefault":1})",
                 "error: invalid type: integer `1`, expected a boolean"},
        ReadCase{"text_field_as_number", R"({"id":7,"name":"n","address":"a","type":"t",
                 "isConnected":true,"status":"s"})",
                 "error: invalid type: integer `7`, expected a string"},
        // A wrongly typed key is met before the check for missing keys.
        ReadCase{"wrong_type_before_missing", R"({"status":false})",
                 "error: invalid type: boolean `false`, expected a string"},
        ReadCase{"not_a_record_number", "42",
                 "error: invalid type: integer `42`, expected struct PrinterDevice"},
        ReadCase{"not_a_record_text", R"("printer")",
                 "error: invalid type: string \"printer\", expected struct PrinterDevice"},
        ReadCase{"not_a_record_null", "null",
                 "error: invalid type: null, expected struct PrinterDevice"},
        ReadCase{
            "array_of_seven_last_null",
            R"(["serial-COM3","USB Serial Printer - COM3","COM3","usb",false,"Available",null])",
            R"({"id":"serial-COM3","name":"USB Serial Printer - COM3","address":"COM3","type":"usb","isConnected":false,"status":"Available","isDefault":null})"},
        ReadCase{
            "array_of_seven",
            R"(["serial-COM3","USB Serial Printer - COM3","COM3","usb",false,"Available",false])",
            kCom3},
        ReadCase{"array_of_six", R"(["a","b","c","d",true,"f"])",
                 "error: invalid length 6, expected struct PrinterDevice with 7 elements"},
        ReadCase{"array_empty", "[]",
                 "error: invalid length 0, expected struct PrinterDevice with 7 elements"},
        ReadCase{"array_of_eight", R"(["a","b","c","d",true,"f",null,"h"])",
                 "error: invalid length 8, expected fewer elements in array"},
        ReadCase{"array_element_wrong_type", R"(["a","b","c","d","yes","f",null])",
                 "error: invalid type: string \"yes\", expected a boolean"}),
    [](const auto& info) { return std::string(info.param.name); });

// The records discovery makes, transport by transport, and their ids.
TEST(PrinterIds, DiscoveredRecordsPerTransport) {
  struct Case {
    PrinterDevice made;
    const char* expected;
  };
  const Case cases[] = {
      {bluetooth_printer({0x00, 0x1B, 0x10, 0xAF, 0x3C, 0x9E}, "MPT-II", false),
       R"({"id":"bluetooth-00:1B:10:AF:3C:9E","name":"MPT-II","address":"00:1B:10:AF:3C:9E","type":"bluetooth","isConnected":false,"status":"Available","isDefault":false})"},
      {bluetooth_printer({0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}, "P", true),
       R"({"id":"bluetooth-0A:1B:2C:3D:4E:5F","name":"P","address":"0A:1B:2C:3D:4E:5F","type":"bluetooth","isConnected":true,"status":"Connected","isDefault":false})"},
      {serial_printer("COM3"), kCom3},
      {serial_printer("/dev/ttyUSB0"),
       R"({"id":"serial-/dev/ttyUSB0","name":"USB Serial Printer - /dev/ttyUSB0","address":"/dev/ttyUSB0","type":"usb","isConnected":false,"status":"Available","isDefault":false})"},
      {spooler_printer("EPSON TM T82", "USB001"),
       R"({"id":"win-EPSON_TM_T82","name":"EPSON TM T82","address":"USB001","type":"usb","isConnected":true,"status":"Available","isDefault":false})"},
      {spooler_printer("Kitchen Printer 2", "IP_192.168.1.20"),
       R"({"id":"win-Kitchen_Printer_2","name":"Kitchen Printer 2","address":"IP_192.168.1.20","type":"network","isConnected":true,"status":"Available","isDefault":false})"},
      // Only blanks are replaced; other characters stay as they are.
      {spooler_printer("Küche\tBar-1", std::nullopt),
       "{\"id\":\"win-Küche\\tBar-1\",\"name\":\"Küche\\tBar-1\",\"address\":\"Unknown Port\","
       "\"type\":\"system\",\"isConnected\":true,\"status\":\"Available\",\"isDefault\":false}"},
      {network_printer("192.168.1.50", 9100),
       R"j({"id":"net-192-168-1-50-9100","name":"Network Printer (192.168.1.50:9100)","address":"192.168.1.50:9100","type":"network","isConnected":false,"status":"Available","isDefault":false})j"},
  };
  for (const auto& c : cases) {
    OJson out;
    // Goes through the writer used for answers. The makers set isDefault to false, so none of
    // these texts ends in null.
    to_json(out, c.made);
    EXPECT_EQ(out.dump(), c.expected);
  }
}

TEST(PrinterIds, PortTypeRule) {
  struct Case {
    const char* port;
    const char* type;
  };
  // Backslashes are doubled by C++: the first share path reads \\server\kitchen, and "a\\b\\c"
  // holds only single ones. Several rows match more than one rule and so fix the order of the
  // tests. The last row shows that non-ASCII bytes elsewhere in the text do not disturb the match.
  const Case cases[] = {
      {"Bluetooth Printer Port", "bluetooth"},
      {"BTH:COM5", "bluetooth"},
      {"bth:", "bluetooth"},
      {"my BLUETOOTH usb", "bluetooth"},  // the Bluetooth tests come first
      {"USB001", "usb"},
      {"usb001", "system"},  // "USB" counts in upper case only
      {"IP_192.168.1.20", "network"},
      {"ip_192.168.1.20", "system"},
      {"\\\\server\\kitchen", "network"},
      {"a\\b\\c", "system"},  // single backslashes are not a share path
      {"USB\\\\x", "usb"},    // USB before the share path
      {"COM1:", "system"},
      {"Unknown Port", "system"},
      {"", "system"},
      {"Bluetooth-Drucker Küche", "bluetooth"},
  };
  // The function returns a std::string, so this compares contents, not pointers; the port is
  // printed to tell the rows apart.
  for (const auto& c : cases) EXPECT_EQ(printer_port_type(c.port), c.type) << c.port;
}

}  // namespace
}  // namespace qm
