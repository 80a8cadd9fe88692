/*
 * Turns order text into fixed-width receipt rows. The scans rest on decode_at, which takes at
 * least one byte and never goes past the end, so they finish on broken UTF-8 too. Trimming, word
 * splitting and cells build on it, while wrap_text cuts by bytes and uses it for a character wider
 * than the line. The row builders take their widths from column_widths, put the name on the left
 * and append number_cells to one row.
 */
#include "printing/text_format.h"

#include <glib.h>

#include <memory>

#include "core/ascii.h"
#include "printing/escpos.h"

namespace qm::escpos {
namespace {

struct Decoded {
  char32_t cp;
  std::size_t len;  // bytes taken, at least 1
};

// Broken input gives this with length 1, while a real U+FFFD in the text takes three bytes, so
// to_upper can tell them apart by length.
constexpr char32_t kInvalid = 0xFFFD;

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character that starts at `i`. A byte that does not start a complete,
// well-formed sequence is taken alone as one invalid character.
Decoded decode_at(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t len = 0;
  char32_t cp = 0;
  // The lead byte gives the length and the top bits, each later byte six more: E2 82 B9 starts
  // with 2, becomes 0x82, then 0x20B9.
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07;
  } else {
    return {kInvalid, 1};
  }
  if (i + len > s.size()) return {kInvalid, 1};
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    // Just the lead byte is given up, so the byte that broke the sequence is decoded afresh: C3 41
    // yields one invalid character, then 'A'.
    if (!is_continuation(b)) return {kInvalid, 1};
    cp = (cp << 6) | (b & 0x3F);
  }
  // Indexed by length: the smallest value that needs so many bytes. C0 80 would decode to 0, below
  // 0x80, and is refused as overlong.
  static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return {kInvalid, 1};
  }
  return {cp, len};
}

// Byte length of the first `chars` characters (or of the whole text).
std::size_t prefix_bytes(std::string_view s, std::size_t chars) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < chars && i < s.size(); ++n) i += decode_at(s, i).len;
  return i;
}

using GCharPtr = std::unique_ptr<gchar, decltype(&g_free)>;

}  // namespace

bool is_unicode_whitespace(char32_t c) {
  if (c == U' ' || (c >= 0x09 && c <= 0x0D)) return true;
  if (c < 0x85) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// While `begin` equals size(), no visible character has been found. " Tea " ends with begin 1 and
// end 4; a blank text leaves end at 0 and gives an empty view. The result points into the caller's
// text.
std::string_view trim(std::string_view text) {
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decode_at(text, i);
    if (!is_unicode_whitespace(d.cp)) {
      if (begin == text.size()) begin = i;
      end = i + d.len;
    }
    i += d.len;
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view{};
}

// `word_start` is npos between words. The views point into `text`, which must outlive them.
std::vector<std::string_view> split_whitespace(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t word_start = std::string_view::npos;
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decode_at(text, i);
    if (is_unicode_whitespace(d.cp)) {
      if (word_start != std::string_view::npos) {
        words.push_back(text.substr(word_start, i - word_start));
        word_start = std::string_view::npos;
      }
    } else if (word_start == std::string_view::npos) {
      word_start = i;
    }
    i += d.len;
  }
  if (word_start != std::string_view::npos) words.push_back(text.substr(word_start));
  return words;
}

bool is_blank(std::string_view text) { return trim(text).empty(); }

std::size_t char_count(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += decode_at(text, i).len) ++n;
  return n;
}

// The result can differ in length from the input, so the reservation is an estimate: the
// three-byte ligature U+FB01 becomes the two letters FI.
std::string to_upper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decode_at(text, i);
    if (d.cp < 0x80) {
      const char c = text[i];
      out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    } else if (d.len == 1) {
      out += text[i];  // a broken byte passes unchanged
    } else {
      // One character per call: GLib's full mapping (special casing such as
      // ß → SS included) without its context rules, which depend on the
      // process locale and on neighbouring characters.
      const GCharPtr upper(g_utf8_strup(text.data() + i, static_cast<gssize>(d.len)), &g_free);
      out += upper.get();
    }
    i += d.len;
  }
  return out;
}

bool mentions_room(std::string_view text) {
  return ascii_lower(text).find("room") != std::string::npos;
}

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // A plain char may be negative from 0x80 up; without the cast such bytes would compare below
    // 0x20 and UTF-8 text would be stripped.
    const auto b = static_cast<unsigned char>(ch);
    if ((b < 0x20 && b != LF) || b == 0x7F) continue;
    out += ch;
  }
  return out;
}

std::string pad_right(std::string_view text, std::size_t width) {
  std::string out(text);
  const std::size_t n = char_count(text);
  // Without this test the unsigned subtraction would wrap to a huge count for a longer text.
  if (n < width) out.append(width - n, ' ');
  return out;
}

std::string pad_left(std::string_view text, std::size_t width) {
  const std::size_t n = char_count(text);
  std::string out;
  if (n < width) out.assign(width - n, ' ');
  out += text;
  return out;
}

std::string cell_left(std::string_view text, std::size_t width) {
  return pad_right(text.substr(0, prefix_bytes(text, width)), width);
}

// The end is cut off although the cell aligns right: "12345.00" in six characters becomes
// "12345.".
std::string cell_right(std::string_view text, std::size_t width) {
  return pad_left(text.substr(0, prefix_bytes(text, width)), width);
}

