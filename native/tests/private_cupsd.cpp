/*
 * Runs a cupsd child process out of a temporary folder and waits until it knows the requested
 * queues. start() writes the configuration, spawns the scheduler and polls its local socket,
 * returning an empty string on success or the reason for failure. The constructor keeps that text
 * in error_ and adds the log's end to it. The destructor stops the child before it deletes the
 * folder the child works in.
 */
#include "private_cupsd.h"

#include "child_process.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kServerBin = "/usr/lib/cups";
// The timeout message in start() spells this limit out as 20 s, so change the two together.
constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr auto kStopLimit = std::chrono::seconds(10);
constexpr auto kPollStep = std::chrono::milliseconds(50);

void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

// Gives an empty string for a file that cannot be opened. With max 3000, a text of 5000 bytes is
// cut to start at offset 2000.
std::string read_tail(const std::filesystem::path& path, std::size_t max) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  return text.size() > max ? text.substr(text.size() - max) : text;
}

// CUPS takes a host name that starts with a slash as a local socket path. The attempt is limited
// to 1000 ms, and the result is null when nothing answers, so callers test it first.
qm::SpoolerConnection connect_socket(const std::filesystem::path& socket) {
  return {
      httpConnect2(socket.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr),
      &httpClose};
}

}  // namespace

PrivateCupsd::PrivateCupsd(const std::vector<CupsQueue>& queues, const std::string& extra_config) {
  // Failure is returned, not thrown: the object is then fully constructed, and its destructor
  // cleans up whatever start() had already made.
  error_ = start(queues, extra_config);
  if (!error_.empty()) error_ += "\n--- scheduler log ---\n" + log_tail();
}

std::string PrivateCupsd::start(const std::vector<CupsQueue>& queues,
                                const std::string& extra_config) {
  // Both programs are checked before anything is created, so a missing package leaves no folder
  // behind.
  if (::access(kCupsd, X_OK) != 0) {
    return std::string("cannot start the private print spooler: ") + kCupsd +
           " is missing (Debian package cups-daemon)";
  }
  if (::access((std::string(kServerBin) + "/backend/socket").c_str(), X_OK) != 0) {
    return std::string("cannot start the private print spooler: ") + kServerBin +
           "/backend/socket is missing (Debian package cups)";
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "quillmar-cupsd-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return "cannot make a ServerRoot folder";
  // mkdtemp has replaced the X characters in place. dir_ is set only now, and an empty dir_ tells
  // the destructor and log_tail() that there is no folder.
  dir_ = pattern;
  // The scheduler runs its backends as an unprivileged user, which must be
  // able to reach the spool folder inside.
  ::chmod(dir_.c_str(), 0755);
  for (const char* sub : {"spool", "cache", "state", "tmp", "log"}) {
    std::filesystem::create_directory(dir_ / sub);
  }
  socket_ = dir_ / "cups.sock";

  const std::string d = dir_.string();
  // All writable paths point into the temporary folder; only the programs and data files are the
  // system's.
  write_file(dir_ / "cups-files.conf",
             "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " + d +
                 "/cache\nStateDir " + d + "/state\nTempDir " + d + "/tmp\nErrorLog " + d +
                 "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d +
                 "/log/page_log\nServerBin " + kServerBin +
                 "\nDataDir /usr/share/cups\nSystemGroup root\nFileDevice No\n");
  write_file(dir_ / "cupsd.conf", "LogLevel info\nListen " + socket_.string() +
                                      "\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                                      "<Location />\n  Order allow,deny\n</Location>\n" +
                                      extra_config + "\n");
  std::string printers;
  for (const auto& q : queues) {
    printers += "<Printer " + q.name + ">\nInfo " + q.name + "\nDeviceURI " + q.device_uri +
                "\nState Idle\nAccepting " + (q.accepting ? "Yes" : "No") +
                "\nShared No\n</Printer>\n";
  }
  // Written before the spawn, because the scheduler loads its queues from here as it starts.
  write_file(dir_ / "printers.conf", printers);

  const std::string out = d + "/log/cupsd.out";
  const std::string conf = d + "/cupsd.conf";
  const std::string files = d + "/cups-files.conf";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the open of descriptor 1, so that errors go to the same file as standard output.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // With -f the scheduler stays in the foreground, so pid_ remains the process to wait for and to
  // stop.
  const char* argv[] = {"cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
  const int rc = ::posix_spawn(&pid_, kCupsd, &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, hence strerror(rc) and not errno.
  if (rc != 0) {
    pid_ = -1;
    return std::string("cannot start ") + kCupsd + ": " + std::strerror(rc);
  }

  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // A match means the child has ended and been reaped. pid_ is cleared because the system may
    // give that number to another process. The status is the raw wait value: exit code 1 shows as
    // 256.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return "the private print spooler exited at start (status " + std::to_string(status) + ")";
    }
    if (qm::SpoolerConnection http = connect_socket(socket_)) {
      bool all = true;
      // An open socket is not enough: one queue not yet found means another round. With no queues,
      // the connection alone counts as ready.
      for (const auto& q : queues) {
        cups_dest_t* dest = cupsGetNamedDest(http.get(), q.name.c_str(), nullptr);
        all = all && dest != nullptr;
        cupsFreeDests(dest != nullptr ? 1 : 0, dest);
      }
      if (all) return {};
    }
    std::this_thread::sleep_for(kPollStep);
  }
  return "the private print spooler did not answer within 20 s";
}

PrivateCupsd::~PrivateCupsd() {
  // If start() timed out, pid_ is still set and the running child is stopped here.
  stop_child(pid_, kStopLimit, kPollStep);
  if (!dir_.empty()) {
    std::error_code ec;
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(dir_, ec);
  }
}

int PrivateCupsd::active_jobs() const {
  qm::SpoolerConnection http = connect_socket(socket_);
  if (!http) return -1;
  cups_job_t* jobs = nullptr;
  // A null name asks for all queues and 0 for the jobs of all users. On failure the result is -1,
  // which is returned as it is but turned into 0 for the free call.
  const int n = cupsGetJobs2(http.get(), &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
  cupsFreeJobs(n > 0 ? n : 0, jobs);
  return n;
}

std::string PrivateCupsd::log_tail() const {
  if (dir_.empty()) return "(none)";
  // The child's own output comes first, as it may hold errors from before the error log was
  // opened.
  return read_tail(dir_ / "log" / "cupsd.out", 1000) + read_tail(dir_ / "log" / "error_log", 3000);
}
