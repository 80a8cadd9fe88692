/*
 * Checks encoding and strict decoding with fixed pairs, a round trip over all byte values, and
 * malformed texts with their exact error messages. The messages are compared word for word, so
 * rewording one in the decoder means changing it here too.
 */
#include "core/base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qm {
namespace {

std::string as_text(const std::vector<std::uint8_t>& bytes) {
  // Copying by range keeps NUL bytes, which a C string conversion would cut at.
  return std::string(bytes.begin(), bytes.end());
}

// RFC 4648 section 10, plus bytes that use "+" and "/" and a NUL.
TEST(Base64, StandardVectorsBothWays) {
  // The last two plain texts carry an explicit length, since a NUL would otherwise end the
  // literal. 0xFBFFBF splits into 62, 63, 62, 63, which is "+/+/".
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xFB\xFF\xBF", 3), "+/+/"},
      {std::string("\x00\x01", 2), "AAE="},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(base64_encode(plain), encoded);
    EXPECT_EQ(base64_encoded_size(plain.size()), encoded.size());
    auto decoded = base64_decode(encoded);
    // The decoded value is read only after this check has passed.
    ASSERT_TRUE(decoded.ok()) << encoded << ": " << decoded.error();
    EXPECT_EQ(as_text(decoded.value()), plain);
  }
}

TEST(Base64, EveryByteValueRoundTripsAtEveryTailLength) {
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  // The lengths 253 to 256 leave 1, 2, 0 and 1 bytes after the last full group, so both kinds of
  // padding and none are covered. Only 256 includes the byte 0xFF. A vector argument also
  // exercises the span overload, where the test above uses the string_view one.
  for (std::size_t cut = 253; cut <= 256; ++cut) {
    const std::vector<std::uint8_t> bytes(all.begin(), all.begin() + cut);
    auto decoded = base64_decode(base64_encode(bytes));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), bytes);
  }
}

// Strict decoding: only the canonical text of some bytes is accepted.
TEST(Base64, RefusesNonCanonicalText) {
  // The order of the decoder's checks decides which message appears: "Zm9v\n" fails on its length
  // before the line break is looked at, and "Z===" counts two closing "=", so the third is
  // reported at offset 1.
  const std::pair<const char*, const char*> cases[] = {
      {"Zg", "invalid Base64 length 2: not a multiple of 4"},
      {"Zg=", "invalid Base64 length 3: not a multiple of 4"},
      {"Zm9v\n", "invalid Base64 length 5: not a multiple of 4"},
      {"Zm 9", "invalid Base64 character 0x20 at offset 2"},
      {"Zm9-", "invalid Base64 character 0x2D at offset 3"},  // URL-safe alphabet
      {"Zm9_", "invalid Base64 character 0x5F at offset 3"},
      {"Z===", "invalid Base64 padding at offset 1"},
      {"====", "invalid Base64 padding at offset 0"},
      {"Zg==Zg==", "invalid Base64 padding at offset 2"},
      {"Zm=v", "invalid Base64 padding at offset 2"},
      {"Zh==", "invalid Base64 trailing bits at offset 1"},  // "Zg==" is the canonical form
      {"Zm9=", "invalid Base64 trailing bits at offset 2"},  // "Zm8="
  };
  for (const auto& [text, error] : cases) {
    auto decoded = base64_decode(text);
    ASSERT_FALSE(decoded.ok()) << text;
    EXPECT_EQ(decoded.error(), error) << text;
  }
}

}  // namespace
}  // namespace qm
