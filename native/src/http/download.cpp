#include "http/download.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/saved_files.h"
#include "http/curl_easy.h"
#include "http/reply_head.h"
#include "http/utf8.h"

namespace qm::http {
namespace fs = std::filesystem;

namespace {

constexpr double kMebibyte = 1024.0 * 1024.0;

std::string errno_text(int err) { return std::error_code(err, std::generic_category()).message(); }

bool is_bare_file_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

// The file being written, under a temporary name beside its final one.
// Removed on destruction unless `commit` renamed it into place.
class PartFile {
 public:
  static Result<PartFile> create(const fs::path& dir) {
    std::random_device seed;
    for (int attempt = 0; attempt < 16; ++attempt) {
      // Fixed length, so any name that fits the folder has a temporary twin.
      fs::path path = dir / fmt::format(".download-{:08x}.part", seed());
      // O_EXCL: never open, and later remove, a file someone else made.
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) return PartFile(fd, std::move(path));
      if (errno != EEXIST) return Error{errno_text(errno)};
    }
    return Error{errno_text(EEXIST)};
  }

  PartFile(PartFile&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {
    other.path_.clear();
  }
  PartFile& operator=(PartFile&&) = delete;
  ~PartFile() {
    // Nothing to report from here: a failed close or unlink of a partial
    // file does not change the download's outcome.
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  Result<void> write(std::string_view data) {
    while (!data.empty()) {
      const ssize_t n = ::write(fd_, data.data(), data.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return Error{errno_text(errno)};
      }
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
  }

  /// Flushes the data to disk and renames the file to `target`, replacing
  /// a file of that name in one step. Answers the identity of the file
  /// written, taken from its own descriptor (the rename keeps the inode),
  /// never read back through either name.
  /// Fails with the command's error text.
  Result<FileId> commit(const fs::path& target) {
    if (::fsync(fd_) != 0) return Error{fmt::format("Write error: {}", errno_text(errno))};
    const auto id = FileId::of_descriptor(fd_);
    if (!id) return Error{fmt::format("Write error: {}", errno_text(errno))};
    if (::close(std::exchange(fd_, -1)) != 0) {
      return Error{fmt::format("Write error: {}", errno_text(errno))};
    }
    if (::rename(path_.c_str(), target.c_str()) != 0) {
      return Error{fmt::format("Could not create file: {}", errno_text(errno))};
    }
    path_.clear();
    return *id;
  }

 private:
  PartFile(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  fs::path path_;
};

// The announced length of the final reply; 0 when it has none (a chunked
// reply's length is not known in advance).
std::uint64_t announced_length(const ReplyHead& head) {
  if (head.find("transfer-encoding") != nullptr) return 0;
  const std::string* value = head.find("content-length");
  if (value == nullptr) return 0;
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), n);
  return (ec == std::errc() && end == value->data() + value->size()) ? n : 0;
}

struct Download {
  Download(const AppHandle& a, const std::string& name) : app(a), filename(name) {}

  const AppHandle& app;
  const std::string& filename;
  HeadParser parser{Redirects::follow};
  std::optional<std::string> failure;  // set when a callback stops the transfer
  std::optional<PartFile> file;
  fs::path target;
  ProgressTracker progress{0};
  std::string chunk;

  // The final head has arrived: check the status, then prepare the file.
  bool start() {
    const int status = parser.head().status;
    if (status < 200 || status > 299) {
      const std::string_view reason = reason_phrase(status);
      failure = fmt::format("HTTP error: {} {}", status,
                            reason.empty() ? std::string_view("<unknown status code>") : reason);
      return false;
    }
    progress = ProgressTracker(announced_length(parser.head()));

    auto dir = app.downloads_dir();
    if (!dir) {
      failure = fmt::format("Could not resolve Downloads folder: {}", dir.error());
      return false;
    }
    std::error_code ec;
    fs::create_directories(dir.value(), ec);
    if (ec) {
      failure = fmt::format("Could not create Downloads dir: {}", ec.message());
      return false;
    }
    if (!is_bare_file_name(filename)) {
      failure = fmt::format("Could not create file: invalid file name \"{}\"", filename);
      return false;
    }
    target = fs::absolute(dir.value() / filename, ec);
    if (ec) target = dir.value() / filename;
    if (fs::is_directory(target, ec)) {
      failure = fmt::format("Could not create file: {}", errno_text(EISDIR));
      return false;
    }
    auto part = PartFile::create(target.parent_path());
    if (!part) {
      failure = fmt::format("Could not create file: {}", part.error());
      return false;
    }
    file.emplace(std::move(part).value());
    chunk.reserve(kDownloadChunkBytes);
    return true;
  }

  bool flush_chunk() {
    if (chunk.empty()) return true;
    if (auto written = file->write(chunk); !written) {
      failure = fmt::format("Write error: {}", written.error());
      return false;
    }
    if (auto event = progress.add(chunk.size())) {
      (void)app.emit(kDownloadProgressEvent, to_json(*event));  // a lost event is not fatal
    }
    chunk.clear();
    return true;
  }

  bool take(std::string_view data) {
    while (!data.empty()) {
      const std::size_t room = kDownloadChunkBytes - chunk.size();
      const std::size_t n = std::min(room, data.size());
      chunk.append(data.substr(0, n));
      data.remove_prefix(n);
      if (chunk.size() == kDownloadChunkBytes && !flush_chunk()) return false;
    }
    return true;
  }
};

// libcurl's callbacks are C frames: nothing may be thrown through them.
// Returning a short count stops the transfer with `failure` as its text.
size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* d = static_cast<Download*>(user);
  try {
    if (d->parser.feed(std::string_view(data, size * count)) && !d->start()) return 0;
  } catch (const std::exception& e) {
    d->failure = fmt::format("Request failed: {}", e.what());
    return 0;
  }
  return size * count;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* d = static_cast<Download*>(user);
  if (!d->parser.complete()) return size * count;  // a followed redirect's body
  try {
    if (!d->file || !d->take(std::string_view(data, size * count))) return 0;
  } catch (const std::exception& e) {
    d->failure = fmt::format("Write error: {}", e.what());
    return 0;
  }
  return size * count;
}

}  // namespace

OJson to_json(const DownloadProgress& p) {
  return OJson{
      {"percent", p.percent}, {"downloaded_mb", p.downloaded_mb}, {"total_mb", p.total_mb}};
}

std::optional<DownloadProgress> ProgressTracker::add(std::uint64_t chunk_bytes) {
  downloaded_ += chunk_bytes;
  if (total_ == 0) return std::nullopt;
  const auto percent = static_cast<std::int64_t>(downloaded_ * 100 / total_);
  if (percent < last_percent_ + 5) return std::nullopt;
  last_percent_ = percent;
  return DownloadProgress{percent, static_cast<double>(downloaded_) / kMebibyte,
                          static_cast<double>(total_) / kMebibyte};
}

DownloadProgress ProgressTracker::finish() const {
  const double mb = static_cast<double>(downloaded_) / kMebibyte;
  return DownloadProgress{100, mb, mb};
}

Result<std::string> download_file_to_downloads(const AppHandle& app, const std::string& url,
                                               const std::string& filename) {
  auto easy = open_easy(Redirects::follow);
  if (!easy) return Error{fmt::format("Request failed to build client: {}", easy.error())};
  CURL* h = easy.value().handle.get();

  Download d(app, filename);
  Options options(h);
  options.set(CURLOPT_URL, url.c_str());
  options.set(CURLOPT_HTTPGET, 1L);
  options.set(CURLOPT_HEADERFUNCTION, &on_header);
  options.set(CURLOPT_HEADERDATA, &d);
  options.set(CURLOPT_WRITEFUNCTION, &on_body);
  options.set(CURLOPT_WRITEDATA, &d);
  if (options.code() != CURLE_OK) {
    return Error{
        fmt::format("Request failed to build client: {}", easy.value().describe(options.code()))};
  }

  const CURLcode got = perform(easy.value(), url);
  if (d.failure) return Error{*d.failure};
  if (got != CURLE_OK) {
    const std::string what = easy.value().describe(got);
    if (!d.parser.complete()) return Error{fmt::format("Request failed: {}", what)};
    return Error{fmt::format("Stream error: {}", what)};
  }
  if (!d.file) return Error{"Request failed: the reply ended before its head"};
  if (!d.flush_chunk()) return Error{*d.failure};
  (void)app.emit(kDownloadProgressEvent, to_json(d.progress.finish()));

  auto done = d.file->commit(d.target);
  if (!done) return Error{done.error()};
  app.saved_files().remember(d.target, done.value());
  return to_utf8_lossy(d.target.string());
}

}  // namespace qm::http
