// The kitchen order ticket: what the kitchen prepares, without prices.
//
// `layout_kot` is pure: it builds the whole ESC/POS stream from the record
// alone (paper width from `paper_size`: 30 columns on "58mm", 46 otherwise)
// and cannot fail. Values taken from the order go through `printable` first.
// `print_kot` hands the stream to `send_to_printer` once and answers what it
// answers.
//
// Thread-safety: no shared state; any number of calls may run at once.
#pragma once

#include "core/result.h"
#include "printing/escpos.h"
#include "printing/print_records.h"
#include "printing/printer_device.h"

namespace qm {

escpos::Bytes layout_kot(const PrintKOTData& data);

/// True when the printer's transport took the ticket, else its error text.
Result<bool> print_kot(const PrinterDevice& printer, const PrintKOTData& data);

}  // namespace qm
