/*
 * Assembles the application description from constants and, at start-up, does so on a separate
 * joined thread with a fixed stack size. The job object on the caller's stack carries the result
 * back. Failures do not return to the caller of the threaded form: they end the process.
 */
#include "core/description.h"

#include <pthread.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "core/app_handle.h"
#include "core/assets.h"

namespace qm {
namespace {

constexpr std::size_t kDescriptionStack = 8388608;

struct DescriptionJob {
  // Empty until the thread has stored its result; read only after the join.
  std::optional<AppDescription> description;
};

void* build_description_thread(void* arg) {
  auto* job = static_cast<DescriptionJob*>(arg);
  // An exception leaving a thread's start function would terminate the process without this log
  // line. The exit ends the whole process, so the waiting caller never reads an empty description.
  try {
    job->description = build_description();
  } catch (const std::exception& e) {
    fmt::print(stderr, "building the application description panicked during its creation: {}\n",
               e.what());
    std::exit(101);
  }
  return nullptr;
}

// Thread attributes, destroyed with their owner once they were made.
struct ThreadAttributes {
  ThreadAttributes() : made(pthread_attr_init(&attr) == 0) {}
  // A copy would destroy the same attributes twice.
  ThreadAttributes(const ThreadAttributes&) = delete;
  ThreadAttributes& operator=(const ThreadAttributes&) = delete;
  ~ThreadAttributes() {
    if (made) pthread_attr_destroy(&attr);
  }
  pthread_attr_t attr;
  bool made;
};

}  // namespace

SemanticVersion parse_semantic_version(const std::string& text) {
  SemanticVersion v;
  int* parts[] = {&v.major, &v.minor, &v.patch};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, ec] = std::from_chars(p, end, *parts[i]);
    // from_chars accepts a minus sign, so negative parts are refused here; a number too large for
    // int arrives as an error code.
    if (ec != std::errc() || next == p || *parts[i] < 0) {
      throw std::invalid_argument("invalid semantic version: " + text);
    }
    p = next;
    if (i < 2) {
      if (p == end || *p != '.') throw std::invalid_argument("invalid semantic version: " + text);
      ++p;
    }
  }
  // Anything after the third number is refused: "1.0.80" passes, "1.0.80-beta" does not.
  if (p != end) throw std::invalid_argument("invalid semantic version: " + text);
  return v;
}

AppDescription build_description() {
  AppDescription d;
  d.window_icon_rgba = window_icon_rgba();
  d.identifier = kBundleIdentifier;
#ifdef QUILLMAR_DEVELOPMENT
  d.development = true;
  d.window.developer_tools = true;
  d.entry_url = kDevelopmentUrl;
#else
  d.entry_url = kPageEntry;
#endif
  // Parsed from the version text itself, so the two forms cannot disagree.
  d.semver = parse_semantic_version(d.version);
  return d;
}

AppDescription build_description_on_own_thread() {
  DescriptionJob job;
  ThreadAttributes attributes;
  pthread_t thread;
  // The order matters: the stack size may be set only on initialised attributes, and the thread is
  // created last.
  if (!attributes.made || pthread_attr_setstacksize(&attributes.attr, kDescriptionStack) != 0 ||
      pthread_create(&thread, &attributes.attr, &build_description_thread, &job) != 0) {
    fmt::print(stderr, "unable to create thread with 8MiB stack\n");
    std::abort();
  }
  // Linux allows 15 characters in a thread name; this one has 14. The handle stays valid until the
  // join, even if the thread has already finished.
  pthread_setname_np(thread, "qm-description");
  // The thread writes into job, which lives in this frame, so returning before the join would
  // leave it a dangling pointer.
  pthread_join(thread, nullptr);
  return std::move(*job.description);
}

}  // namespace qm
