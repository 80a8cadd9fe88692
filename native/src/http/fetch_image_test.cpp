/*
 * Checks the data URL, the error texts and the log lines of one picture fetch. Replies come from a
 * loopback server shared by the suite, and from raw servers where the reply text itself must be
 * exact, such as one without a content type or one that ends too early. Failures are compared by
 * their first words, which tell whether the reply head had arrived. The last test takes the route
 * through the dispatcher, with the arguments as JSON.
 */
#include "http/fetch_image.h"

#include <gtest/gtest.h>

#include <asio/thread_pool.hpp>
#include <string>

#include "bridge/dispatcher.h"
#include "loopback_http.h"

namespace qm::http {
namespace {

using testing_http::LoopbackHttp;
using testing_http::RawReplyServer;

// Eight bytes are two groups of three and two left over, so Base64 gives 12 characters, the last
// one "=".
const std::string kPng("\x89PNG\r\n\x1A\n", 8);  // Base64 "iVBORw0KGgo="

class FetchImageTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new LoopbackHttp([](httplib::Server& s) {
      s.Get("/logo.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kPng, "image/png");
      });
      s.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/logo.png", 302);
      });
      s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<h1>404</h1>", "text/html; charset=utf-8");
      });
      s.Get("/empty-type",
            [](const httplib::Request&, httplib::Response& res) { res.set_content("abc", ""); });
      s.Get("/odd-type", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("abc", "image/p\xC3\xA9ng");
      });
      s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname", 302);
      });
      // Each reply points to the next number, so the chain has no end of its own and only the
      // client's limit stops it.
      s.Get(R"(/loop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect("/loop/" + std::to_string(std::stoi(req.matches[1]) + 1), 302);
      });
    });
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  static LoopbackHttp* server_;
};

LoopbackHttp* FetchImageTest::server_ = nullptr;

TEST_F(FetchImageTest, AnswersADataUrlWhateverTheStatus) {
  const RawReplyServer untyped("HTTP/1.1 200 OK\r\nContent-Length: 8\r\nConnection: close\r\n\r\n" +
                               kPng);
  // The last two rows differ though neither names a usable type: an empty one counts as plain and
  // is kept, which leaves "data:;base64,", while one with bytes above 127 gives way to
  // "image/png".
  const std::pair<std::string, std::string> cases[] = {
      {server_->url("/logo.png?v=3"), "data:image/png;base64,iVBORw0KGgo="},
      {untyped.url("/logo"), "data:image/png;base64,iVBORw0KGgo="},
      {server_->url("/moved"), "data:image/png;base64,iVBORw0KGgo="},
      {server_->url("/missing"), "data:text/html; charset=utf-8;base64,PGgxPjQwNDwvaDE+"},
      {server_->url("/empty-type"), "data:;base64,YWJj"},
      {server_->url("/odd-type"), "data:image/png;base64,YWJj"},
  };
  for (const auto& [url, expected] : cases) {
    auto data_url = fetch_image_as_base64(url);
    ASSERT_TRUE(data_url.ok()) << url << ": " << data_url.error();
    EXPECT_EQ(data_url.value(), expected) << url;
  }
}

TEST_F(FetchImageTest, FailureTextsNameTheStep) {
  const testing_http::RefusingPort refusing;
  // Announces 100 bytes, sends 3, closes: the head arrived, the body broke.
  const RawReplyServer cut("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc");
  const std::pair<std::string, std::string> cases[] = {
      {refusing.url("/logo.png"), "Failed to fetch image: "},
      {"file:///etc/hostname", "Failed to fetch image: "},
      {server_->url("/to-file"), "Failed to fetch image: "},  // redirects stay on http(s)
      {server_->url("/loop/0"), "Failed to fetch image: "},   // more than 10 redirects
      {cut.url("/logo.png"), "Failed to read response body: "},
  };
  for (const auto& [url, prefix] : cases) {
    auto data_url = fetch_image_as_base64(url);
    ASSERT_FALSE(data_url.ok()) << url;
    EXPECT_EQ(data_url.error().rfind(prefix, 0), 0u) << url << ": " << data_url.error();
    EXPECT_GT(data_url.error().size(), prefix.size()) << "the client's own description follows";
  }
}

TEST_F(FetchImageTest, LogsWithoutTheQuery) {
  // Starts here and ends with GetCapturedStderr, so the text holds both lines of this one call and
  // nothing from other tests.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(fetch_image_as_base64(server_->url("/logo.png?token=secret")).ok());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "🖼️ Fetching image from URL: " + server_->url("/logo.png") +
                "\n✅ Image fetched and encoded: 8 bytes → 12 base64 (Type: image/png)\n");
}

TEST_F(FetchImageTest, ThroughTheDispatcher) {
  const AppHandle app("/nonexistent", "/nonexistent", nullptr);
  HttpClient client;
  asio::thread_pool pool(1);
  const Dispatcher dispatcher(app, client, pool);
  // The argument's key is "imageUrl", unlike the name of the C++ parameter.
  auto answered =
      dispatcher.run("fetch_image_as_base64", Json{{"imageUrl", server_->url("/moved")}});
  ASSERT_TRUE(answered.ok()) << answered.error();
  EXPECT_EQ(answered.value(), OJson("data:image/png;base64,iVBORw0KGgo="));
  // Waits for the pool's threads while the dispatcher and the client still exist.
  pool.join();
}

}  // namespace
}  // namespace qm::http
