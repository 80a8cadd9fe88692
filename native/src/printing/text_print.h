// Printing text that the page laid out itself.
//
// print_receipt_text: the page's own bill and KOT formats, between a fixed
// prologue and the paper's cut, through `send_to_printer`.
// print_text: a text on a printer named by three texts; network and USB
// serial printers only, over a connection of its own. Its log lines go to
// standard output.
//
// The page's text passes byte for byte: ESC/POS commands in it are meant for
// the printer and reach it unchanged.
//
// Thread-safety: no shared state. print_text blocks its calling thread while
// it connects and writes; call it from a task.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "printing/escpos.h"
#include "printing/printer_device.h"

namespace qm {

/// ESC @, ESC a 0, the text, a line feed, then GS V 1 for exactly "58mm"
/// and GS V 66 0 otherwise (also without a paper size).
escpos::Bytes layout_receipt_text(std::string_view text,
                                  const std::optional<std::string>& paper_size);

/// ESC @, the text, GS V 66 0: no line feed, no alignment.
escpos::Bytes layout_plain_text(std::string_view text);

Result<bool> print_receipt_text(const PrinterDevice& printer, std::string_view text,
                                const std::optional<std::string>& paper_size);

/// `printer_type` "network": `printer_address` is host:port, every address
/// the host resolves to is tried in turn; connecting and writing are each
/// bounded in time (the TCP transport's limits). "usb": `printer_address`
/// is the serial port. Any other type (letter case counts) is refused
/// unopened, without a log line.
Result<bool> print_text(const std::string& printer_name, const std::string& printer_address,
                        const std::string& printer_type, std::string_view text);

}  // namespace qm
