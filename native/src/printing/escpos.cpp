/*
 * Turns the optional paper-size text into the numbers a layout needs: one exact comparison picks
 * the narrow or the wide set, and the line width is read from that set, so the two cannot
 * disagree.
 */
#include "printing/escpos.h"

namespace qm::escpos {

bool is_narrow_paper(const std::optional<std::string>& paper_size) {
  return paper_size.has_value() && *paper_size == kNarrowPaper;
}

PaperMetrics paper_metrics(const std::optional<std::string>& paper_size) {
  if (is_narrow_paper(paper_size)) {
    return {kNarrowCharsPerLine, kNarrowRasterDots, kNarrowRasterHeightFactor, kCut};
  }
  return {kWideCharsPerLine, kWideRasterDots, kWideRasterHeightFactor, kFeedAndCut};
}

std::uint32_t get_char_per_line(const std::optional<std::string>& paper_size) {
  return paper_metrics(paper_size).chars_per_line;
}

}  // namespace qm::escpos
