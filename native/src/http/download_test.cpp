/*
 * Checks the progress rule as plain arithmetic, then runs whole downloads against an HTTP server
 * on the loopback interface. The download tests share one server for the suite, while each test
 * gets its own scratch folder, Downloads path and event list. A handle from app() records each
 * event payload in events_, and a test compares the answer, that list or the files on disk
 * afterwards. Tests that loop over a table must clear the event list before each row, since the
 * rows run in one fixture object.
 */
#include "http/download.h"

#include <gtest/gtest.h>

#include <asio/thread_pool.hpp>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bridge/dispatcher.h"
#include "loopback_http.h"
#include "scratch_dir.h"

namespace qm::http {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of DownloadProgress and outside the unnamed one below. Without it a failed comparison would show
// the raw bytes of the struct.
void PrintTo(const DownloadProgress& p, std::ostream* os) {
  *os << "{" << p.percent << "%, " << p.downloaded_mb << " of " << p.total_mb << " MB}";
}

namespace {

namespace fs = std::filesystem;
using testing_http::LoopbackHttp;

constexpr std::size_t kMiB = 1024 * 1024;

// --- the 5 % rule, as arithmetic --------------------------------------------

struct ProgressCase {
  const char* name;
  // 0 stands for a reply without an announced length.
  std::uint64_t total;
  std::vector<std::uint64_t> chunks;
  std::vector<std::int64_t> reported;  // per cent of each event, in order
};

class ProgressSteps : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressSteps, ReportsEachGrowthOfFivePerCent) {
  const auto& c = GetParam();
  ProgressTracker tracker(c.total);
  std::vector<std::int64_t> reported;
  for (auto n : c.chunks) {
    if (auto event = tracker.add(n)) reported.push_back(event->percent);
  }
  EXPECT_EQ(reported, c.reported);
}

// In one_per_cent_chunks each 10 of 1000 adds 1 %: the fifth chunk reports 5, the tenth reports
// 10, and the last two reach only 12, which is 2 above the last report. In rounded_down one byte
// of 3 is 33 % and two are 66 %, not 67.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressSteps,
    testing::Values(ProgressCase{"tenths",
                                 10,
                                 {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                 {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
                    ProgressCase{
                        "one_per_cent_chunks", 1000, std::vector<std::uint64_t>(12, 10), {5, 10}},
                    // 3 % is too little; 12 % reports 12; then 16 waits, 17 reports.
                    ProgressCase{"jump_moves_the_next_step", 100, {3, 9, 4, 1, 5}, {12, 17, 22}},
                    ProgressCase{"rounded_down", 3, {1, 1, 1}, {33, 66, 100}},
                    ProgressCase{"no_length_no_events", 0, {5, 5, 5}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only 1.5 of the 2 MiB announced arrive, so the closing event shows that finish() takes both
// sizes from the bytes counted and not from the announced length.
TEST(ProgressEvent, PayloadKeysAndClosingEvent) {
  ProgressTracker tracker(2 * kMiB);
  const auto half = tracker.add(kMiB);
  ASSERT_TRUE(half.has_value());
  EXPECT_EQ(to_json(*half).dump(), R"({"percent":50,"downloaded_mb":1.0,"total_mb":2.0})");
  (void)tracker.add(kMiB / 2);
  EXPECT_EQ(to_json(tracker.finish()).dump(),
            R"({"percent":100,"downloaded_mb":1.5,"total_mb":1.5})");
}

// --- downloads against a loopback peer ---------------------------------------

std::string pattern(std::size_t offset, std::size_t n) {
  std::string out(n, '\0');
  // 251 is prime and shares no factor with the piece sizes, which are powers of two: the byte at
  // offset 1 MiB is 149, not 0 again. Pieces swapped, repeated or lost therefore change the
  // contents.
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>((offset + i) % 251);
  return out;
}

// Serves `size` bytes of the pattern in pieces of `piece`, announcing the
// length or not; `fail_at` cuts the connection once that much was sent.
void serve_pattern(httplib::Response& res, std::size_t size, std::size_t piece, bool announce,
                   std::size_t fail_at = SIZE_MAX) {
  // Captures by value, because the server calls the provider after serve_pattern and the route's
  // handler have returned.
  auto provider = [=](std::size_t offset, httplib::DataSink& sink) {
    // Returning false makes the server give up the reply. With fail_at at 2 MiB and pieces of 1
    // MiB, the calls at offsets 0 and 1 MiB send data and the one at 2 MiB ends the connection.
    if (offset >= fail_at) return false;
    if (offset >= size) {
      sink.done();
      return true;
    }
    const std::size_t n = std::min(piece, size - offset);
    sink.write(pattern(offset, n).data(), n);
    return true;
  };
  if (announce) {
    res.set_content_provider(size, "application/octet-stream",
                             [provider](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               return provider(offset, sink);
                             });
  } else {
    res.set_chunked_content_provider(
        "application/octet-stream",
        [provider](std::size_t offset, httplib::DataSink& sink) { return provider(offset, sink); });
  }
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> entries(const fs::path& dir) {
  std::set<std::string> out;
  // With the error code a missing folder gives an empty set instead of an exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) out.insert(e.path().filename().string());
  return out;
}

class DownloadTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new LoopbackHttp([](httplib::Server& s) {
      s.Get("/installer", [](const httplib::Request&, httplib::Response& res) {
        serve_pattern(res, 10 * kMiB, kMiB, true);
      });
      s.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
        // Pieces of 64 KiB are smaller than one download chunk, and the 5 extra bytes leave a
        // short last chunk.
        serve_pattern(res, 3 * kMiB + 5, 64 * 1024, false);
      });
      s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        serve_pattern(res, 4 * kMiB, kMiB, true, 2 * kMiB);
      });
      s.Get("/small", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("new contents", "application/octet-stream");
      });
      s.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/small", 302);
      });
      s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname", 302);
      });
      s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<h1>Not Found</h1>", "text/html");
      });
      s.Get("/odd-status", [](const httplib::Request&, httplib::Response& res) {
        res.status = 599;
        res.set_content("?", "text/plain");
      });
    });
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }


  // An application handle whose emitter records what the page would get.
  AppHandle app(bool emitter_fails = false) {
    // The emitter captures this, so a handle must not outlive the test that made it.
    return AppHandle(
        root_ / "data", downloads_,
        [this, emitter_fails](const std::string& name, const OJson& payload) -> Result<void> {
          std::lock_guard lock(mutex_);
          EXPECT_EQ(name, "download-progress");
          events_.push_back(DownloadProgress{payload.at("percent").get<std::int64_t>(),
                                             payload.at("downloaded_mb").get<double>(),
                                             payload.at("total_mb").get<double>()});
          // The event is stored before the failure is answered, so the list shows each attempt to
          // emit, also the lost ones.
          if (emitter_fails) return Error{"the page is gone"};
          return {};
        });
  }

  static LoopbackHttp* server_;
  // Members are initialized in order of declaration: root_ needs scratch_ and downloads_ needs
  // root_, so these three keep this order.
  const ScratchDir scratch_;
  const fs::path root_ = scratch_.path();
  fs::path downloads_ = root_ / "Downloads";  // made by the command on first use
  std::mutex mutex_;
  std::vector<DownloadProgress> events_;
};

