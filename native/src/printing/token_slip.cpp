/*
 * Turns each order item into one centred slip and repeats its bytes for every unit, so a whole
 * order becomes a single stream with a cut after each slip. Sending counts the slips first, then
 * builds, then hands the stream over; building sets no limit of its own, so the count has to stay
 * in front.
 */
#include "printing/token_slip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "printing/router.h"
#include "printing/text_format.h"

namespace qm {
namespace {

using escpos::append;
using escpos::append_line;
using escpos::Bytes;

constexpr std::string_view kNoItems = "No token items to print";
// One call prints at most this many slips; a mistyped quantity must not
// build gigabytes or empty the printer's roll.
constexpr std::uint64_t kMaxSlips = 1000;

// A word of an optional "+" and at least one digit 0–9 whose value fits in
// 32 unsigned bits; leading zeros allowed.
std::optional<std::uint32_t> read_u32_word(std::string_view word) {
  // Only one "+" is dropped: "++5" fails in the loop on the second sign. A lone "+" is left empty
  // and refused, so in "Plus + 5" the search goes on to the 5.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checking after each digit keeps the value within 32 bits before the next multiplication, so
    // the 64-bit sum cannot wrap however long the word is.
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// One slip of `item`; identical for every unit of the item.
Bytes layout_slip(const PrintTokenSlipData& data, const TokenSlipItem& item, std::size_t line_width,
                  const std::string& rule) {
  using namespace escpos;
  // The heading and the name line both come from this one text, so they cannot disagree.
  const std::string name = printable(item.name);
  Bytes out;
  append(out, kInit);
  append(out, kAlignCenter);
  out.push_back(LF);
  if (data.restaurant_name) {
    const std::string restaurant = printable(*data.restaurant_name);
    if (!is_blank(restaurant)) {
      for (const std::string& line : wrap_text(to_upper(restaurant), line_width)) {
        append_line(out, line);
      }
    }
  }
  append_line(out, "TOKEN");
  if (data.is_reprint.value_or(false)) append_line(out, "*** REPRINT ***");
  append_line(out, rule);

  append(out, kBoldOn);
  append(out, kSizeDouble);
  append_line(out, token_heading(name));
  // Size and bold are switched back before the rule; otherwise the rest of the slip would print
  // large and bold.
  append(out, kSizeNormal);
  append(out, kBoldOff);
  append_line(out, rule);
  // An order id that is present but empty still prints its label; an absent one leaves the two
  // rules next to each other.
  if (data.order_id) append_line(out, "Order ID: " + printable(*data.order_id));
  append_line(out, rule);

  if (!is_blank(name)) {
    for (const std::string& line : wrap_text(trim(name), line_width)) append_line(out, line);
  }
  if (item.modifiers) {
    for (const TokenSlipModifier& m : *item.modifiers) {
      const std::string mod_name = printable(m.name);
      if (is_blank(mod_name)) continue;
      // A missing quantity counts as 1, and 0 or 1 prints no suffix; 2 gives " x2".
      const std::uint32_t q = m.quantity.value_or(1);
      std::string text = "  + ";
      text += trim(mod_name);
      if (q >= 2) text += fmt::format(" x{}", q);
      // The wrap drops the two leading spaces: the line begins with "+".
      for (const std::string& line : wrap_text(text, line_width)) append_line(out, line);
    }
  }
  append_line(out, "Thank You!");
  out.push_back(LF);
  append(out, kAlignLeft);
  append(out, kFeedAndCut);  // the same cut on every paper size
  return out;
}

}  // namespace

std::string token_heading(std::string_view item_name) {
  for (const std::string_view word : escpos::split_whitespace(item_name)) {
    if (auto value = read_u32_word(word)) return fmt::format("{} RUPEES", *value);
  }
  return "TOKEN";
}

Bytes layout_token_slips(const PrintTokenSlipData& data) {
  const std::size_t line_width = escpos::get_char_per_line(data.paper_size);
  const std::string rule(line_width, '-');
  Bytes out;
  for (const TokenSlipItem& item : data.items) {
    // Laid out once per item and then copied, so wrapping is not repeated for each unit.
    const Bytes slip = layout_slip(data, item, line_width, rule);
    const std::uint32_t copies = std::max<std::uint32_t>(item.quantity, 1);
    out.reserve(out.size() + slip.size() * copies);
    for (std::uint32_t i = 0; i < copies; ++i) append(out, slip);
  }
  return out;
}

std::uint64_t token_slip_count(const PrintTokenSlipData& data) {
  std::uint64_t slips = 0;
  // The minimum of one must match the copies made in `layout_token_slips`, or the limit would be
  // checked against a wrong number. The sum is 64 bits wide because two large quantities already
  // exceed 32.
  for (const TokenSlipItem& item : data.items) slips += std::max<std::uint32_t>(item.quantity, 1);
  return slips;
}

Result<bool> print_token_slip(const PrinterDevice& printer, const PrintTokenSlipData& data) {
  if (const std::uint64_t n = token_slip_count(data); n > kMaxSlips) {
    return Error{
        fmt::format("Too many token slips: {} requested, at most {} in one print", n, kMaxSlips)};
  }
  const Bytes slips = layout_token_slips(data);
  // Every item yields at least one slip, so the stream is empty only when the item list is.
  if (slips.empty()) return Error{std::string(kNoItems)};
  return send_to_printer(printer, slips);
}

}  // namespace qm
