// download_file_to_downloads: streams a GET of a URL into a file of the
// user's Downloads folder, reporting progress to the page through the
// event "download-progress", and answers the saved file's full path.
//
// Redirects are followed (at most 10) and there is no time limit. The body
// is written in chunks of kDownloadChunkBytes (the last one shorter), so no
// more than one chunk is ever held in memory, and progress is checked once
// per chunk. The file is written under a hidden temporary name in the same
// folder and renamed to `filename` only when complete: a failed download
// never leaves a file, or a half-replaced one, under the final name. The
// saved file is remembered as one this process wrote (AppHandle::saved_files).
//
// Thread-safety: each call has its own handle and file; two downloads at
// once each emit their own events under the same name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/app_handle.h"
#include "core/json.h"
#include "core/result.h"

namespace qm::http {

inline constexpr std::size_t kDownloadChunkBytes = 1024 * 1024;
inline constexpr const char* kDownloadProgressEvent = "download-progress";

/// The payload of one "download-progress" event.
struct DownloadProgress {
  std::int64_t percent = 0;
  double downloaded_mb = 0;  ///< bytes received ÷ 1,048,576
  double total_mb = 0;       ///< announced length ÷ 1,048,576

  bool operator==(const DownloadProgress&) const = default;
};

OJson to_json(const DownloadProgress& p);

/// The 5 % rule: a chunk reports when the whole per cent received
/// (downloaded × 100 ÷ total, rounded down) has grown by 5 or more since
/// the last report. Without an announced length (0) nothing is reported
/// until the end.
class ProgressTracker {
 public:
  explicit ProgressTracker(std::uint64_t total_bytes) : total_(total_bytes) {}

  /// Counts one chunk; answers the event to send, if any.
  std::optional<DownloadProgress> add(std::uint64_t chunk_bytes);
  /// The closing event: 100 %, both sizes the bytes received.
  DownloadProgress finish() const;

 private:
  std::uint64_t total_;
  std::uint64_t downloaded_ = 0;
  std::int64_t last_percent_ = 0;
};

/// `filename` must be a bare file name (not empty, ".", ".." and without a
/// separator), else "Could not create file: …". Other failures: "Request
/// failed to build client: {}", "Request failed: {}" (no reply head),
/// "HTTP error: {code} {reason}" (status outside 200–299; nothing is
/// created), "Could not resolve Downloads folder: {}", "Could not create
/// Downloads dir: {}", "Stream error: {}", "Write error: {}". A failure to
/// emit an event is ignored.
Result<std::string> download_file_to_downloads(const AppHandle& app, const std::string& url,
                                               const std::string& filename);

}  // namespace qm::http
