// Text formatting shared by the native layouts: Unicode white space and
// case, padding, the word wrap and the four-column rows of the receipt.
//
// Two ways of measuring are used on purpose, as the printed forms need them:
// `wrap_text` and the KOT No line count UTF-8 bytes; cells and padding count
// characters (Unicode scalar values). For ASCII text the two agree.
//
// Text that is not valid UTF-8 is measured byte by byte where it is broken
// and passed through unchanged; nothing here fails.
//
// Thread-safety: pure functions; callable from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::escpos {

// --- characters ----------------------------------------------------------

/// Unicode White_Space: U+0009–U+000D, space, U+0085, U+00A0, U+1680,
/// U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
bool is_unicode_whitespace(char32_t c);

/// The text without Unicode white space at either end.
std::string_view trim(std::string_view text);

/// Empty after trimming Unicode white space.
bool is_blank(std::string_view text);

/// The words of the text: the runs between runs of Unicode white space.
std::vector<std::string_view> split_whitespace(std::string_view text);

/// Number of characters; a byte that does not start a valid UTF-8 sequence
/// counts as one.
std::size_t char_count(std::string_view text);

/// Full Unicode upper-case mapping, character by character and independent
/// of the process locale ("straße" → "STRASSE", "i" → "I" also in Turkish).
std::string to_upper(std::string_view text);

/// Whether the text's lower-case form contains "room". Only the ASCII
/// letters R, O and M have r, o and m as lower-case forms, so folding ASCII
/// alone decides this exactly.
bool mentions_room(std::string_view text);

/// The safe form of a value taken from an order before it enters a layout:
/// control characters 0x00–0x1F other than the line feed, and 0x7F, are
/// removed, so a name or note cannot slip printer commands into the stream.
/// Everything else, UTF-8 included, passes unchanged.
std::string printable(std::string_view text);

// --- padding and cells ---------------------------------------------------

/// Spaces added on the right up to `width` characters; never cuts.
std::string pad_right(std::string_view text, std::size_t width);
/// Spaces added on the left up to `width` characters; never cuts.
std::string pad_left(std::string_view text, std::size_t width);

/// Exactly `width` characters: the first `width` characters of the text,
/// padded with spaces on the right (left-aligned) or left (right-aligned).
std::string cell_left(std::string_view text, std::size_t width);
std::string cell_right(std::string_view text, std::size_t width);

// --- word wrap -------------------------------------------------------------

/// Lines of at most `width` bytes (0 counts as 1), words joined by single
/// spaces, white space of any kind (line breaks too) separating words. A word
/// longer than the width is cut into pieces of the width; a cut never splits
/// a UTF-8 character: the piece ends before it, or takes it whole when the
/// character alone is wider than the width. Always at least one line; a
/// blank text gives one empty line.
std::vector<std::string> wrap_text(std::string_view text, std::size_t width);

// --- receipt columns -----------------------------------------------------

/// The four receipt columns for a line width W: name, quantity and rate are
/// 57 %, 10 % and 15 % of W in 32-bit float arithmetic, truncated toward
/// zero; the price takes the rest. W = 30 gives 17/3/4/6, W = 46 26/4/6/10.
struct ColumnWidths {
  std::uint32_t name;
  std::uint32_t qty;
  std::uint32_t rate;
  std::uint32_t price;
};
ColumnWidths column_widths(std::uint32_t line_width);

/// One row of W + 1 characters: col1 cut and padded to the name column,
/// then the quantity cell, one space, the rate cell and the right-aligned
/// price cell.
std::string create_columns(std::string_view col1, std::string_view qty, std::string_view rate,
                           std::string_view price, std::uint32_t line_width);

/// The rows of one receipt item. The name wraps at the name column and its
/// first line carries the numbers; in single-line mode a long name (more
/// bytes than the name column, or more than one wrapped line) is wrapped at
/// the full width on lines of its own, followed by a row of numbers only.
std::vector<std::string> create_columns_with_wrap(std::string_view name, std::string_view qty,
                                                  std::string_view rate, std::string_view price,
                                                  std::uint32_t line_width, bool single_line);

/// The rows of one modifier under a receipt item: every row starts with
/// `prefix`, and the name column shrinks by the prefix's byte length so the
/// number columns line up with the item's.
std::vector<std::string> format_modifier_row(std::string_view name, std::string_view qty,
                                             std::string_view rate, std::string_view price,
                                             std::uint32_t line_width, std::string_view prefix);

}  // namespace qm::escpos
