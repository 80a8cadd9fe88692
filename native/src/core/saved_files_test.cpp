#include "core/saved_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

// A file is recorded as saved by the identity of the file its writer wrote,
// never by whatever the name leads to when the record is made: a name
// swapped between the write and the record (for another file, or for a
// link to one) is not a saved file.
TEST(SavedFiles, RecordsTheFileItsWriterWroteNotWhatTheNameLeadsToLater) {
  struct Case {
    const char* name;
    // What happens to the name after the write and before the record.
    std::function<void(const fs::path& name, const fs::path& other)> meanwhile;
    bool held;
  };
  const Case cases[] = {
      {"unchanged", [](const fs::path&, const fs::path&) {}, true},
      // Each stand-in is made beside the name and renamed over it, so it
      // never takes the written file's inode.
      {"replaced_by_another_file",
       [](const fs::path& name, const fs::path&) {
         const fs::path swap = name.parent_path() / "swap.tmp";
         std::ofstream(swap) << "PK swapped";
         fs::rename(swap, name);
       },
       false},
      {"replaced_by_a_link_to_another_file",
       [](const fs::path& name, const fs::path& other) {
         const fs::path swap = name.parent_path() / "swap.tmp";
         fs::create_symlink(other, swap);
         fs::rename(swap, name);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir scratch;
    const fs::path name = scratch / "DSR_2025-12-14.xlsx";
    const fs::path other = scratch / "setup.xlsx";
    std::ofstream(other) << "PK other";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "PK", 2), 2);
    c.meanwhile(name, other);
    const auto written = FileId::of_descriptor(fd);
    ::close(fd);
    ASSERT_TRUE(written.has_value());
    SavedFiles saved;
    saved.remember(name, *written);
    EXPECT_EQ(saved.holds(name), c.held);
    EXPECT_FALSE(saved.holds(other)) << "the file the name may lead to is not the one written";
  }
}

}  // namespace
}  // namespace qm
