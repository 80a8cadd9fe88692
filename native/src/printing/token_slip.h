// Token slips for quick service: one slip per unit of every item, all slips
// of a call in one stream.
//
// `layout_token_slips` is pure and cannot fail; for an empty item list it
// gives an empty stream. Values taken from the order go through `printable`
// first. `print_token_slip` sends the stream with one `send_to_printer` call,
// or answers "No token items to print" and sends nothing; a call that would
// print more than 1,000 slips is refused before anything is built or sent.
//
// Thread-safety: no shared state; any number of calls may run at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"
#include "printing/escpos.h"
#include "printing/print_records.h"
#include "printing/printer_device.h"

namespace qm {

/// The slip's large heading: the first word of the name that reads as an
/// unsigned 32-bit number (optional "+", digits only), written in decimal
/// and followed by " RUPEES"; "TOKEN" when no word does.
std::string token_heading(std::string_view item_name);

escpos::Bytes layout_token_slips(const PrintTokenSlipData& data);

/// How many slips the call prints: one per unit, at least one per item.
std::uint64_t token_slip_count(const PrintTokenSlipData& data);

Result<bool> print_token_slip(const PrinterDevice& printer, const PrintTokenSlipData& data);

}  // namespace qm
