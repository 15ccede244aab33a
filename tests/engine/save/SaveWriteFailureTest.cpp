/*
 * Makes saves fail in several ways and checks that the previous file survives and the log names
 * the reason. Each case first saves an old record, then blocks the write, tries a new record,
 * unblocks and loads again. The file size limit is applied in a forked child, because it holds for
 * a whole process; the child reports through its exit code and a text file.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// notes has free length, which lets a test make a record larger than the size limit.
struct Progress {
    static constexpr const char* kSaveType = "Test.Progress";
    int level = 1;
    std::string notes;
    static void Describe(engine::Fields<Progress>& f) {
        f.Add("level", &Progress::level).Add("notes", &Progress::notes);
    }
};

// Each way a write can fail: how to set it up, how to undo it, and words of the reason logged.
struct Failure {
    const char* name;
    std::function<bool(const fs::path& file)> block;  // false: cannot be simulated here
    std::function<void(const fs::path& file)> unblock;
    const char* reason;
};

// Hides the command's output and returns the raw status, where 0 means success.
int System(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// The write, in a child process so that a file size limit stays there; 1 when it succeeded.
// The child leaves the last logged line in reasonFile.
int WriteInChild(const Progress& p, rlim_t sizeLimit, const std::string& reasonFile) {
    pid_t pid = fork();
    if (pid == 0) {
        if (sizeLimit != RLIM_INFINITY) {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
            // Lowers only the soft limit. The hard limit stays unlimited so that the child may
            // raise the soft one again below.
            rlimit lim{sizeLimit, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &lim);
        }
        engine::Log::Clear();
        bool ok = engine::SaveStore::Save("Data", p, "Saves");
        std::string last = engine::Log::Entries().empty() ? "" : engine::Log::Entries().back().text;
        // The reason is written after lifting the limit, since the message itself may be longer
        // than the limit allows.
        rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
        if (FILE* f = std::fopen(reasonFile.c_str(), "w")) {
            std::fputs(last.c_str(), f);
            std::fclose(f);
        }
        // _exit leaves at once, so the child neither runs the test program's exit handlers nor
        // flushes output buffers copied from the parent.
        _exit(ok ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 means the child did not exit normally, for example was killed by a signal, and so matches
    // neither expected result.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SaveWriteFailure : public ::testing::Test {
protected:
    void SetUp() override { engine::SaveStore::SetDirectory(dir.Path()); }
    void TearDown() override { engine::SaveStore::SetDirectory({}); }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(SaveWriteFailure, KeepsTheOldFileAndSaysWhy) {
    const fs::path file = engine::SaveStore::FilePath("Saves");
    const fs::path tmp = file.string() + ".tmp";
    const std::vector<Failure> failures = {
        {"temporary path blocked by a folder",
         [&](const fs::path&) { return fs::create_directories(tmp / "inside"); },
         [&](const fs::path&) { fs::remove_all(tmp); }, "Is a directory"},
        {"immutable file", [](const fs::path& f) { return System("chattr +i " + f.string()) == 0; },
         [](const fs::path& f) { System("chattr -i " + f.string()); }, "Operation not permitted"},
        {"read-only folder",
         [&](const fs::path&) {
             // Without write permission no temporary file can be created in the folder, while the
             // old save stays readable.
             fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
             return geteuid() != 0;  // the superuser writes anyway
         },
         [&](const fs::path&) { fs::permissions(dir.Path(), fs::perms::owner_all); }, "Permission denied"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        engine::Log::Clear();
        // The old record has to be on disk before the block is set up, because surviving the
        // failed write is what the test is about.
        ASSERT_TRUE(engine::SaveStore::Save("Data", Progress{4, "old"}, "Saves"));
        const bool blocked = f.block(file);
        if (blocked) {
            // Drops whatever was logged before, so the last entry belongs to the failed save.
            engine::Log::Clear();
            EXPECT_FALSE(engine::SaveStore::Save("Data", Progress{5, "new"}, "Saves"));
            ASSERT_FALSE(engine::Log::Entries().empty());
            const std::string& text = engine::Log::Entries().back().text;
            EXPECT_NE(text.find(f.reason), std::string::npos) << text;
            EXPECT_NE(text.find("the old file is kept"), std::string::npos) << text;
        }
        // Runs even when block returned false: the read-only case has changed the permissions by
        // then, and they must be restored before the next case saves.
        f.unblock(file);
        if (!blocked) continue;
        auto kept = engine::SaveStore::Load<Progress>("Data", "Saves");
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->level, 4);
        EXPECT_EQ(kept->notes, "old");
        // In the folder case unblock has already removed this path; in the others it shows that
        // the failed save left no temporary file.
        EXPECT_FALSE(fs::exists(tmp));
    }
}

TEST_F(SaveWriteFailure, AFullDiskKeepsTheOldFile) {
    ASSERT_TRUE(engine::SaveStore::Save("Data", Progress{4, "old"}, "Saves"));
    // The file may grow to 64 bytes: the new record is longer.
    const std::string reason = (dir.Path() / "reason.txt").string();
    // 500 characters of notes cannot fit into 64 bytes. The child returns 0 for a failed save, not
    // for success.
    EXPECT_EQ(WriteInChild(Progress{5, std::string(500, 'n')}, 64, reason), 0);
    EXPECT_NE(dir.Read("reason.txt").find("could not be written: File too large; the old file is kept"),
              std::string::npos)
        << dir.Read("reason.txt");
    auto kept = engine::SaveStore::Load<Progress>("Data", "Saves");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->level, 4);
    EXPECT_FALSE(fs::exists(engine::SaveStore::FilePath("Saves").string() + ".tmp"));
    // Without the limit the same write goes through.
    EXPECT_EQ(WriteInChild(Progress{5, std::string(500, 'n')}, RLIM_INFINITY, reason), 1);
    // The child wrote level 5 and the parent reads it, so Load goes to the file and not to
    // something remembered in this process.
    EXPECT_EQ(engine::SaveStore::Load<Progress>("Data", "Saves")->level, 5);
}
