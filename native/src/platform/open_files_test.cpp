/*
 * Lowers the soft descriptor limit in a child process, then checks that raising it also increases
 * the reported headroom.
 */
#include "platform/open_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>

namespace qm {
namespace {

// Each case runs in a child process: the limit is process-wide state.
TEST(OpenFiles, StartUpRaisesALowSoftLimitToTheHardOne) {
  // The child reports through its exit code: 2 when the limit could not be lowered, 1 when a check
  // failed, 0 on success. With a hard limit of 4096, for example, the headroom starts below 200
  // because open descriptors are subtracted, and the raised limit must be exactly 4096.
  EXPECT_EXIT(
      {
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        const rlim_t hard = limit.rlim_max;
        limit.rlim_cur = 200;
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) std::_Exit(2);
        const std::size_t before = open_file_headroom();
        auto raised = raise_open_file_limit();
        ::getrlimit(RLIMIT_NOFILE, &limit);
        const rlim_t wanted = std::min<rlim_t>(hard, 65536);
        const bool ok = before > 0 && before < 200 && raised.ok() && raised.value() == wanted &&
                        limit.rlim_cur == wanted && open_file_headroom() > before;
        std::_Exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qm
