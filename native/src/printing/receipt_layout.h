// The customer receipt (the bill in the default format): logo, heading,
// order details, items with their modifiers, the totals block and the cut,
// as one ESC/POS stream.
//
// `layout_receipt` builds the whole stream from the record alone (paper
// width from `paper_size`: 30 columns on "58mm", 46 otherwise) and cannot
// fail: a logo that does not convert is left out after a warning. Values
// taken from the order go through `printable` first. Its traces (logo,
// rounding) go to standard error.
// `print_receipt_with_logo` hands the stream to `send_to_printer` once and
// answers what it answers.
//
// Thread-safety: no shared state; any number of calls may run at once.
#pragma once

#include <cstdint>
#include <string>

#include "core/result.h"
#include "printing/escpos.h"
#include "printing/print_records.h"
#include "printing/printer_device.h"

namespace qm {

/// The number forms of the receipt. No thousands separators anywhere.
namespace receipt_numbers {
/// "Rs " and two decimals; a minus sign stands after "Rs ": "Rs -0.40".
std::string money(double value);
/// "+" before the money form for zero or more: "+Rs 0.40", "Rs -0.40".
std::string rounding(double value);
/// A whole value without decimals (through a saturating conversion to a
/// signed 64-bit integer), any other with two: "120", "120.50".
std::string rate(double value);
/// Two decimals: "240.00".
std::string price(double value);
/// Shortest decimal form that reads back the same, never an exponent:
/// "9", "2.5". Tax percentages in labels, and values in the traces.
std::string shortest(double value);
/// "x" and the quantity from 2 on; empty for 1, 0 and negatives.
std::string modifier_quantity(std::int32_t quantity);
}  // namespace receipt_numbers

escpos::Bytes layout_receipt(const PrintReceiptData& data);

/// True when the printer's transport took the receipt, false when it
/// refused it quietly, else its error text.
Result<bool> print_receipt_with_logo(const PrinterDevice& printer, const PrintReceiptData& data);

}  // namespace qm
