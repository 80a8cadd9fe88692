#include "core/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace qm {
namespace {

TEST(LoneSurrogates, OnlyUnpairedHalvesBecomeTheReplacementCharacter) {
  struct Case {
    const char* name;
    const char* text;
    const char* repaired;
  };
  const Case cases[] = {
      {"cut emoji at the end", R"({"note":"spicy \ud83d"})", R"({"note":"spicy \ufffd"})"},
      {"cut emoji in the middle", R"({"note":"a\uD83Db"})", R"({"note":"a\ufffdb"})"},
      {"low half alone", R"(["\ude00x"])", R"(["\ufffdx"])"},
      {"two high halves", R"(["\ud83d\ud83d\ude00"])", R"(["\ufffd\ud83d\ude00"])"},
      {"a whole pair stays", R"(["\ud83d\ude00"])", R"(["\ud83d\ude00"])"},
      {"other escapes stay", R"(["\u00e9\n\"\u0041"])", R"(["\u00e9\n\"\u0041"])"},
      {"an escaped backslash is not an escape", R"(["\\ud83d"])", R"(["\\ud83d"])"},
      {"a key too", R"({"\udc00":1})", R"({"\ufffd":1})"},
      {"no escape at all", R"({"cmd":"get_offline_orders"})", R"({"cmd":"get_offline_orders"})"},
      {"cut escape stays malformed", R"(["\ud8)", R"(["\ud8)"},
  };
  for (const Case& c : cases) EXPECT_EQ(replace_lone_surrogates(c.text), c.repaired) << c.name;
}

TEST(LoneSurrogates, RepairedTextParsesWithTheReplacementCharacter) {
  const std::string text = R"({"order":{"note":"Extra cheese \ud83d","qty":2}})";
  // The unrepaired text must fail, or the parse below would prove nothing.
  EXPECT_TRUE(nlohmann::json::parse(text, nullptr, false).is_discarded());
  const auto message = nlohmann::json::parse(replace_lone_surrogates(text), nullptr, false);
  ASSERT_FALSE(message.is_discarded());
  EXPECT_EQ(message["order"]["note"], "Extra cheese \xEF\xBF\xBD");
}

}  // namespace
}  // namespace qm
