// One row of `make bench`'s closing table: a figure, its target and the value
// measured, appended as a tab-separated line to the file named by
// QUILLMAR_BENCH_SUMMARY (nothing when it is unset, as in a run by hand).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace bench_summary {

inline void record(const std::string& figure, const std::string& target,
                   const std::string& value) {
  const char* path = std::getenv("QUILLMAR_BENCH_SUMMARY");
  if (path == nullptr || *path == '\0') return;
  if (std::FILE* out = std::fopen(path, "a")) {
    fmt::print(out, "{}\t{}\t{}\n", figure, target, value);
    std::fclose(out);
  }
}

}  // namespace bench_summary
