/*
 * Lays out a receipt as one ESC/POS byte stream and hands it to the print router. The layout
 * appends strictly in print order: logo, header, order details, items, totals, footer and cut.
 * Alignment and bold are modes the printer keeps until they are changed, so a part relies on the
 * commands sent before it. Texts from the data pass through `printable` before they are measured
 * or wrapped, and the line width is taken once from the paper size and passed down. Sending is a
 * separate last step, so the layout can be built without a printer.
 */
#include "printing/receipt_layout.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "printing/image_raster.h"
#include "printing/router.h"
#include "printing/text_format.h"

namespace qm {

namespace receipt_numbers {

std::string money(double value) { return fmt::format("Rs {:.2f}", value); }

std::string rounding(double value) {
  // The plus sign stands before the currency, the minus behind it: 0.5 gives "+Rs 0.50" and -0.5
  // gives "Rs -0.50".
  return value >= 0.0 ? fmt::format("+Rs {:.2f}", value) : money(value);
}

std::string rate(double value) {
  // Whole rates print without decimals, 12 as "12", others with two, 12.5 as "12.50". NaN is
  // unequal to itself and so leaves here too, before the integer conversion.
  if (std::trunc(value) != value) return fmt::format("{:.2f}", value);
  // Saturating conversion: beyond the range prints the range's end.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  // 2^63 itself is one more than the largest 64-bit integer, hence >= here; -2^63 still fits,
  // hence the strict < below. Converting a double outside the range would be undefined behaviour.
  if (value >= kTwoTo63) return fmt::format("{}", std::numeric_limits<std::int64_t>::max());
  if (value < -kTwoTo63) return fmt::format("{}", std::numeric_limits<std::int64_t>::min());
  return fmt::format("{}", static_cast<std::int64_t>(value));
}

std::string price(double value) { return fmt::format("{:.2f}", value); }

std::string shortest(double value) {
  // Fixed notation with the shortest digits that read back the same value;
  // the largest double needs 309 digits.
  char buf[400];
  // Tiny values are longer still: 5e-324 takes "0." and 324 decimals, 326 characters, which the
  // buffer holds. No terminating zero is written, so r.ptr marks the end.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return {buf, r.ptr};
}

std::string modifier_quantity(std::int32_t quantity) {
  return quantity >= 2 ? fmt::format("x{}", quantity) : std::string();
}

}  // namespace receipt_numbers

namespace {

using escpos::append;
using escpos::append_line;
using escpos::Bytes;
using escpos::printable;

// Columns of a totals amount; the label takes the rest of the line.
constexpr std::uint32_t kAmountColumns = 12;
// Widest line on which "(REPRINT)" goes on a line of its own.
constexpr std::uint32_t kReprintOwnLineUpTo = 32;
// Below this magnitude a rounding adjustment is not printed.
constexpr double kRoundingThreshold = 0.001;
constexpr std::string_view kModifierPrefix = "  ";

// Absent, zero, negative and NaN amounts all answer false, and their lines are then left off the
// receipt.
bool positive(const std::optional<double>& v) { return v.has_value() && *v > 0.0; }

bool prints_rounding(const std::optional<double>& v) {
  // Goes by magnitude, so -0.05 prints as well as 0.05, while exactly 0.001 does not.
  return v.has_value() && std::fabs(*v) > kRoundingThreshold;
}

// Any of these puts SUB TOTAL and a rule above the totals.
bool has_adjustments(const PrintReceiptData& d) {
  // Has to name the same amounts under the same conditions as the lines in append_totals; a line
  // added only there could print without a SUB TOTAL above it.
  return positive(d.discount) || positive(d.cgst) || positive(d.sgst) ||
         positive(d.service_charge) || positive(d.tip) || prints_rounding(d.rounding_adj);
}

std::string totals_line(std::string_view label, std::string_view amount, std::uint32_t width) {
  // The subtraction is unsigned, so width must be at least 12. On a 32-column line the label gets
  // 20 columns and the amount 12.
  return escpos::pad_right(label, width - kAmountColumns) +
         escpos::pad_left(amount, kAmountColumns);
}

// "ORDER ID: {}" (with " (REPRINT)" on wide paper), and "Token: {}, {}" at
// the right end: the gap is the width minus both texts' bytes, at least 1.
std::string order_line(const PrintReceiptData& d, std::uint32_t width, bool reprint) {
  std::string line = "ORDER ID: " + printable(d.order_number);
  if (reprint && width > kReprintOwnLineUpTo) line += " (REPRINT)";
  if (!d.token_numbers || d.token_numbers->empty()) return line;
  std::string token = "Token: ";
  for (std::size_t i = 0; i < d.token_numbers->size(); ++i) {
    if (i > 0) token += ", ";
    token += printable((*d.token_numbers)[i]);
  }
  const std::size_t used = line.size() + token.size();
  // On 32 columns, "ORDER ID: A1" (12 bytes) and "Token: 5" (8) leave a gap of 12. The comparison
  // comes first because the sizes are unsigned; texts that are too long get one blank and run past
  // the width.
  line.append(used < width ? width - used : 1, ' ');
  return line + token;
}

std::string payment_text(const std::string& method) {
  std::string text = printable(method);
  const std::string upper = escpos::to_upper(text);
  // Only these two spellings are shortened, in any letter case. Other methods keep the letters
  // they came with.
  if (upper == "CHECK-IN / PAYMENT PENDING" || upper == "CHECK-IN/PAYMENT PENDING") {
    return "CHECK-IN";
  }
  return text;
}

std::string tax_label(std::string_view name, const std::optional<double>& percent, bool reprint) {
  // With a percentage of 2.5 the label is "CGST (2.5%)"; a reprint shows the bare name even when
  // the percentage is known.
  if (reprint || !percent) return std::string(name);
  return fmt::format("{} ({}%)", name, receipt_numbers::shortest(*percent));
}

void append_lines(Bytes& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) append_line(out, line);
}

// The logo's raster and a second ESC @, or nothing after a warning.
void append_logo(Bytes& out, const std::string& logo, const escpos::PaperMetrics& paper) {
  fmt::print(stderr, "🖼️ Logo Debug: base64_len={}, max_width={}\n", logo.size(),
             paper.raster_width_dots);
  auto picture = image_to_escpos_raster(logo, paper.raster_width_dots,
                                        static_cast<float>(paper.raster_height_factor));
  if (!picture.ok()) {
    fmt::print(stderr, "⚠️ Warning: Could not print logo: {}\n", picture.error());
    // A logo that cannot be converted does not stop the receipt, which goes on with nothing added.
    return;
  }
  fmt::print(stderr, "✅ Logo commands generated: {} bytes\n", picture.value().size());
  append(out, picture.value());
  // Resets the printer's modes, so the logo must come before any alignment or bold is set.
  append(out, escpos::kInit);
}

void append_item(Bytes& out, const OrderItem& item, std::uint32_t width, bool single_line) {
  namespace num = receipt_numbers;
  // The item's total is taken from the data as it stands, not worked out from price and quantity.
  append_lines(out, escpos::create_columns_with_wrap(
                        printable(item.name), fmt::format("{}", item.quantity),
                        num::rate(item.price), num::price(item.total), width, single_line));
  if (!item.modifiers) return;
  for (const ModifierItem& m : *item.modifiers) {
    std::string name = "--" + printable(m.name);
    if (m.price_type == "override") name += " [OVERRIDE]";
    const std::string rate =
        fmt::format("{}{}", m.price_type == "addon" ? "+" : "", num::rate(m.price));
    // The amount is the modifier's price times its own quantity; the item's quantity plays no
    // part. An addon at 20 taken twice shows "x2", "+20" and "40.00".
    append_lines(
        out, escpos::format_modifier_row(name, num::modifier_quantity(m.quantity), rate,
                                         num::price(m.price * m.quantity), width, kModifierPrefix));
  }
}

void append_totals(Bytes& out, const PrintReceiptData& d, std::uint32_t width, bool reprint,
                   const std::string& rule) {
  namespace num = receipt_numbers;
  using namespace escpos;
  // Without adjustments the items are followed by a single rule and the total. With them, a rule
  // and SUB TOTAL come first and the second rule closes the list.
  const bool adjusted = has_adjustments(d);
  if (adjusted) append_line(out, rule);
  append(out, kAlignLeft);
  if (adjusted) append_line(out, totals_line("SUB TOTAL", num::money(d.subtotal), width));
  if (positive(d.discount)) {
    append_line(out, totals_line("DISCOUNT", num::money(*d.discount), width));
  }
  if (positive(d.cgst)) {
    append_line(
        out, totals_line(tax_label("CGST", d.cgst_percent, reprint), num::money(*d.cgst), width));
  }
  if (positive(d.sgst)) {
    append_line(
        out, totals_line(tax_label("SGST", d.sgst_percent, reprint), num::money(*d.sgst), width));
  }
  if (positive(d.service_charge)) {
    append_line(out, totals_line("SERVICE CHARGE", num::money(*d.service_charge), width));
  }
  if (positive(d.tip)) append_line(out, totals_line("TIP", num::money(*d.tip), width));
  // An absent adjustment and one too small to print look the same on paper; only the log tells
  // them apart.
  if (d.rounding_adj) {
    const double adj = *d.rounding_adj;
    fmt::print(stderr, "🔍 Rounding adjustment value: {}\n", num::shortest(adj));
    if (prints_rounding(d.rounding_adj)) {
      append_line(out, totals_line("ROUNDING ADJ", num::rounding(adj), width));
      fmt::print(stderr, "✅ Printing rounding adjustment: {}\n", num::shortest(adj));
    } else {
      fmt::print(stderr, "⚠️ Rounding adjustment too small (< 0.001), not printing\n");
    }
  } else {
    fmt::print(stderr, "⚠️ No rounding adjustment in data\n");
  }
  append_line(out, rule);
  append(out, kBoldOn);
  // The label is exactly 12 bytes long, so taking off kAmountColumns here in fact takes off the
  // label. A label of another length would move the amount off the right edge.
  append_line(out, "TOTAL AMOUNT" + pad_left(num::money(d.total), width - kAmountColumns));
  append(out, kBoldOff);
  append_line(out, rule);
}

}  // namespace

