/*
 * Runs proxy_request against an HTTP server on the loopback interface and checks the reply text,
 * the error texts, the log lines and the number of requests that reached the server. The server is
 * started once for the suite and keeps a running count, so tests compare it before and after a
 * call. Many rows use /echo, which returns the body as it arrived and other traits of the request
 * as x- headers. Where the exact text of the request head matters, a raw server that keeps the
 * last request takes its place.
 */
#include "http/proxy_request.h"

#include <gtest/gtest.h>

#include <asio/thread_pool.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "bridge/dispatcher.h"
#include "core/json.h"
#include "loopback_http.h"

namespace qm::http {
namespace {

using testing_http::LoopbackHttp;

// The length is given because the literal holds zero bytes, at which a plain conversion would
// stop. 0x89 cannot start a UTF-8 character, so this body must come back as Base64: 16 bytes give
// 24 characters, the last two of them "=".
const std::string kPng("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);

// Echoes what arrived: the body as the reply body, the rest in x-* headers.
void echo(const httplib::Request& req, httplib::Response& res) {
  const auto seen = [&req](const char* name) {
    // The marker tells a missing header from one sent empty.
    return req.has_header(name) ? req.get_header_value(name) : std::string("(none)");
  };
  res.set_header("X-Method", req.method);
  res.set_header("X-Content-Type", seen("Content-Type"));
  res.set_header("X-Content-Length", seen("Content-Length"));
  res.set_header("X-Expect", seen("Expect"));
  res.set_header("X-Custom", seen("X-Custom"));
  res.set_content(req.body, "application/octet-stream");
}

// The peer every case talks to, started once per test process.
class ProxyRequestTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new LoopbackHttp([](httplib::Server& s) {
      s.Get("/echo", echo)
          .Post("/echo", echo)
          .Put("/echo", echo)
          .Patch("/echo", echo)
          .Delete("/echo", echo);
      s.Get("/json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ok":true})", "application/json");
      });
      s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
      s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/json", 302);
      });
      s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content(R"({"detail":"Not found"})", "application/json");
      });
      s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(R"({"message":"boom"})", "application/json");
      });
      s.Get("/png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kPng, "image/png");
      });
      s.Get("/gif-text", [](const httplib::Request&, httplib::Response& res) {
        // These bytes are all ASCII, so the body is answered as text although its type is an
        // image.
        res.set_content("GIF89a", "image/gif");
      });
      s.Get("/cookies", [](const httplib::Request&, httplib::Response& res) {
        // set_header adds a line and does not replace one, so two Set-Cookie lines go out.
        res.set_header("Set-Cookie", "a=1");
        res.set_header("Set-Cookie", "b=2");
      });
      s.Get("/non-ascii", [](const httplib::Request&, httplib::Response& res) {
        // The two bytes above 127 make this a value that is left out of the answer, while X-Plain
        // beside it stays.
        res.set_header("X-Name", "caf\xC3\xA9");
        res.set_header("X-Plain", "ok");
      });
      s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Holds the reply until the test releases it (bounded).
        std::unique_lock lock(slow_mutex_);
        // The predicate covers a release that came before the wait began and wakeups without a
        // cause. Five seconds is the longest this wait can last without a release.
        slow_released_.wait_for(lock, std::chrono::seconds(5), [] { return slow_release_; });
        res.set_content("late", "text/plain");
      });
    });
  }
  static void TearDownTestSuite() {
    {
      // Set under the mutex, so the handler cannot test the flag, miss the change and then sleep
      // through the notification. This comes before the delete because a handler still waiting
      // could keep its thread for up to five seconds.
      std::lock_guard lock(slow_mutex_);
      slow_release_ = true;
    }
    slow_released_.notify_all();
    delete server_;
    server_ = nullptr;
  }

  static LoopbackHttp* server_;
  static std::mutex slow_mutex_;
  static std::condition_variable slow_released_;
  static bool slow_release_;
};

LoopbackHttp* ProxyRequestTest::server_ = nullptr;
std::mutex ProxyRequestTest::slow_mutex_;
std::condition_variable ProxyRequestTest::slow_released_;
bool ProxyRequestTest::slow_release_ = false;

// The members of ProxyRequest with a path in place of the URL, since the server's address is known
// only at run time.
struct Sent {
  std::string method;
  std::string path;
  std::optional<std::string> body = std::nullopt;
  std::optional<std::vector<std::uint8_t>> body_bytes = std::nullopt;
  std::optional<std::map<std::string, std::string>> headers = std::nullopt;
};

