// What the embedded page must never carry: source maps, and links to any
// server but its own origin (an offline till would reach for the internet at
// every start).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/assets.h"

namespace qm {
namespace {

TEST(EmbeddedPage, CarriesNoSourceMaps) {
  for (const EmbeddedAsset& asset : embedded_assets()) {
    const std::string_view key = asset.key;
    EXPECT_FALSE(key.ends_with(".map")) << key;
  }
}

TEST(EmbeddedPage, EntryLinksOnlyItsOwnOrigin) {
  const auto index = lookup_asset("/index.html");
  ASSERT_TRUE(index.has_value());
  // Any src/href whose value names a scheme or starts with "//" leaves the origin.
  const std::regex outside(R"re((src|href)\s*=\s*["']?\s*([a-zA-Z][a-zA-Z0-9+.-]*:|//))re");
  std::smatch m;
  EXPECT_FALSE(std::regex_search(index->bytes, m, outside)) << m.str();
  EXPECT_EQ(index->bytes.find("@import"), std::string::npos);
}

}  // namespace
}  // namespace qm
