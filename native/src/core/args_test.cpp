/*
 * Pins down which values the argument reader accepts and the exact error text for those it
 * refuses. Small helpers parse JSON, read it through Args and fold the outcome into one string,
 * either the values joined by bars or the ArgumentError text, so a table row can state success and
 * failure alike. Further tests call the value and record readers directly, below the wrapping that
 * Args adds.
 */
#include "core/args.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

// A handler's reading of two required arguments and one optional one, in
// this order, answering what it read or the first argument error.
std::string read_two(const Json& args) {
  // The handle and the client may be null because nothing here calls app() or state().
  const Args a("print_demo", args, nullptr, nullptr);
  try {
    // Separate statements fix the reading order, so the first bad argument decides the text: `{}`
    // lacks both required keys, yet only path is named.
    auto path = a.get<std::string>("path");
    auto id = a.get<std::int64_t>("id");
    auto size = a.optional<std::string>("paperSize");
    return path + "|" + std::to_string(id) + "|" + size.value_or("<none>");
  } catch (const ArgumentError& e) {
    return e.what();
  }
}

struct ArgCase {
  const char* name;
  const char* args;
  const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup and shows a failing case as its JSON
// text rather than as raw bytes.
void PrintTo(const ArgCase& c, std::ostream* os) { *os << c.args; }

class ArgumentReading : public testing::TestWithParam<ArgCase> {};

TEST_P(ArgumentReading, AnswersValueOrExactText) {
  EXPECT_EQ(read_two(Json::parse(GetParam().args)), GetParam().expected);
}

// The rows separate near neighbours: null is accepted for the optional paperSize but refused for
// path, and 2.0 is refused as an integer although its value is whole. 18446744073709551615 is 2^64
// - 1, which parses as an unsigned integer but exceeds the i64 range. The lambda turns each row's
// name into the test's suffix, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentReading,
    testing::Values(
        ArgCase{"all_present", R"({"path":"/a","id":7,"paperSize":"58mm"})", "/a|7|58mm"},
        ArgCase{"optional_null", R"({"path":"/a","id":7,"paperSize":null})", "/a|7|<none>"},
        ArgCase{"optional_missing", R"({"path":"/a","id":7})", "/a|7|<none>"},
        ArgCase{"extra_keys_ignored", R"({"path":"/a","id":7,"other":[1,{}]})", "/a|7|<none>"},
        ArgCase{"missing_key", R"({"id":7})",
                "invalid args `path` for command `print_demo`: command print_demo missing "
                "required key path"},
        ArgCase{"two_missing_name_first", R"({})",
                "invalid args `path` for command `print_demo`: command print_demo missing "
                "required key path"},
        ArgCase{"not_an_object", R"(null)",
                "invalid args `path` for command `print_demo`: command print_demo missing "
                "required key path"},
        ArgCase{"wrong_type_text", R"({"path":5,"id":7})",
                "invalid args `path` for command `print_demo`: invalid type: integer `5`, "
                "expected a string"},
        ArgCase{"required_null", R"({"path":null,"id":7})",
                "invalid args `path` for command `print_demo`: invalid type: null, expected a "
                "string"},
        ArgCase{"fraction_for_integer", R"({"path":"/a","id":2.0})",
                "invalid args `id` for command `print_demo`: invalid type: floating point "
                "`2.0`, expected i64"},
        ArgCase{"string_for_integer", R"({"path":"/a","id":"7"})",
                "invalid args `id` for command `print_demo`: invalid type: string \"7\", "
                "expected i64"},
        ArgCase{"integer_beyond_i64", R"({"path":"/a","id":18446744073709551615})",
                "invalid args `id` for command `print_demo`: invalid value: integer "
                "`18446744073709551615`, expected i64"},
        ArgCase{"optional_wrong_type", R"({"path":"/a","id":1,"paperSize":false})",
                "invalid args `paperSize` for command `print_demo`: invalid type: boolean "
                "`false`, expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArgumentReading, BytesAndMapsReadElementByElement) {
  // 0 and 255 are the ends of the byte range and 256 is the first value past it. One bad element
  // fails the whole argument, and the error names the argument, not the element's index or the
  // header's key.
  const Json args = Json::parse(R"({"bodyBytes":[0,255,256],"headers":{"a":"1","b":2}})");
  const Args a("proxy_request", args, nullptr, nullptr);
  try {
    (void)a.get<std::vector<std::uint8_t>>("bodyBytes");
    // FAIL() returns from the test, so a read that wrongly succeeds is reported here and the
    // header check below does not run.
    FAIL() << "256 is not a byte";
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(),
                 "invalid args `bodyBytes` for command `proxy_request`: invalid value: integer "
                 "`256`, expected u8");
  }
  try {
    (void)a.get<std::map<std::string, std::string>>("headers");
    FAIL() << "a number is not a header value";
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(),
                 "invalid args `headers` for command `proxy_request`: invalid type: integer "
                 "`2`, expected a string");
  }
}