struct Replied {
  int status;
  std::string data;
  bool is_base64;
  /// Header checks: name → value, or nullopt when the header must be absent.
  std::vector<std::pair<std::string, std::optional<std::string>>> headers = {};
};

struct ReplyCase {
  const char* name;
  Sent sent;
  Replied replied;
};

// Every reply that arrives is a success; the envelope carries status,
// headers and body as the rules say.
TEST_F(ProxyRequestTest, AnswersEveryReplyAsAnEnvelope) {
  // The bytes FF 00 41 are not valid UTF-8 and come back as "/wBB", the three bytes in Base64. An
  // empty byte body still beats "text", so the length sent is 0. The 2 MiB body (2 << 20) is large
  // enough for libcurl to add "Expect: 100-continue" by itself, so "(none)" shows that the header
  // was switched off.
  const ReplyCase cases[] = {
      {"json_200",
       {"GET", "/json"},
       {200, R"({"ok":true})", false, {{"content-type", "application/json"}}}},
      {"empty_204", {"GET", "/empty"}, {204, "", false, {}}},
      {"redirect_not_followed", {"GET", "/redirect"}, {302, "", false, {{"location", "/json"}}}},
      {"not_found_with_body", {"GET", "/missing"}, {404, R"({"detail":"Not found"})", false, {}}},
      {"server_error_with_body", {"GET", "/fail"}, {500, R"({"message":"boom"})", false, {}}},
      {"png_as_base64", {"GET", "/png"}, {200, "iVBORw0KGgoAAAANSUhEUg==", true, {}}},
      {"utf8_image_as_text",
       {"GET", "/gif-text"},
       {200, "GIF89a", false, {{"content-type", "image/gif"}}}},
      {"last_set_cookie_wins", {"GET", "/cookies"}, {200, "", false, {{"set-cookie", "b=2"}}}},
      {"non_ascii_header_dropped",
       {"GET", "/non-ascii"},
       {200, "", false, {{"x-name", std::nullopt}, {"x-plain", "ok"}}}},
      {"lower_case_method_sent_upper",
       {"post", "/echo", "hi"},
       {200, "hi", false, {{"x-method", "POST"}, {"x-content-type", "(none)"}}}},
      {"put_text_body_with_caller_type",
       {"PUT", "/echo", R"({"a":1})", std::nullopt,
        std::map<std::string, std::string>{{"Content-Type", "application/json"},
                                           {"X-Custom", "v 1"}}},
       {200,
        R"({"a":1})",
        false,
        {{"x-method", "PUT"}, {"x-content-type", "application/json"}, {"x-custom", "v 1"}}}},
      {"bytes_preferred_over_text",
       {"PATCH", "/echo", "text", std::vector<std::uint8_t>{0xFF, 0x00, 0x41}},
       {200, "/wBB", true, {{"x-method", "PATCH"}, {"x-content-length", "3"}}}},
      {"empty_bytes_preferred_over_text",
       {"POST", "/echo", "text", std::vector<std::uint8_t>{}},
       {200, "", false, {{"x-content-length", "0"}}}},
      {"post_without_body_says_length_zero",
       {"POST", "/echo"},
       {200, "", false, {{"x-content-length", "0"}, {"x-expect", "(none)"}}}},
      {"delete_without_body", {"delete", "/echo"}, {200, "", false, {{"x-method", "DELETE"}}}},
      {"large_body_sent_without_expect",
       {"POST", "/echo", std::string(2 << 20, 'x')},
       {200, std::string(2 << 20, 'x'), false, {{"x-expect", "(none)"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The count runs on across tests and rows, so only the difference tells; a followed redirect
    // would make it 2.
    const int before = server_->requests();
    auto text = proxy_request(
        {server_->url(c.sent.path), c.sent.method, c.sent.body, c.sent.body_bytes, c.sent.headers});
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(server_->requests(), before + 1);  // one request, nothing followed

    // OJson keeps the members in the order of the text. Json would sort them while parsing, and
    // the order checks below would then pass for any order.
    const auto reply = OJson::parse(text.value());
    // Compact, and members in ascending byte order of their names.
    EXPECT_EQ(reply.dump(), text.value());
    std::vector<std::string> keys;
    for (const auto& item : reply.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"data", "headers", "isBase64", "status"}));
    std::vector<std::string> names;
    for (const auto& item : reply["headers"].items()) names.push_back(item.key());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    EXPECT_EQ(reply["status"], c.replied.status);
    EXPECT_EQ(reply["data"], c.replied.data);
    EXPECT_EQ(reply["isBase64"], c.replied.is_base64);
    for (const auto& [name, value] : c.replied.headers) {
      if (value) {
        EXPECT_EQ(reply["headers"].value(name, "(absent)"), *value) << name;
      } else {
        EXPECT_FALSE(reply["headers"].contains(name)) << name;
      }
    }
  }
}

struct FailureCase {
  const char* name;
  std::string method;
  std::string url;  // "{server}" stands for the fixture's address
  std::optional<std::map<std::string, std::string>> headers;
  std::string error;  // exact text, or a part of libcurl's description
  bool exact;
};

// Failures answer a text, and a refused request never reaches the peer.
TEST_F(ProxyRequestTest, RefusesWhatCannotBeSent) {
  // The method is named as it was given, so "options" stays in lower case. Header names and values
  // are checked before the transfer, and a value with a line break is refused as a whole, not
  // shortened or escaped.
  const FailureCase cases[] = {
      {"head_unsupported", "HEAD", "{server}/echo", std::nullopt, "Unsupported method: HEAD", true},
      {"options_named_as_received", "options", "{server}/echo", std::nullopt,
       "Unsupported method: options", true},
      {"file_url_refused", "GET", "file:///etc/hostname", std::nullopt, "file", false},
      {"ftp_url_refused", "GET", "ftp://127.0.0.1/x", std::nullopt, "ftp", false},
      {"header_value_with_line_break", "GET", "{server}/echo",
       std::map<std::string, std::string>{{"X-Custom", "a\r\nX-Injected: 1"}},
       "invalid HTTP header value for X-Custom", true},
      {"header_name_with_blank", "GET", "{server}/echo",
       std::map<std::string, std::string>{{"Bad Name", "x"}}, "invalid HTTP header name: Bad Name",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string url = c.url;
    // 8 is the length of "{server}"; the file and ftp rows have no such part and stay as written.
    if (url.rfind("{server}", 0) == 0) url = server_->url(url.substr(8));
    const int before = server_->requests();
    auto text = proxy_request({url, c.method, std::nullopt, std::nullopt, c.headers});
    ASSERT_FALSE(text.ok());
    if (c.exact) {
      EXPECT_EQ(text.error(), c.error);
    } else {
      EXPECT_NE(text.error().find(c.error), std::string::npos) << text.error();
    }
    EXPECT_EQ(server_->requests(), before);
  }
}

TEST_F(ProxyRequestTest, ConnectionFailureAndTimeLimitAnswerTheClientsText) {
  const testing_http::RefusingPort refusing;
  auto refused = proxy_request({refusing.url("/x"), "GET"});
  ASSERT_FALSE(refused.ok());
  // Leaves out the first letter, so both "Connection" and "connect" match.
  EXPECT_NE(refused.error().find("onnect"), std::string::npos) << refused.error();

  // The limit covers waiting for the reply; a short one stands in for 90 s.
  auto late = proxy_request({server_->url("/slow"), "GET"}, std::chrono::milliseconds(300));
  // /slow waits up to five seconds for a release that comes only at the end of the suite, so the
  // 300 ms run out first.
  ASSERT_FALSE(late.ok());
  EXPECT_NE(late.error().find("timed out"), std::string::npos) << late.error();
}

// The request head exactly as it goes out: the caller's headers unchanged
// (an empty value stays an empty header), and no content type or Expect
// of libcurl's own.
TEST_F(ProxyRequestTest, SendsOnlyTheCallersHeaders) {
  // The reply is fixed and has no body; what counts is the request text the peer keeps, with the
  // header lines as they were sent.
  const testing_http::RawReplyServer peer("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
  auto text = proxy_request({peer.url("/form"), "POST", std::string(4096, 'x'), std::nullopt,
                             std::map<std::string, std::string>{{"X-Empty", ""}, {"X-Id", "7"}}});
  ASSERT_TRUE(text.ok()) << text.error();
  // Cuts off the body but keeps the line break of the last header, so the searches for a whole
  // line between two line breaks can find that one too.
  const std::string head = peer.last_request().substr(0, peer.last_request().find("\r\n\r\n") + 2);
  EXPECT_EQ(head.rfind("POST /form HTTP/1.1\r\n", 0), 0u) << head;
  // The empty value reaches the peer because the code hands libcurl "X-Empty;", where "X-Empty:"
  // would have dropped the header.
  EXPECT_NE(head.find("\r\nX-Empty:\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nX-Id: 7\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nContent-Length: 4096\r\n"), std::string::npos) << head;
  EXPECT_EQ(head.find("Content-Type"), std::string::npos) << head;
  EXPECT_EQ(head.find("Expect"), std::string::npos) << head;
}

struct LogCase {
  const char* name;
  std::string method;
  std::string path;
  std::optional<std::string> body;
  std::optional<std::vector<std::uint8_t>> body_bytes;
  std::string expected;  // "{server}" stands for the fixture's address
};

// The line is written before the method is checked and before anything is sent, so HEAD is logged
// too, and with the method as given: "get" stays in lower case.
TEST_F(ProxyRequestTest, LogsMethodAndUrlWithoutQuery) {
  const LogCase cases[] = {
      {"query_left_out", "get", "/echo?user=9876543210&token=t", std::nullopt, std::nullopt,
       "Proxy Request: get {server}/echo\n"},
      {"binary_body_announced", "POST", "/echo", "text", std::vector<std::uint8_t>{1, 2, 3},
       "Proxy Request: POST {server}/echo\nUsing binary body of length: 3\n"},
      {"text_body_not_announced", "POST", "/echo", "text", std::nullopt,
       "Proxy Request: POST {server}/echo\n"},
      {"refused_method_still_logged", "HEAD", "/echo?q=1", std::nullopt, std::nullopt,
       "Proxy Request: HEAD {server}/echo\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture spans one call only, so the comparison below can be exact, and a leftover query
    // or an additional line would fail it.
    testing::internal::CaptureStdout();
    (void)proxy_request({server_->url(c.path), c.method, c.body, c.body_bytes, std::nullopt});
    const std::string out = testing::internal::GetCapturedStdout();
    std::string expected = c.expected;
    // Replaces each occurrence until none is left; the address put in does not hold the
    // placeholder, so the loop ends.
    for (std::size_t at; (at = expected.find("{server}")) != std::string::npos;) {
      expected.replace(at, 8, server_->url(""));
    }
    EXPECT_EQ(out, expected);
  }
}

// Through the dispatcher: the command reads its arguments by their page
// keys and answers the envelope as a string the page parses itself.
TEST_F(ProxyRequestTest, ThroughTheDispatcher) {
  const AppHandle app("/nonexistent", "/nonexistent", nullptr);
  HttpClient client;
  asio::thread_pool pool(1);
  const Dispatcher dispatcher(app, client, pool);

  // 104 and 105 are "h" and "i": the bytes win over "ignored" here as well, and the unknown key
  // "extra" causes no error.
  auto answered = dispatcher.run("proxy_request", Json{{"url", server_->url("/echo")},
                                                       {"method", "put"},
                                                       {"body", "ignored"},
                                                       {"bodyBytes", {104, 105}},
                                                       {"headers", {{"X-Custom", "1"}}},
                                                       {"extra", 1}});
  ASSERT_TRUE(answered.ok()) << answered.error();
  ASSERT_TRUE(answered.value().is_string());
  // The answer is a JSON string whose contents are JSON again, so it takes a second parse.
  const auto reply = Json::parse(answered.value().get<std::string>());
  EXPECT_EQ(reply["data"], "hi");
  EXPECT_EQ(reply["headers"]["x-method"], "PUT");
  EXPECT_EQ(reply["headers"]["x-custom"], "1");

  // Each row spoils one argument: a missing key, 256 where a byte ends at 255, and a number where
  // a header's value must be text. The message names the argument by its key in the JSON.
  const std::pair<Json, const char*> refused[] = {
      {Json{{"method", "GET"}},
       "invalid args `url` for command `proxy_request`: command proxy_request missing required "
       "key url"},
      {Json{{"url", server_->url("/echo")}, {"method", "GET"}, {"bodyBytes", {1, 256}}},
       "invalid args `bodyBytes` for command `proxy_request`: invalid value: integer `256`, "
       "expected u8"},
      {Json{{"url", server_->url("/echo")}, {"method", "GET"}, {"headers", {{"X", 1}}}},
       "invalid args `headers` for command `proxy_request`: invalid type: integer `1`, expected "
       "a string"},
  };
  const int before = server_->requests();
  for (const auto& [args, text] : refused) {
    auto r = dispatcher.run("proxy_request", args);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), text);
  }
  EXPECT_EQ(server_->requests(), before);
  pool.join();
}

}  // namespace
}  // namespace qm::http