// Fills lines greedily: `current` is the open line, and take_word either extends it or moves it to
// `lines` and starts a new one.
std::vector<std::string> wrap_text(std::string_view text, std::size_t width) {
  if (width == 0) width = 1;
  std::vector<std::string> lines;
  std::string current;

  auto take_word = [&](std::string_view word) {
    if (word.size() > width) {
      if (!current.empty()) lines.push_back(std::move(current));
      current.clear();
      // The size test keeps word[cut] in range. For "ééé" at width 3 that byte lies inside the
      // second character, so the cut moves back to 2. Each pass removes at least one byte, so the
      // loop ends.
      while (word.size() > width) {
        std::size_t cut = width;
        while (cut > 0 && is_continuation(static_cast<unsigned char>(word[cut]))) --cut;
        if (cut == 0) cut = decode_at(word, 0).len;  // one character wider than the line
        lines.emplace_back(word.substr(0, cut));
        word.remove_prefix(cut);
      }
      // The remainder becomes the open line, so a following short word can still join it.
      current.assign(word);
    } else if (current.empty()) {
      current.assign(word);
    } else if (current.size() + 1 + word.size() <= width) {
      current += ' ';
      current += word;
    } else {
      lines.push_back(std::move(current));
      current.assign(word);
    }
  };

  for (const std::string_view word : split_whitespace(text)) take_word(word);

  if (!current.empty()) lines.push_back(std::move(current));
  // The row builders call front() on the result without a check and rely on this.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

ColumnWidths column_widths(std::uint32_t line_width) {
  static constexpr float kNameShare = 0.57F;
  static constexpr float kQtyShare = 0.10F;
  static constexpr float kRateShare = 0.15F;
  const auto w = static_cast<float>(line_width);
  // Each product is rounded to float before the conversion truncates it.
  const float name = w * kNameShare;
  const float qty = w * kQtyShare;
  const float rate = w * kRateShare;
  ColumnWidths c{};
  c.name = static_cast<std::uint32_t>(name);
  c.qty = static_cast<std::uint32_t>(qty);
  c.rate = static_cast<std::uint32_t>(rate);
  // The price absorbs what truncation dropped: for 30 the products are about 17.1, 3 and 4.5,
  // leaving 30 - 17 - 3 - 4 = 6. The three shares sum to 0.82, so the subtraction stays above or
  // at zero.
  c.price = line_width - c.name - c.qty - c.rate;
  return c;
}

namespace {

// Quantity cell, one space, rate cell, right-aligned price cell.
std::string number_cells(std::string_view qty, std::string_view rate, std::string_view price,
                         const ColumnWidths& c) {
  // The space between quantity and rate belongs to none of the four widths, which is why a row
  // built to line_width comes out one character wider.
  std::string out = cell_left(qty, c.qty);
  out += ' ';
  out += cell_left(rate, c.rate);
  out += cell_right(price, c.price);
  return out;
}

}  // namespace

std::string create_columns(std::string_view col1, std::string_view qty, std::string_view rate,
                           std::string_view price, std::uint32_t line_width) {
  const ColumnWidths c = column_widths(line_width);
  return cell_left(col1, c.name) + number_cells(qty, rate, price, c);
}

std::vector<std::string> create_columns_with_wrap(std::string_view name, std::string_view qty,
                                                  std::string_view rate, std::string_view price,
                                                  std::uint32_t line_width, bool single_line) {
  const ColumnWidths c = column_widths(line_width);
  std::vector<std::string> name_lines = wrap_text(name, c.name);
  const bool long_name = name.size() > c.name || name_lines.size() > 1;

  std::vector<std::string> rows;
  if (single_line && long_name) {
    rows = wrap_text(name, line_width);
    rows.push_back(std::string(c.name, ' ') + number_cells(qty, rate, price, c));
    return rows;
  }
  rows.reserve(name_lines.size());
  // The wrap has already limited this line in bytes, so it is padded and not cut. Padding counts
  // characters, which keeps the numbers aligned after multi-byte letters.
  rows.push_back(pad_right(name_lines.front(), c.name) + number_cells(qty, rate, price, c));
  for (std::size_t i = 1; i < name_lines.size(); ++i) rows.push_back(std::move(name_lines[i]));
  return rows;
}

std::vector<std::string> format_modifier_row(std::string_view name, std::string_view qty,
                                             std::string_view rate, std::string_view price,
                                             std::uint32_t line_width, std::string_view prefix) {
  const ColumnWidths c = column_widths(line_width);
  // A prefix longer than the column would make the unsigned difference wrap. With 0, wrap_text
  // falls back to a width of 1 and the name still prints.
  const std::size_t name_width = prefix.size() > c.name ? 0 : c.name - prefix.size();
  const std::vector<std::string> name_lines = wrap_text(name, name_width);

  std::vector<std::string> rows;
  rows.reserve(name_lines.size());
  std::string first(prefix);
  first += pad_right(name_lines.front(), name_width);
  first += number_cells(qty, rate, price, c);
  rows.push_back(std::move(first));
  for (std::size_t i = 1; i < name_lines.size(); ++i) {
    rows.push_back(std::string(prefix) + name_lines[i]);
  }
  return rows;
}

}  // namespace qm::escpos