Bytes layout_receipt(const PrintReceiptData& d) {
  using namespace escpos;
  const PaperMetrics paper = paper_metrics(d.paper_size);
  const std::uint32_t width = paper.chars_per_line;
  const std::string rule(width, '-');
  const bool reprint = d.is_reprint.value_or(false);
  Bytes out;
  // Only an estimate to save reallocations; a logo's raster may well exceed it, and the buffer
  // then grows.
  out.reserve(1024 + d.items.size() * 160);

  // Clears modes left over from an earlier job and must stay the first command.
  append(out, kInit);
  if (d.logo_image) append_logo(out, *d.logo_image, paper);

  append(out, kAlignCenter);
  append(out, kBoldOn);
  if (d.restaurant_name)
    append_lines(out, wrap_text(to_upper(printable(*d.restaurant_name)), width));
  append(out, kBoldOff);
  append(out, kAlignCenter);
  if (d.restaurant_address) append_lines(out, wrap_text(printable(*d.restaurant_address), width));
  append(out, kAlignCenter);
  if (d.restaurant_phone) {
    const std::string phone = printable(*d.restaurant_phone);
    // Tested after `printable`, on the text that would be printed. A blank phone leaves no line,
    // whereas GST and FSSAI get one whenever the value is present, even if empty.
    if (!is_blank(phone)) append_line(out, "Ph: " + phone);
  }
  append(out, kAlignCenter);
  if (d.gstin) append_line(out, "GST: " + printable(*d.gstin));
  if (d.fssai_license) append_line(out, "FSSAI: " + printable(*d.fssai_license));

  append(out, kAlignLeft);
  append(out, kBoldOn);
  append_line(out, order_line(d, width, reprint));
  // The counterpart of the width test in order_line: between them a reprint is marked exactly
  // once, on this line of its own up to 32 columns and behind the order number on wider paper.
  if (reprint && width <= kReprintOwnLineUpTo) append_line(out, "(REPRINT)");
  append(out, kBoldOff);
  append_line(out, "ORDER TYPE: " + printable(d.order_type));
  if (d.payment_method) append_line(out, "PAYMENT: " + payment_text(*d.payment_method));
  append_line(out, "DATE: " + printable(d.order_date));
  if (d.customer_name) append_line(out, "CUSTOMER: " + printable(*d.customer_name));
  if (d.table_name) {
    const std::string table = printable(*d.table_name);
    append_line(out, fmt::format("{}: {}", mentions_room(table) ? "ROOM NUMBER" : "TABLE", table));
  }

  append_line(out, create_columns("ITEM", "QTY", "RATE", "PRICE", width));
  append_line(out, rule);
  const bool single_line = d.item_name_single_line.value_or(false);
  for (const OrderItem& item : d.items) append_item(out, item, width, single_line);

  append_totals(out, d, width, reprint, rule);

  append(out, kAlignCenter);
  append_line(out, "Thank you for your order!");
  out.push_back(LF);
  out.push_back(LF);
  append(out, paper.cut);
  return out;
}

Result<bool> print_receipt_with_logo(const PrinterDevice& printer, const PrintReceiptData& data) {
  fmt::print(stderr,
             "🧾 Printing receipt with logo:\n   Printer Name: {}\n   Printer Type: {}\n"
             "   Printer ID: {}\n   Printer Address: {}\n   Order Number: {}\n"
             "   Paper Size: {}\n",
             printer.name, printer.type, printer.id, printer.address, data.order_number,
             data.paper_size.value_or(""));
  // Layout has no failure answer, so an error returned from here comes from sending.
  const Bytes receipt = layout_receipt(data);
  fmt::print(stderr, "📤 Sending receipt ({} bytes) to printer...\n", receipt.size());
  auto sent = send_to_printer(printer, receipt);
  if (!sent.ok()) {
    fmt::print(stderr, "❌ Receipt print error: {}\n", sent.error());
  } else if (sent.value()) {
    fmt::print(stderr, "✅ Receipt printed successfully!\n");
  } else {
    fmt::print(stderr, "❌ Receipt print failed (returned false)\n");
  }
  // The router's answer goes back unchanged; the branches above only log it, with false kept apart
  // from an error.
  return sent;
}

}  // namespace qm
