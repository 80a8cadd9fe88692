#include "http/reply_head.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::http {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct HeadCase {
  const char* name;
  Redirects redirects;
  std::vector<std::string> lines;  // as libcurl hands them over
  bool complete;
  int status;
  Fields fields;
};

class HeadParsing : public testing::TestWithParam<HeadCase> {};

TEST_P(HeadParsing, KeepsTheFinalHeadOnly) {
  const auto& c = GetParam();
  HeadParser parser(c.redirects);
  int completions = 0;
  for (const auto& line : c.lines) completions += parser.feed(line) ? 1 : 0;
  EXPECT_EQ(parser.complete(), c.complete);
  EXPECT_EQ(completions, c.complete ? 1 : 0);
  EXPECT_EQ(parser.head().status, c.status);
  EXPECT_EQ(parser.head().fields, c.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadParsing,
    testing::Values(
        HeadCase{"names_lowered_values_trimmed_repeats_kept",
                 Redirects::none,
                 {"HTTP/1.1 200 OK\r\n", "Content-Type:  text/html \r\n", "Set-Cookie: a=1\r\n",
                  "SET-COOKIE: b=2\r\n", "\r\n"},
                 true,
                 200,
                 {{"content-type", "text/html"}, {"set-cookie", "a=1"}, {"set-cookie", "b=2"}}},
        HeadCase{
            "interim_head_dropped",
            Redirects::none,
            {"HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 201 Created\r\n", "X: 1\r\n", "\r\n"},
            true,
            201,
            {{"x", "1"}}},
        HeadCase{"redirect_is_the_reply_when_not_followed",
                 Redirects::none,
                 {"HTTP/1.1 302 Found\r\n", "Location: /next\r\n", "\r\n"},
                 true,
                 302,
                 {{"location", "/next"}}},
        HeadCase{"followed_redirect_replaced_by_target",
                 Redirects::follow,
                 {"HTTP/1.1 302 Found\r\n", "Location: /next\r\n", "\r\n", "HTTP/2 200\r\n",
                  "content-type: image/png\r\n", "\r\n"},
                 true,
                 200,
                 {{"content-type", "image/png"}}},
        HeadCase{"redirect_without_location_is_final",
                 Redirects::follow,
                 {"HTTP/1.1 300 Multiple Choices\r\n", "\r\n"},
                 true,
                 300,
                 {}},
        HeadCase{"unfinished_redirect_chain_not_complete",
                 Redirects::follow,
                 {"HTTP/1.1 301 Moved Permanently\r\n", "Location: /a\r\n", "\r\n"},
                 false,
                 301,
                 {{"location", "/a"}}},
        HeadCase{"trailers_and_malformed_lines_ignored",
                 Redirects::none,
                 {"HTTP/1.1 200 OK\r\n", "Bad Name: x\r\n", "no colon\r\n", " folded\r\n",
                  "Ok: 1\r\n", "\r\n", "Trailer-Field: late\r\n", "\r\n"},
                 true,
                 200,
                 {{"ok", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeaderValues, OnlyTabAndVisibleAsciiArePlain) {
  EXPECT_TRUE(is_plain_header_value(""));
  EXPECT_TRUE(is_plain_header_value("a=1; Path=/\t~"));
  EXPECT_FALSE(is_plain_header_value("caf\xC3\xA9"));
  EXPECT_FALSE(is_plain_header_value("a\x7F"));
  EXPECT_FALSE(is_plain_header_value("a\x01"));
}

TEST(ReasonPhrases, StandardOrEmpty) {
  EXPECT_EQ(reason_phrase(404), "Not Found");
  EXPECT_EQ(reason_phrase(500), "Internal Server Error");
  EXPECT_EQ(reason_phrase(302), "Found");
  EXPECT_EQ(reason_phrase(599), "");
  EXPECT_EQ(reason_phrase(0), "");
}

}  // namespace
}  // namespace qm::http
