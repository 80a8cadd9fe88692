/*
 * Reads JSON values into typed C++ values and words the failures. Each reader checks the JSON type
 * first and writes its output only on success, so a failed read leaves the target as it was. The
 * integer readers share one template that separates a wrong type from a number out of range. The
 * error builders get their description of the found value from describe_value, which relies on the
 * quoting and float helpers.
 */
#include "core/json_read.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace qm {
namespace {

// Double quotes, backslashes and control characters escaped by a backslash,
// as a debug rendering of the string would show them.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  // Reading bytes as unsigned keeps those from 0x80 up out of the control range, so UTF-8 text
  // passes through unchanged.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += fmt::format("\\u{{{:x}}}", c);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

std::string float_text(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  std::string s = fmt::format("{}", d);
  // A whole number that prints as "2" becomes "2.0", so the message still shows it as a floating
  // point value; "1e+30" stays as it is.
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

}  // namespace

std::string describe_value(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return fmt::format("boolean `{}`", v.get<bool>());
    // The parser stores negative integers as signed and all others as unsigned. Each kind is read
    // at its own type, so values above the int64 maximum print correctly.
    case Json::value_t::number_integer:
      return fmt::format("integer `{}`", v.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return fmt::format("integer `{}`", v.get<std::uint64_t>());
    case Json::value_t::number_float:
      return fmt::format("floating point `{}`", float_text(v.get<double>()));
    case Json::value_t::string: return "string " + quoted(v.get_ref<const std::string&>());
    case Json::value_t::array:
    case Json::value_t::binary: return "sequence";
    case Json::value_t::object: return "map";
    case Json::value_t::discarded: break;
  }
  return "unknown";
}

std::string invalid_type(const Json& v, std::string_view expected) {
  return fmt::format("invalid type: {}, expected {}", describe_value(v), expected);
}

std::string invalid_value(const Json& v, std::string_view expected) {
  return fmt::format("invalid value: {}, expected {}", describe_value(v), expected);
}

ReadError read_value(const Json& v, std::string& out) {
  if (!v.is_string()) return invalid_type(v, "a string");
  out = v.get<std::string>();
  return std::nullopt;
}

ReadError read_value(const Json& v, bool& out) {
  if (!v.is_boolean()) return invalid_type(v, "a boolean");
  out = v.get<bool>();
  return std::nullopt;
}

ReadError read_value(const Json& v, double& out) {
  // Integers are accepted too; beyond 2^53 they may be rounded to the nearest double.
  if (!v.is_number()) return invalid_type(v, "f64");
  out = v.get<double>();
  return std::nullopt;
}

namespace {

// Integers of type T: integers outside T's range are an invalid value, any
// non-integer an invalid type.
template <class T>
ReadError read_integer(const Json& v, T& out, std::string_view expected) {
  // This test must come first, because is_number_integer is also true for unsigned values, and a
  // large one read as int64 would turn negative. For a uint8_t, 300 exceeds 255 and gives "invalid
  // value: integer `300`, expected u8", while 2.0 falls through to the invalid type at the end.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
      return invalid_value(v, expected);
    }
    out = static_cast<T>(u);
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          i > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
        return invalid_value(v, expected);
      }
    } else {
      // The sign is tested before the cast, which would turn -1 into a huge positive number.
      if (i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max()) {
        return invalid_value(v, expected);
      }
    }
    out = static_cast<T>(i);
    return std::nullopt;
  }
  return invalid_type(v, expected);
}

}  // namespace

// The type names passed here appear in the error texts, so changing one changes a message.
ReadError read_value(const Json& v, std::int64_t& out) { return read_integer(v, out, "i64"); }
ReadError read_value(const Json& v, std::int32_t& out) { return read_integer(v, out, "i32"); }
ReadError read_value(const Json& v, std::uint32_t& out) { return read_integer(v, out, "u32"); }
ReadError read_value(const Json& v, std::uint8_t& out) { return read_integer(v, out, "u8"); }

ReadError read_value(const Json& v, std::map<std::string, std::string>& out) {
  if (!v.is_object()) return invalid_type(v, "a map");
  // Entries gather in a local map, so one bad value leaves out untouched, and success replaces its
  // old contents instead of merging. The error describes the value but not its key.
  std::map<std::string, std::string> m;
  for (auto it = v.begin(); it != v.end(); ++it) {
    std::string value;
    if (auto err = read_value(it.value(), value)) return err;
    m.emplace(it.key(), std::move(value));
  }
  out = std::move(m);
  return std::nullopt;
}

ReadError read_value(const Json& v, Json& out) {
  // This is a deep copy, so out does not depend on the lifetime of v.
  out = v;
  return std::nullopt;
}

}  // namespace qm