LoopbackHttp* DownloadTest::server_ = nullptr;

// Eleven events: one per chunk from 10 % to 100 %, then the closing one. 100 % appears twice
// because the tenth chunk reports it and finish() repeats it.
std::vector<DownloadProgress> tenths_of_ten_mib() {
  std::vector<DownloadProgress> out;
  for (int i = 1; i <= 10; ++i) out.push_back({i * 10, double(i), 10.0});
  out.push_back({100, 10.0, 10.0});
  return out;
}

struct DownloadCase {
  const char* name;
  std::string path;
  std::string filename;
  std::optional<std::string> existing;  // contents of a file already under `filename`
  std::string outcome;                  // "" for success, else the error text or its start
  bool exact_error;
  std::vector<DownloadProgress> events;
  std::optional<std::string> contents;  // the file's contents afterwards; nullopt: absent
};

TEST_F(DownloadTest, SavesIntoDownloadsAndReports) {
  // The body "new contents" has 12 bytes. Dividing by a power of two is exact in a double here, so
  // the events can be compared with == and need no tolerance.
  const double tiny = 12.0 / kMiB;
  const double streamed = double(3 * kMiB + 5) / kMiB;
  // A short body with an announced length gives two equal events, one from its only chunk and one
  // from finish(), while /stream gives the closing one alone. /broken delivers two of its four
  // chunks, so it reports 25 and 50, and no closing event follows the failure.
  const DownloadCase cases[] = {
      {"ten_mib_in_1mib_chunks", "/installer", "QuillmarSetup.exe", std::nullopt, "", true,
       tenths_of_ten_mib(), pattern(0, 10 * kMiB)},
      {"no_length_only_the_final_event",
       "/stream",
       "stream.bin",
       std::nullopt,
       "",
       true,
       {{100, streamed, streamed}},
       pattern(0, 3 * kMiB + 5)},
      {"redirect_followed",
       "/moved",
       "small.bin",
       std::nullopt,
       "",
       true,
       {{100, tiny, tiny}, {100, tiny, tiny}},
       "new contents"},
      {"existing_file_replaced",
       "/small",
       "QuillmarSetup.exe",
       "old installer",
       "",
       true,
       {{100, tiny, tiny}, {100, tiny, tiny}},
       "new contents"},
      {"not_found_creates_nothing",
       "/missing",
       "QuillmarSetup.exe",
       std::nullopt,
       "HTTP error: 404 Not Found",
       true,
       {},
       std::nullopt},
      {"status_without_reason",
       "/odd-status",
       "x.bin",
       std::nullopt,
       "HTTP error: 599 <unknown status code>",
       true,
       {},
       std::nullopt},
      {"broken_stream_keeps_the_old_file",
       "/broken",
       "QuillmarSetup.exe",
       "old installer",
       "Stream error: ",
       false,
       {{25, 1.0, 4.0}, {50, 2.0, 4.0}},
       "old installer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows share one fixture object and repeat file names, so the folder and the events of the
    // previous row must go first.
    fs::remove_all(downloads_);
    events_.clear();
    if (c.existing) {
      fs::create_directories(downloads_);
      // The temporary stream is closed at the end of this statement, so the old contents are in
      // the file before the download starts.
      std::ofstream(downloads_ / c.filename) << *c.existing;
    }
    // A new handle per row starts with no saved files; otherwise a name saved by an earlier row
    // would still count as held.
    const AppHandle handle = app();
    auto saved = download_file_to_downloads(handle, server_->url(c.path), c.filename);
    if (c.outcome.empty()) {
      ASSERT_TRUE(saved.ok()) << saved.error();
      EXPECT_EQ(saved.value(), (downloads_ / c.filename).string());
    } else {
      ASSERT_FALSE(saved.ok());
      if (c.exact_error) {
        EXPECT_EQ(saved.error(), c.outcome);
      } else {
        EXPECT_EQ(saved.error().rfind(c.outcome, 0), 0u) << saved.error();
      }
    }
    EXPECT_EQ(events_, c.events);
    // Only a file this download wrote counts as saved by the host, never
    // one left from before.
    EXPECT_EQ(handle.saved_files().holds(downloads_ / c.filename), c.outcome.empty());
    if (c.contents) {
      EXPECT_TRUE(read_file(downloads_ / c.filename) == *c.contents);
      // Nothing else is left behind, such as the temporary file.
      EXPECT_EQ(entries(downloads_), std::set<std::string>{c.filename});
    } else {
      EXPECT_FALSE(fs::exists(downloads_)) << "nothing is created on disk";
    }
  }
}

TEST_F(DownloadTest, RefusesWhatItCannotSaveSafely) {
  const testing_http::RefusingPort refusing;
  struct Case {
    const char* name;
    std::string url;
    std::string filename;
    std::string error_start;
  };
  // The first three rows fail in the transfer, the other six over the file name. The backslash row
  // holds also where a backslash is an ordinary character in file names.
  const Case cases[] = {
      {"connection_refused", refusing.url("/x"), "x.bin", "Request failed: "},
      {"file_url", "file:///etc/hostname", "x.bin", "Request failed: "},
      {"redirect_to_file_url", server_->url("/to-file"), "x.bin", "Request failed: "},
      {"parent_directory", server_->url("/small"), "../escape.bin", "Could not create file: "},
      {"separator", server_->url("/small"), "sub/x.bin", "Could not create file: "},
      {"backslash", server_->url("/small"), "..\\escape.bin", "Could not create file: "},
      {"empty", server_->url("/small"), "", "Could not create file: "},
      {"dot", server_->url("/small"), ".", "Could not create file: "},
      {"dot_dot", server_->url("/small"), "..", "Could not create file: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    const AppHandle handle = app();
    auto saved = download_file_to_downloads(handle, c.url, c.filename);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().rfind(c.error_start, 0), 0u) << saved.error();
    EXPECT_GT(saved.error().size(), c.error_start.size());
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(entries(downloads_).empty());
    EXPECT_FALSE(fs::exists(root_ / "escape.bin"));
  }
}

TEST_F(DownloadTest, DownloadsFolderFailures) {
  // A folder cannot be made below a plain file, which makes the second case fail whatever rights
  // the user has.
  std::ofstream(root_ / "plain-file") << "x";
  const AppHandle unresolved(root_ / "data", fs::path(), nullptr);
  const AppHandle blocked(root_ / "data", root_ / "plain-file" / "Downloads", nullptr);
  auto a = download_file_to_downloads(unresolved, server_->url("/small"), "x.bin");
  ASSERT_FALSE(a.ok());
  EXPECT_EQ(a.error(),
            "Could not resolve Downloads folder: Could not determine the Downloads folder");
  auto b = download_file_to_downloads(blocked, server_->url("/small"), "x.bin");
  ASSERT_FALSE(b.ok());
  EXPECT_EQ(b.error().rfind("Could not create Downloads dir: ", 0), 0u) << b.error();
}

TEST_F(DownloadTest, ALostEventDoesNotStopTheDownload) {
  const AppHandle handle = app(/*emitter_fails=*/true);
  auto saved = download_file_to_downloads(handle, server_->url("/installer"), "setup.bin");
  ASSERT_TRUE(saved.ok()) << saved.error();
  // Expects the full list, so the download has to go on emitting after the first failure and not
  // just finish quietly.
  EXPECT_EQ(events_, tenths_of_ten_mib());
  EXPECT_EQ(fs::file_size(downloads_ / "setup.bin"), 10 * kMiB);
}

TEST_F(DownloadTest, ThroughTheDispatcher) {
  const AppHandle handle = app();
  HttpClient client;
  asio::thread_pool pool(1);
  const Dispatcher dispatcher(handle, client, pool);
  auto answered = dispatcher.run("download_file_to_downloads",
                                 Json{{"url", server_->url("/moved")}, {"filename", "a.bin"}});
  ASSERT_TRUE(answered.ok()) << answered.error();
  EXPECT_EQ(answered.value(), OJson((downloads_ / "a.bin").string()));
  EXPECT_EQ(read_file(downloads_ / "a.bin"), "new contents");

  auto missing =
      dispatcher.run("download_file_to_downloads", Json{{"url", server_->url("/small")}});
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(),
            "invalid args `filename` for command `download_file_to_downloads`: command "
            "download_file_to_downloads missing required key filename");
  // Waits for the pool's threads while the objects the dispatcher was built with still exist.
  pool.join();
}

}  // namespace
}  // namespace qm::http
