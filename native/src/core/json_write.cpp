#include "core/json_write.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <iterator>

namespace qm {
namespace {

// Characters the compact dump writes as they are, one byte each: printable
// ASCII but for the quote and the backslash.
bool plain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

std::string dump(const OJson& j) { return j.dump(-1, ' ', false, OJson::error_handler_t::replace); }

// `value` as a JSON string, exactly as the compact dump writes it (control
// characters escaped, invalid UTF-8 replaced).
void append_json_string(std::string& out, std::string_view value) {
  // Text outside ASCII goes through the library's own encoder, which alone
  // decides what is valid UTF-8 and how a broken sequence is replaced; the
  // rest is written here by its rules: the two-character escapes it knows,
  // "\u00xx" in lower case for other control characters.
  for (const char c : value) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      out += dump(OJson(std::string(value)));
      return;
    }
  }
  out += '"';
  std::size_t run = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (plain(c)) continue;
    out.append(value.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: fmt::format_to(std::back_inserter(out), "\\u{:04x}", c);
    }
  }
  out.append(value.substr(run));
  out += '"';
}

}  // namespace

void write_json(std::string& out, const OJson& value) { out += dump(value); }

void TextWriter::key(const char* name) {
  if (!first_) out_ += ',';
  first_ = false;
  out_ += '"';
  out_ += name;
  out_ += "\":";
}

TextWriter& TextWriter::add(const char* name, std::string_view value) {
  key(name);
  append_json_string(out_, value);
  return *this;
}

TextWriter& TextWriter::add(const char* name, bool value) {
  key(name);
  out_ += value ? "true" : "false";
  return *this;
}

TextWriter& TextWriter::add(const char* name, std::int64_t value) {
  key(name);
  const fmt::format_int digits(value);
  out_.append(digits.data(), digits.size());
  return *this;
}

TextWriter& TextWriter::add(const char* name, double value) {
  key(name);
  // What the library's dump writes, by the very routine it writes with
  // ("180.0", "1e+21"; null for what is not finite): no number of our own
  // can differ from it by a digit.
  if (!std::isfinite(value)) {
    out_ += "null";
    return *this;
  }
  std::array<char, 64> digits{};
  const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  out_.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
  return *this;
}

TextWriter& TextWriter::add(const char* name, std::nullptr_t) {
  key(name);
  out_ += "null";
  return *this;
}


}  // namespace qm
