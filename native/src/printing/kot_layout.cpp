/*
 * Builds a kitchen ticket as one byte buffer, from top to bottom: heading, number and order lines,
 * item table, total, cut. The column widths are worked out once from the paper size and handed to
 * the row code, so the rules, the header and the item rows share one grid. Helpers either return a
 * finished line or append to the caller's buffer. Order texts are cleaned before they are
 * measured, compared or wrapped, because cleaning can shorten them. The finished buffer goes to
 * the printer in a single call.
 */
#include "printing/kot_layout.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/router.h"
#include "printing/text_format.h"

namespace qm {
namespace {

using escpos::append;
using escpos::append_line;
using escpos::Bytes;

constexpr std::size_t kSerialColumn = 3;
constexpr std::size_t kNarrowQtyColumn = 4;
constexpr std::size_t kWideQtyColumn = 5;
constexpr std::string_view kIndent = "   ";  // the serial column's width
// Order types under which the table line is never printed (exact match).
constexpr std::array<std::string_view, 3> kNoTableOrderTypes = {"TAKEAWAY", "DELIVERY", "Dine In"};

struct KotWidths {
  std::size_t line;
  std::size_t qty;
  std::size_t name;
};

KotWidths kot_widths(const std::optional<std::string>& paper_size) {
  const bool narrow = escpos::is_narrow_paper(paper_size);
  const std::size_t line = escpos::get_char_per_line(paper_size);
  const std::size_t qty = narrow ? kNarrowQtyColumn : kWideQtyColumn;
  // The name column takes what is left: 30 - 4 - 3 = 23 on narrow paper, 46 - 5 - 3 = 38 on wide.
  // The subtraction is unsigned, so a line shorter than the other two columns would wrap to a huge
  // width.
  return {line, qty, line - qty - kSerialColumn};
}

// "KOT No: {}" with "Token: {}" at the right end when a token is given: the
// gap is the line width minus both parts' byte lengths, at least one space.
std::string kot_number_line(const std::string& order_number,
                            const std::optional<std::string>& token_no, std::size_t line_width) {
  std::string line = "KOT No: " + escpos::printable(order_number);
  if (!token_no) return line;
  const std::string token_text = escpos::printable(*token_no);
  // Tested after cleaning, so a token made up only of control bytes counts as absent too.
  if (escpos::is_blank(token_text)) return line;
  const std::string token = "Token: " + token_text;
  const std::size_t used = line.size() + token.size();
  // The comparison comes first because the unsigned subtraction would wrap. "KOT No: 42" and
  // "Token: 7" use 10 + 8 bytes, leaving 12 spaces of 30; at 30 used bytes one space is still
  // added and the line runs to 31.
  line.append(used < line_width ? line_width - used : 1, ' ');
  line += token;
  return line;
}

bool prints_table_line(const std::string& table, const std::string& order_type) {
  // A table equal to the order type would only repeat the "For:" line above it.
  if (table.empty() || table == order_type) return false;
  for (const std::string_view t : kNoTableOrderTypes) {
    if (table == t) return false;
  }
  return true;
}

void append_item(Bytes& out, const KOTItem& item, std::size_t serial, const KotWidths& w) {
  const std::string serial_text = escpos::pad_right(fmt::format("{}.", serial), kSerialColumn);
  const std::vector<std::string> name_lines =
      escpos::wrap_text(escpos::printable(item.name), w.name);
  const std::string qty = fmt::format("{}", item.quantity);

  // An empty text wraps to one empty line, so a nameless item takes this branch and still shows
  // its serial and quantity.
  if (name_lines.size() == 1) {
    append_line(
        out, serial_text + escpos::pad_right(name_lines[0], w.name) + escpos::pad_left(qty, w.qty));
  } else {
    // The quantity stands on the name's last line.
    append_line(
        out, serial_text + escpos::pad_right(name_lines.front(), w.name) + std::string(w.qty, ' '));
    // Covers the lines strictly between first and last; a two-line name skips it.
    for (std::size_t i = 1; i + 1 < name_lines.size(); ++i) {
      append_line(out, std::string(kIndent) + escpos::pad_right(name_lines[i], w.name + w.qty));
    }
    append_line(out, std::string(kIndent) + escpos::pad_right(name_lines.back(), w.name) +
                         escpos::pad_left(qty, w.qty));
  }

  if (item.modifiers) {
    for (const ModifierItem& m : *item.modifiers) {
      std::string text = "--" + escpos::printable(m.name);
      // Added before wrapping, so the count uses up column width and may move to the next line.
      if (m.quantity >= 2) text += fmt::format(" x{}", m.quantity);
      for (const std::string& line : escpos::wrap_text(text, w.name)) {
        append_line(out, std::string(kIndent) + line);
      }
    }
  }

  if (item.notes) {
    const std::string notes = escpos::printable(*item.notes);
    // Without this check, blank notes would print an empty row.
    if (!escpos::is_blank(notes)) {
      for (const std::string& line : escpos::wrap_text(notes, w.name)) {
        append_line(out, std::string(kIndent) + line);
      }
    }
  }
}

}  // namespace

Bytes layout_kot(const PrintKOTData& data) {
  using namespace escpos;
  const KotWidths w = kot_widths(data.paper_size);
  const std::string rule(w.line, '-');
  Bytes out;
  out.reserve(512 + data.items.size() * 64);

  append(out, kInit);
  append(out, kAlignCenter);
  append(out, kBoldOn);
  if (data.restaurant_name) {
    // Capitals come before wrapping because they can lengthen the text: "ß" becomes "SS".
    for (const std::string& line : wrap_text(to_upper(printable(*data.restaurant_name)), w.line)) {
      append_line(out, line);
    }
  }
  append(out, kBoldOff);
  append(out, kAlignCenter);
  if (data.restaurant_address) {
    const std::string address = printable(*data.restaurant_address);
    if (!is_blank(address)) {
      for (const std::string& line : wrap_text(address, w.line)) append_line(out, line);
    }
  }

  append(out, kAlignCenter);
  append(out, kBoldOn);
  append_line(out, "Kitchen Order Ticket");
  append(out, kBoldOff);
  if (data.is_reprint.value_or(false)) {
    append(out, kAlignCenter);
    append(out, kBoldOn);
    append_line(out, "*** REPRINT ***");
    append(out, kBoldOff);
  }

  append(out, kAlignLeft);
  append(out, kBoldOn);
  append_line(out, kot_number_line(data.order_number, data.token_no, w.line));
  append(out, kBoldOff);

  const std::string order_type = printable(data.order_type);
  append_line(out, "For: " + order_type);
  const std::string table = printable(data.table_name);
  if (prints_table_line(table, order_type)) {
    append_line(out, (mentions_room(table) ? "Room Number: " : "Table: ") + table);
  }
  const std::string time = printable(data.order_time);
  if (data.order_date) {
    append_line(out, "Date: " + printable(*data.order_date) + "  Time: " + time);
  } else {
    append_line(out, "Time: " + time);
  }

  append_line(out, rule);
  append_line(out,
              pad_right("No", kSerialColumn) + pad_right("ITEM", w.name) + pad_left("QTY", w.qty));
  append_line(out, rule);

  // A 32-bit signed total; summed unsigned so that an overflow wraps
  // instead of being undefined.
  std::uint32_t total = 0;
  std::size_t serial = 1;
  for (const KOTItem& item : data.items) {
    append_item(out, item, serial++, w);
    // Negative quantities survive the cast: 3 and -1 add up to 2 modulo 2^32.
    total += static_cast<std::uint32_t>(item.quantity);
  }
  append_line(out, rule);

  append(out, kAlignCenter);
  append_line(out, fmt::format("Total Qty: {}", static_cast<std::int32_t>(total)));
  out.push_back(LF);
  // ESC/POS takes an alignment change at the start of a line, hence after the line feed.
  append(out, kAlignLeft);
  out.push_back(LF);
  append(out, paper_metrics(data.paper_size).cut);
  return out;
}

Result<bool> print_kot(const PrinterDevice& printer, const PrintKOTData& data) {
  const escpos::Bytes ticket = layout_kot(data);
  return send_to_printer(printer, ticket);
}

}  // namespace qm
