/*
 * Checks the picture path in pieces and as a whole: size arithmetic and packing on hand-made
 * input, grey conversion on its own, and complete streams built from small generated pictures.
 * Most streams go through `parse`, which verifies the framing and returns the dot rows, so those
 * tests can concentrate on dots. Cases sit in tables whose names are added to the failure
 * messages.
 */
#include "printing/image_raster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_encoders.h"
#include "printing/image_decode.h"

namespace qm {
namespace {

namespace pic = testing_pictures;
using Row = std::vector<std::uint8_t>;

// The dot rows of a picture stream, after checking every framing byte:
// ESC @, ESC a 1, blocks of GS v 0 with one dot row each, LF.
struct Raster {
  // Stays 0 when the stream has no blocks.
  std::size_t row_bytes = 0;
  std::vector<Row> rows;
};

// Uses EXPECT and ADD_FAILURE because GoogleTest's fatal assertions need a function returning
// void. A mismatch is recorded and parsing goes on; an explicit return stops it only where reading
// further would run past the end.
Raster parse(const escpos::Bytes& s) {
  Raster r;
  EXPECT_GE(s.size(), 6U);
  // The expectation above does not stop the function, and the next line would form an iterator
  // past the end of a shorter stream.
  if (s.size() < 6) return r;
  EXPECT_EQ(Row(s.begin(), s.begin() + 5), (Row{0x1B, 0x40, 0x1B, 0x61, 0x01}));
  EXPECT_EQ(s.back(), 0x0A);
  std::size_t i = 5;
  // Leaves the last byte, the LF, out of the blocks. A stream of six bytes starts with i = 5, and
  // 6 < 6 is false, so no row is read.
  while (i + 1 < s.size()) {
    const Row head(s.begin() + static_cast<std::ptrdiff_t>(i),
                   s.begin() + static_cast<std::ptrdiff_t>(std::min(i + 8, s.size())));
    if (head.size() < 8) {
      ADD_FAILURE() << "truncated block at " << i;
      return r;
    }
    EXPECT_EQ(Row(head.begin(), head.begin() + 4), (Row{0x1D, 0x76, 0x30, 0x00})) << "at " << i;
    EXPECT_EQ(head[6], 1);
    EXPECT_EQ(head[7], 0);
    // Low byte first: 72 bytes arrive as 72, 0 and a row of 300 would arrive as 44, 1.
    const std::size_t n = head[4] + 256U * head[5];
    // The first block sets the row length that every later block has to match.
    if (r.rows.empty()) r.row_bytes = n;
    EXPECT_EQ(n, r.row_bytes);
    // Uses >= because at least the closing LF must remain after the row's bytes.
    if (i + 8 + n >= s.size()) {
      ADD_FAILURE() << "block past the end at " << i;
      return r;
    }
    const auto at = s.begin() + static_cast<std::ptrdiff_t>(i + 8);
    r.rows.emplace_back(at, at + static_cast<std::ptrdiff_t>(n));
    i += 8 + n;
  }
  return r;
}

const pic::Pixels kBlack{0, 0, 0};
const pic::Pixels kWhite{255, 255, 255};

TEST(ImageRaster, SizeRule) {
  struct Case {
    const char* name;
    std::uint32_t src_w, src_h, printer, expect_w, expect_h;
    float factor;
  };
  // The narrow case step by step: 384 x 0.5 = 192, times 4 = 768, times 1.625 = 1248. The raised
  // case computes its height from 250, not from the requested 200: 250 x 0.5 x 4 = 500.
  const Case cases[] = {
      {"wide_paper", 100, 50, 576, 576, 1152, 1.0F},
      {"narrow_paper", 100, 50, 384, 384, 1248, 1.625F},
      {"raised_to_250", 200, 100, 200, 250, 500, 1.0F},
      {"exactly_250_kept", 200, 100, 250, 250, 500, 1.0F},
      {"h0_truncated", 200, 100, 251, 251, 500, 1.0F},  // 125.5 -> 125
      {"flat_picture_has_no_rows", 1000, 1, 576, 576, 0, 1.0F},
      // 576 × 2^24 overflows 32 bits: both conversions saturate.
      {"saturates", 1, 16777216, 576, 576, 4294967295U, 1.625F},
  };
  for (const Case& c : cases) {
    const RasterSize size = raster_size(c.src_w, c.src_h, c.printer, c.factor);
    EXPECT_EQ(size.width, c.expect_w) << c.name;
    EXPECT_EQ(size.height, c.expect_h) << c.name;
  }
}

TEST(ImageRaster, StreamLengthFollowsTheStretchedSize) {
  struct Case {
    const char* name;
    int w, h;
    std::uint32_t printer;
    float factor;
    std::size_t bytes, rows, row_bytes;
  };
  // Lengths follow from 6 + rows x (8 + row bytes): 144 x 80 + 6 = 11526, 156 x 56 + 6 = 8742 and
  // 63 x 40 + 6 = 2526.
  const Case cases[] = {
      {"100x50_on_80mm", 100, 50, 576, 1.0F, 11526, 144, 72},
      {"100x50_on_58mm", 100, 50, 384, 1.625F, 8742, 156, 48},
      // 250 x 500: 63 bands, the last with four image rows and four white.
      {"200x100_at_200", 200, 100, 200, 1.0F, 2526, 63, 32},
      // No rows: ESC @, ESC a 1 and LF only.
      {"1000x1_no_rows", 1000, 1, 576, 1.0F, 6, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string text = pic::base64(pic::png(c.w, c.h, 3, pic::filled(c.w, c.h, kBlack)));
    auto stream = image_to_escpos_raster(text, c.printer, c.factor);
    // Fatal on purpose: the lines below read value(), which only makes sense for a successful
    // result.
    ASSERT_TRUE(stream.ok()) << c.name << ": " << stream.error();
    EXPECT_EQ(stream.value().size(), c.bytes) << c.name;
    const Raster r = parse(stream.value());
    EXPECT_EQ(r.rows.size(), c.rows) << c.name;
    EXPECT_EQ(r.row_bytes, c.row_bytes) << c.name;
  }
}

TEST(ImageRaster, DotsPastTheTargetWidthAreWhite) {
  // 250 dots in 32 bytes: 31 full bytes and two dots of the last; its six
  // low bits stay white on every row, the last (half-filled) band included.
  const std::string text = pic::base64(pic::png(200, 100, 3, pic::filled(200, 100, kBlack)));
  // The requested 200 dots are raised to 250, which is why a row has 32 bytes instead of 25.
  auto stream = image_to_escpos_raster(text, 200, 1.0F);
  ASSERT_TRUE(stream.ok()) << stream.error();
  Row expected(31, 0xFF);
  // 250 - 31 x 8 leaves two dots, the two highest bits: 0x80 + 0x40 = 0xC0.
  expected.push_back(0xC0);
  const Raster r = parse(stream.value());
  ASSERT_EQ(r.rows.size(), 63U);
  for (std::size_t i = 0; i < r.rows.size(); ++i) EXPECT_EQ(r.rows[i], expected) << "row " << i;
}

TEST(ImageRaster, BandPrintsItsDarkestPixelPerColumn) {
  // 16 x 10 grey: two bands, the second holding rows 8 and 9 only.
  struct Case {
    const char* name;
    std::uint32_t x, y;
    std::uint8_t value;
    Row band0, band1;
  };
  // A column x sets bit 0x80 >> (x % 8) of byte x / 8: column 3 gives 0x10 in the first byte,
  // column 8 gives 0x80 and column 15 gives 0x01 in the second. Row 7 still belongs to the first
  // band, row 9 to the second.
  const Case cases[] = {
      {"one_dark_row_in_eight", 3, 5, 0, {0x10, 0x00}, {0x00, 0x00}},
      {"last_row_of_a_band", 8, 7, 0, {0x00, 0x80}, {0x00, 0x00}},
      {"159_is_black", 15, 2, 159, {0x00, 0x01}, {0x00, 0x00}},
      {"160_is_white", 15, 2, 160, {0x00, 0x00}, {0x00, 0x00}},
      {"partial_last_band", 0, 9, 40, {0x00, 0x00}, {0x80, 0x00}},
  };
  for (const Case& c : cases) {
    // Everything starts white, so the one changed pixel alone decides which bit may appear.
    std::vector<std::uint8_t> grey(16 * 10, 255);
    grey[c.y * 16 + c.x] = c.value;
    const escpos::Bytes s = pack_raster(grey, 16, 10);
    EXPECT_EQ(s.size(), 6U + 2 * (8 + 2)) << c.name;
    const Raster r = parse(s);
    // Fatal, because both rows are indexed below.
    ASSERT_EQ(r.rows.size(), 2U) << c.name;
    EXPECT_EQ(r.rows[0], c.band0) << c.name;
    EXPECT_EQ(r.rows[1], c.band1) << c.name;
  }
}

TEST(ImageRaster, ExactBytesOfASmallRaster) {
  // 10 dots wide, 3 rows: one band of two bytes; dots 0, 2 and 9 black.
  std::vector<std::uint8_t> grey(10 * 3, 200);
  // Indexes are row x 10 + column, so each black dot sits in a different row and the single band
  // has to merge all three. Dots 0 and 2 give 0x80 + 0x20 = 0xA0; dot 9 is the second bit of the
  // next byte, 0x40. The background of 200 is not pure white but lies above the threshold.
  grey[0] = 0;
  grey[10 + 2] = 100;
  grey[20 + 9] = 159;
  EXPECT_EQ(pack_raster(grey, 10, 3),
            (escpos::Bytes{0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1D, 0x76, 0x30, 0x00, 0x02, 0x00, 0x01,
                           0x00, 0xA0, 0x40, 0x0A}));
}

TEST(ImageDecode, GreyFromNativeChannelsIgnoringAlpha) {
  struct Case {
    const char* name;
    int channels;
    pic::Pixels pixel;
    std::uint8_t grey;
  };
  // The three colour weights add up to 10000, so white stays exactly 255. Pure green gives 7152 x
  // 255 / 10000 = 182.4 and pure blue 722 x 255 / 10000 = 18.4, both cut to whole numbers.
  const Case cases[] = {
      {"grey_kept", 1, {100}, 100},
      {"grey_alpha_ignored", 2, {100, 0}, 100},
      {"red", 3, {255, 0, 0}, 54},  // 2126 * 255 / 10000 = 54.2
      {"green", 3, {0, 255, 0}, 182},
      {"blue", 3, {0, 0, 255}, 18},
      {"white", 3, {255, 255, 255}, 255},
      {"mixed_truncated", 3, {10, 20, 30}, 18},  // 181,980 / 10,000
      {"transparent_black_stays_black", 4, {0, 0, 0, 0}, 0},
      {"transparent_white_stays_white", 4, {255, 255, 255, 0}, 255},
  };
  for (const Case& c : cases) {
    // Two equal pixels side by side, so that a wrong step from one pixel to the next can show up
    // in the second value.
    auto g = decode_grey_picture(pic::png(2, 1, c.channels, pic::filled(2, 1, c.pixel)));
    ASSERT_TRUE(g.ok()) << c.name << ": " << g.error();
    EXPECT_EQ(g.value().width, 2U) << c.name;
    EXPECT_EQ(g.value().height, 1U) << c.name;
    EXPECT_EQ(g.value().pixels, (std::vector<std::uint8_t>{c.grey, c.grey})) << c.name;
  }
}

TEST(ImageRaster, TransparentBlackPrintsBlack) {
  // A fully transparent logo coded black prints as a solid block.
  const std::string text =
      pic::base64(pic::png(20, 10, 4, pic::filled(20, 10, pic::Pixels{0, 0, 0, 0})));
  auto stream = image_to_escpos_raster(text, 384, 1.0F);
  ASSERT_TRUE(stream.ok()) << stream.error();
  const Raster r = parse(stream.value());
  ASSERT_EQ(r.rows.size(), 96U);  // 384 x 768
  // With alpha ignored each pixel is grey 0, so all 384 dots of a row, 48 bytes, are set. The
  // fatal check ends the test at the first wrong row instead of reporting up to 96.
  for (const Row& row : r.rows) ASSERT_EQ(row, Row(48, 0xFF));
}

TEST(ImageRaster, EveryFormatIsRecognisedByItsContent) {
  struct Case {
    const char* name;
    pic::Pixels file;
  };
  const Case cases[] = {
      {"png", pic::png(16, 8, 3, pic::left_half_black(16, 8))},
      {"jpeg", pic::jpeg(16, 8, 3, pic::left_half_black(16, 8))},
      {"webp", pic::webp(16, 8, pic::left_half_black(16, 8))},
  };
  for (const Case& c : cases) {
    // Given as a data URL that claims another type: only the bytes count.
    auto stream = image_to_escpos_raster("data:image/gif;base64," + pic::base64(c.file), 576, 1.0F);
    ASSERT_TRUE(stream.ok()) << c.name << ": " << stream.error();
    const Raster r = parse(stream.value());
    ASSERT_EQ(r.rows.size(), 144U) << c.name;  // 576 x 1152
    // The picture's middle lands on dot 288, the start of byte 36. Bytes 30 and 40 lie well to
    // either side of it, clear of the grey transition that the triangle filter and JPEG's lossy
    // coding leave around the edge; bytes 0 and 71 are the outermost ones.
    for (const Row& row : r.rows) {
      EXPECT_EQ(row[0], 0xFF) << c.name;
      EXPECT_EQ(row[30], 0xFF) << c.name;
      EXPECT_EQ(row[40], 0x00) << c.name;
      EXPECT_EQ(row[71], 0x00) << c.name;
    }
  }
}

TEST(ImageRaster, FailuresCarryTheirPrefix) {
  // A picture in MIME form: CRLF after every 76 characters.
  std::string mime = pic::base64(pic::jpeg(16, 8, 3, pic::left_half_black(16, 8)));
  // Guarantees that both insert positions fall inside the text; std::string::insert throws for a
  // position past the end.
  ASSERT_GT(mime.size(), 152U);
  // The later position goes first, since inserting at 76 would shift everything behind it by two.
  mime.insert(152, "\r\n");
  mime.insert(76, "\r\n");

  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  // The first five texts fail in base64_decode, the last three only once their bytes reach the
  // picture decoder. With one padding character, three symbols carry 18 bits for two bytes, and
  // the two left over have to be zero. The text with a second comma shows that the cut takes
  // place: a comma left in the data would have been a Base64 error, not an unknown image type.
  const Case cases[] = {
      {"unpadded", "iVBORw0KGgo",
       "Failed to decode base64 image: invalid Base64 length 11: not a multiple of 4"},
      {"line_breaks_inside", mime,
       "Failed to decode base64 image: invalid Base64 character 0x0D at offset 76"},
      {"url_safe_alphabet", "ab-_",
       "Failed to decode base64 image: invalid Base64 character 0x2D at offset 2"},
      {"non_zero_trailing_bits",
       "QUJ=", "Failed to decode base64 image: invalid Base64 trailing bits at offset 2"},
      {"padding_inside", "QQ==QUJD",
       "Failed to decode base64 image: invalid Base64 padding at offset 2"},
      {"second_comma_ends_the_data", "data:image/png;base64,QUJD,QUJD",
       "Failed to load image: unknown image type"},
      {"not_a_picture", "QUJD", "Failed to load image: unknown image type"},
      {"png_signature_only", "iVBORw0KGgo=", "Failed to load image: unknown image type"},
  };
  for (const Case& c : cases) {
    auto r = image_to_escpos_raster(c.text, 576, 1.0F);
    ASSERT_FALSE(r.ok()) << c.name;
    // Compares the whole message, so the wording and offsets of the Base64 and picture errors are
    // fixed here as well as the prefixes.
    EXPECT_EQ(r.error(), c.error) << c.name;
  }
}

TEST(ImageRaster, DataUrlPartBetweenTheFirstTwoCommas) {
  const std::string b64 = pic::base64(pic::png(16, 8, 3, pic::left_half_black(16, 8)));
  auto plain = image_to_escpos_raster(b64, 384, 1.625F);
  ASSERT_TRUE(plain.ok()) << plain.error();
  // What stands before the first comma does not matter: a full data URL header, a lone "x" and
  // nothing at all must each give the same stream, byte for byte, as the bare Base64 text.
  for (const std::string& text :
       {"data:image/png;base64," + b64, "x," + b64 + ",ignored", "," + b64}) {
    auto r = image_to_escpos_raster(text, 384, 1.625F);
    ASSERT_TRUE(r.ok()) << text.substr(0, 30) << ": " << r.error();
    EXPECT_EQ(r.value(), plain.value());
  }
}

TEST(ImageRaster, OversizedPicturesAreRefusedNotAllocated) {
  // A 1 x 20000 strip would stretch to 576 x 46,080,000 dots (26 GB).
  const std::string strip = pic::base64(pic::png(1, 20000, 1, pic::Pixels(20000, 0)));
  auto tall = image_to_escpos_raster(strip, 576, 1.0F);
  ASSERT_FALSE(tall.ok());
  EXPECT_EQ(tall.error(),
            "Failed to load image: stretched picture of 576 x 46080000 dots is larger than the "
            "67108864 dots accepted");

  // A PNG header claiming 9000 x 9000 pixels is refused before decoding.
  pic::Pixels file = pic::png(1, 1, 1, pic::Pixels{0});
  const std::uint8_t dims[8] = {0, 0, 0x23, 0x28, 0, 0, 0x23, 0x28};  // 9000, 9000
  // Offset 16 follows the 8-byte signature and the first chunk's 4-byte length and 4-byte type;
  // width and height are stored there, high byte first, and 0x2328 is 9000.
  std::copy(std::begin(dims), std::end(dims), file.begin() + 16);
  auto huge = image_to_escpos_raster(pic::base64(file), 576, 1.0F);
  ASSERT_FALSE(huge.ok());
  EXPECT_EQ(huge.error(),
            "Failed to load image: picture of 9000 x 9000 pixels is larger than the 67108864 "
            "pixels accepted");
}

TEST(ImageRaster, PaperSizeRulesOfTheTwoCommands) {
  struct Case {
    const char* name;
    std::optional<std::string> paper;
    std::uint32_t print_dots;
    float print_factor;
    std::uint32_t process_dots;
    float process_factor;
  };
  // The commands agree on "58mm" and "80mm" only. Any other text, capitals and the empty string
  // included, keeps 576 dots for print_image but falls to 384 for the other command, with factor
  // 1.0 in both.
  const Case cases[] = {
      {"58mm", "58mm", 384, 1.625F, 384, 1.625F},
      {"80mm", "80mm", 576, 1.0F, 576, 1.0F},
      {"72mm", "72mm", 576, 1.0F, 384, 1.0F},
      {"80MM_capitals", "80MM", 576, 1.0F, 384, 1.0F},
      {"58MM_capitals", "58MM", 576, 1.0F, 384, 1.0F},
      {"empty", "", 576, 1.0F, 384, 1.0F},
  };
  for (const Case& c : cases) {
    const RasterTarget p = print_image_target(c.paper);
    EXPECT_EQ(p.dots, c.print_dots) << c.name;
    // Exact comparison of floats works here because 1.625 and 1.0 have exact binary forms.
    EXPECT_EQ(p.factor, c.print_factor) << c.name;
    // Dereferencing is valid because every case in the table holds a text.
    const RasterTarget q = process_image_target(*c.paper);
    EXPECT_EQ(q.dots, c.process_dots) << c.name;
    EXPECT_EQ(q.factor, c.process_factor) << c.name;
  }
  // Absence is tested apart from the table, as process_image_target takes a plain string_view and
  // has no such state.
  const RasterTarget none = print_image_target(std::nullopt);
  EXPECT_EQ(none.dots, 576U);
  EXPECT_EQ(none.factor, 1.0F);
}

}  // namespace
}  // namespace qm
