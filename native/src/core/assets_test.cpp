/*
 * Checks the asset lookup against the built page on disk: which entry a path resolves to, and that
 * the decompressed bytes equal the source file. The tests need the page files under
 * QUILLMAR_PAGE_DIR to come from the same build as the embedded table, or the byte comparisons
 * fail.
 */
#include "core/assets.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace qm {
namespace {

std::string read_page_file(const std::string& name) {
  // Binary mode keeps line endings as they are, which a byte comparison needs. A file that cannot
  // be opened reads as an empty string.
  std::ifstream in(std::filesystem::path(QUILLMAR_PAGE_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetLookup, RoutesFallBackToTheEntryPage) {
  const std::string index = read_page_file("index.html");
  ASSERT_FALSE(index.empty()) << "the page must be built first";
  struct Case {
    const char* path;
    const char* key;
  };
  // The cases cover the empty path, the ".html" candidate, the fallback for unknown routes and
  // missing files, and a query with a fragment.
  for (const Case& c : {Case{"/", "/index.html"}, Case{"", "/index.html"},
                        Case{"/index", "/index.html"}, Case{"/dashboard/menu", "/index.html"},
                        Case{"/static/media/missing.png", "/index.html"},
                        Case{"/manifest.json", "/manifest.json"},
                        Case{"/manifest.json?v=2#top", "/manifest.json"}}) {
    auto asset = lookup_asset(c.path);
    ASSERT_TRUE(asset.has_value()) << c.path;
    EXPECT_EQ(asset->key, c.key) << c.path;
  }
  auto page = lookup_asset("/dashboard/menu");
  // The loop above has already asserted that this path yields a value.
  EXPECT_EQ(page->bytes, index);
  EXPECT_EQ(page->mime, "text/html");
}

TEST(AssetLookup, ServesTheMainScriptByteForByte) {
  const auto table = embedded_assets();
  auto main = std::find_if(table.begin(), table.end(), [](const EmbeddedAsset& a) {
    // The middle of the script's name is left open, so the test finds it in the table instead of
    // naming it.
    return a.key.starts_with("/static/js/index.") && a.key.ends_with(".js");
  });
  ASSERT_NE(main, table.end());
  auto asset = lookup_asset(main->key);
  ASSERT_TRUE(asset.has_value());
  EXPECT_EQ(asset->key, main->key);
  EXPECT_EQ(asset->mime, "text/javascript");
  // The leading "/" is dropped because joining an absolute path to a directory would discard the
  // directory.
  EXPECT_EQ(asset->bytes, read_page_file(std::string(main->key.substr(1))));
}

TEST(AssetLookup, IndexAndManifestCarryTheirFixedContent) {
  const std::string manifest = lookup_asset("/manifest.json")->bytes;
  EXPECT_NE(manifest.find(R"("name": "Quillmar Restaurant Management")"), std::string::npos);
  const std::string index = lookup_asset("/")->bytes;
  EXPECT_NE(index.find("<title>Quillmar Restaurant Management</title>"), std::string::npos);
  EXPECT_NE(index.find(R"(<div id="root"></div>)"), std::string::npos);
}

}  // namespace
}  // namespace qm