TEST(ValueDescription, MatchesTheReaderTexts) {
  EXPECT_EQ(describe_value(Json::parse("2.5")), "floating point `2.5`");
  EXPECT_EQ(describe_value(Json::parse("-1")), "integer `-1`");
  // The number is written out again from its parsed value, so the exponent gains a plus sign that
  // the input did not have.
  EXPECT_EQ(describe_value(Json::parse("1e300")), "floating point `1e+300`");
  // The parsed string holds a real quote, backslash and newline; the description must escape them
  // again, which keeps the error text on one line.
  EXPECT_EQ(describe_value(Json::parse(R"("a\"b\\c\n")")), R"(string "a\"b\\c\n")");
  EXPECT_EQ(describe_value(Json::parse("[]")), "sequence");
  EXPECT_EQ(describe_value(Json::parse("{}")), "map");
  EXPECT_EQ(describe_value(Json::parse("true")), "boolean `true`");
}

// A small record: wrong values are reported before missing fields, missing
// fields in declaration order, and the positional form checks its length.
struct Line {
  std::string name;
  std::int32_t quantity = 0;
  // Being optional, this field may be left out of the keyed form, whereas name and quantity must
  // be there despite having defaults in the struct.
  std::optional<std::string> note;
};

// The order of this list matters: it is the order in which missing fields are reported and in
// which array elements are matched to members. The result is empty on success and otherwise holds
// the error text.
ReadError read_value(const Json& v, Line& out) {
  static const std::vector<Field<Line>> fields = {
      field("name", &Line::name), field("quantity", &Line::quantity), field("note", &Line::note)};
  return read_record(v, "Line", fields, out);
}

TEST(RecordReading, KeyedAndPositionalForms) {
  struct Case {
    const char* json;
    const char* expected;  // error text, or "" for success
  };
  // `{"quantity":"2"}` also lacks name, yet the wrong type is what gets reported; `{"note":"x"}`
  // lacks two fields and names the first. 3000000000 is above the i32 maximum of 2147483647. An
  // array needs an element for note as well, so null must be written there and two elements are
  // refused.
  const Case cases[] = {
      {R"({"name":"Tea","quantity":2,"Other":1})", ""},
      {R"(["Tea",2,null])", ""},
      {R"({"quantity":"2"})", "invalid type: string \"2\", expected i32"},
      {R"({"note":"x"})", "missing field `name`"},
      {R"({"name":"Tea","quantity":3000000000})",
       "invalid value: integer `3000000000`, expected i32"},
      {R"(["Tea",2])", "invalid length 2, expected struct Line with 3 elements"},
      {R"(["Tea",2,null,4])", "invalid length 4, expected fewer elements in array"},
      {R"(5)", "invalid type: integer `5`, expected struct Line"},
  };
  for (const auto& c : cases) {
    // A new record for each case keeps values read by an earlier row from leaking into the next.
    Line line;
    auto err = read_value(Json::parse(c.json), line);
    EXPECT_EQ(err.value_or(""), c.expected) << c.json;
  }
}

// One argument read three ways (required, with a fallback when left out,
// optional), by each kind of caller: the value, or the caller's wording.
std::string read_method(ArgsOf of, const char* args) {
  // Args keeps a reference to the JSON, so the parsed value needs a name that outlives the reader;
  // a temporary would dangle.
  const Json json = Json::parse(args);
  const Args a(of, "http.fetch", json);
  try {
    // C++ leaves the evaluation order of these operands open. The rows stay predictable because
    // every read that fails on a given input fails with the same text: for null, get and get_or
    // both throw it while optional gives none.
    return a.get<std::string>("method") + "|" + a.get_or<std::string>("method", "GET") + "|" +
           a.optional<std::string>("method").value_or("<none>");
  } catch (const ArgumentError& e) {
    return e.what();
  }
}

TEST(ArgumentReading, FailuresAreWordedForTheCaller) {
  struct Case {
    ArgsOf of;
    const char* args;
    const char* expected;
  };
  // The same missing key gives three wordings, one for each kind of caller. A null method is
  // present, so the record row reports a wrong type and not a missing field.
  const Case cases[] = {
      {ArgsOf::service, R"({"method":"PUT"})", "PUT|PUT|PUT"},
      {ArgsOf::service, R"({})", "http.fetch: missing required key method"},
      {ArgsOf::service, R"({"method":1})",
       "http.fetch: invalid `method`: invalid type: integer `1`, expected a string"},
      {ArgsOf::record, R"({})", "missing field `method`"},
      {ArgsOf::record, R"({"method":null})", "invalid type: null, expected a string"},
      {ArgsOf::command, R"({})",
       "invalid args `method` for command `http.fetch`: command http.fetch missing required "
       "key method"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_method(c.of, c.args), c.expected) << c.args;
}

TEST(ArgumentReading, LeftOutKeyGivesTheFallbackButAPresentNullMustRead) {
  // Only an absent key selects the fallback. Arguments that are not an object count as having no
  // keys, so a bare null gives GET, while a null under method itself must read as a string and
  // fails.
  const std::pair<const char*, const char*> cases[] = {
      {R"({})", "GET"},
      {R"(null)", "GET"},  // no argument object at all
      {R"({"method":"PUT"})", "PUT"},
      {R"({"method":null})", "invalid type: null, expected a string"},
      {R"({"method":["GET"]})", "invalid type: sequence, expected a string"},
  };
  for (const auto& [args, expected] : cases) {
    const Json json = Json::parse(args);
    const Args a(ArgsOf::record, "http.fetch", json);
    std::string got;
    try {
      got = a.get_or<std::string>("method", "GET");
    } catch (const ArgumentError& e) {
      got = e.what();
    }
    EXPECT_EQ(got, expected) << args;
  }
}

}  // namespace
}  // namespace qm
