// A URL is handed to libcurl as a C string: a NUL byte would cut it and send
// the request somewhere the page never named. All three HTTP commands refuse
// such a URL as a malformed one and send nothing.
#include <gtest/gtest.h>

#include <asio/thread_pool.hpp>
#include <filesystem>
#include <string>

#include "bridge/dispatcher.h"
#include "loopback_http.h"
#include "scratch_dir.h"

namespace qm::http {
namespace {

TEST(UrlWithNul, RefusedByEveryHttpCommandBeforeAnythingIsSent) {
  const testing_http::LoopbackHttp server([](httplib::Server& s) {
    s.Get("/logo.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("abc", "image/png");
    });
  });
  const ScratchDir dir;
  const AppHandle app(dir.path() / "data", dir.path() / "Downloads", nullptr);
  HttpClient client;
  asio::thread_pool pool(1);
  const Dispatcher dispatcher(app, client, pool);
  // The part before the NUL is a reachable address: cut there, the request
  // would succeed.
  const std::string url = server.url("/logo.png") + std::string(1, '\0') + "@elsewhere/";
  const std::string why = "URL rejected: the address contains a NUL byte";
  struct Case {
    const char* command;
    Json args;
    std::string error;
  };
  const Case cases[] = {
      {"proxy_request", Json{{"url", url}, {"method", "GET"}}, why},
      {"fetch_image_as_base64", Json{{"imageUrl", url}}, "Failed to fetch image: " + why},
      {"download_file_to_downloads", Json{{"url", url}, {"filename", "logo.png"}},
       "Request failed: " + why},
  };
  for (const Case& c : cases) {
    const auto answered = dispatcher.run(c.command, c.args);
    ASSERT_FALSE(answered.ok()) << c.command;
    EXPECT_EQ(answered.error(), c.error) << c.command;
  }
  EXPECT_EQ(server.requests(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Downloads" / "logo.png"));
  pool.join();
}

}  // namespace
}  // namespace qm::http
