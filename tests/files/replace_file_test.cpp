// ReplaceFile on every kind of destination a user can name: what ends up where, which
// permissions it has, what is refused, and that no temporary file is ever left behind.
#include "files/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "files/file_bytes.h"
#include "support/bytes.h"
#include "support/temp_folder.h"

namespace nubiro {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempFolder;

// The two contents differ in text and in length, nine bytes against three, so reading a file back
// tells which one it holds.
const std::string NewBytes = "new bytes";
const std::string OldBytes = "old";

// Sets up a file with exact contents and an exact mode; the rows below rely on both being settled
// before ReplaceFile runs.
void Write(const fs::path& path, const std::string& bytes, mode_t mode = 0644) {
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before its mode changes. With 0444 set first, an ordinary user could not open it for
    // writing.
    std::ofstream(path, std::ios::binary) << bytes;
    // chmod ignores the umask, which would have cut down the mode given at creation.
    chmod(path.c_str(), mode);
}

// Uses lstat so that a symbolic link is reported as itself and not as its target; the S_ISLNK
// checks depend on that. The result carries the file type bits too, so callers comparing
// permissions mask it first.
mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_mode;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, so the names are sorted before they are compared
    // with an expected list. Names starting with a dot are listed as well.
    std::sort(names.begin(), names.end());
    return names;
}

// One row of the table. prepare and check get the same folder, one before the replacement and one
// after it, but the path that prepare returns may lie elsewhere, as /dev/null does.
struct Case {
    const char* name;
    // Prepares the folder and gives the path to replace.
    std::function<fs::path(const fs::path& folder)> prepare;
    bool ok;
    FileProblem problem;  // when refused
    // What must hold afterwards.
    std::function<void(const fs::path& folder)> check;
};

mode_t UsualMode() {
    // The umask can only be read by setting it, so it is zero until the next line puts it back. It
    // belongs to the whole process: no other thread may create files in between. A mask of 022
    // gives 0666 & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"new file gets the usual permissions", [](const fs::path& f) { return f / "a.nfla"; },
         true, FileProblem::None,
         [](const fs::path& f) {
             EXPECT_EQ(ReadText(f / "a.nfla"), NewBytes);
             EXPECT_EQ(ModeOf(f / "a.nfla") & 0777, UsualMode());
         }},
        {"0600 drawing stays 0600",
         [](const fs::path& f) {
             Write(f / "a.nfla", OldBytes, 0600);
             return f / "a.nfla";
         },
         true, FileProblem::None,
         [](const fs::path& f) {
             EXPECT_EQ(ReadText(f / "a.nfla"), NewBytes);
             // Masking with 07777 also covers the set-user, set-group and sticky bits, so none of
             // these may appear either.
             EXPECT_EQ(ModeOf(f / "a.nfla") & 07777, 0600u);
         }},
        {"0640 stays 0640 whatever the umask",
         [](const fs::path& f) {
             // Under a umask of 022 a newly made file would get 0644, so finding 0640 afterwards
             // shows that the mode came from the old file.
             Write(f / "a.nfla", OldBytes, 0640);
             return f / "a.nfla";
         },
         true, FileProblem::None,
         [](const fs::path& f) { EXPECT_EQ(ModeOf(f / "a.nfla") & 07777, 0640u); }},
        {"read-only file is refused and kept",
         [](const fs::path& f) {
             // Renaming over a file needs write permission on its folder, not on the file, so the
             // refusal has to come from looking at the file's own mode.
             Write(f / "a.nfla", OldBytes, 0444);
             return f / "a.nfla";
         },
         false, FileProblem::ReadOnly,
         [](const fs::path& f) {
             EXPECT_EQ(ReadText(f / "a.nfla"), OldBytes);
             EXPECT_EQ(ModeOf(f / "a.nfla") & 07777, 0444u);
         }},
        {"symbolic link: its target is replaced, the link stays",
         [](const fs::path& f) {
             fs::create_directory(f / "real");
             Write(f / "real" / "a.nfla", OldBytes, 0600);
             // A relative target is resolved from the folder holding the link, not from the
             // working directory.
             fs::create_symlink("real/a.nfla", f / "link.nfla");
             return f / "link.nfla";
         },
         true, FileProblem::None,
         [](const fs::path& f) {
             EXPECT_TRUE(S_ISLNK(ModeOf(f / "link.nfla")));
             EXPECT_EQ(fs::read_symlink(f / "link.nfla"), "real/a.nfla");
             EXPECT_EQ(ReadText(f / "real" / "a.nfla"), NewBytes);
             EXPECT_EQ(ModeOf(f / "real" / "a.nfla") & 07777, 0600u);
             EXPECT_EQ(Names(f / "real"), std::vector<std::string>{"a.nfla"});
         }},
        {"chain of links to a file not there yet: the last target is created",
         [](const fs::path& f) {
             // The first link is absolute and the second relative, so both ways of resolving are
             // followed: a to b, then b to c.nfla, which does not exist yet.
             fs::create_symlink(f / "b", f / "a");
             fs::create_symlink("c.nfla", f / "b");
             return f / "a";
         },
         true, FileProblem::None,
         [](const fs::path& f) {
             EXPECT_TRUE(S_ISLNK(ModeOf(f / "a")));
             EXPECT_TRUE(S_ISLNK(ModeOf(f / "b")));
             EXPECT_EQ(ReadText(f / "c.nfla"), NewBytes);
         }},
        {"link loop is refused",
         [](const fs::path& f) {
             fs::create_symlink("b", f / "a");
             fs::create_symlink("a", f / "b");
             return f / "a";
         },
         false, FileProblem::CannotFollowLink,
         [](const fs::path& f) { EXPECT_TRUE(S_ISLNK(ModeOf(f / "a"))); }},
        {"/dev/null is written into, not replaced",
         [](const fs::path&) { return fs::path("/dev/null"); }, true, FileProblem::None,
         [](const fs::path&) { EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null"))); }},
        {"link to /dev/null is written through",
         [](const fs::path& f) {
             fs::create_symlink("/dev/null", f / "out.swf");
             return f / "out.swf";
         },
         true, FileProblem::None,
         [](const fs::path& f) {
             EXPECT_TRUE(S_ISLNK(ModeOf(f / "out.swf")));
             EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
         }},
        {"named pipe nobody reads is refused, not replaced",
         [](const fs::path& f) {
             // An ordinary blocking open for writing would wait here, since no reader ever comes;
             // the row expects an answer instead.
             mkfifo((f / "pipe").c_str(), 0644);
             return f / "pipe";
         },
         false, FileProblem::NoReader,
         [](const fs::path& f) { EXPECT_TRUE(S_ISFIFO(ModeOf(f / "pipe"))); }},
        {"folder is refused",
         [](const fs::path& f) {
             fs::create_directory(f / "dir");
             return f / "dir";
         },
         false, FileProblem::IsFolder,
         [](const fs::path& f) { EXPECT_TRUE(fs::is_empty(f / "dir")); }},
        {"name of 255 bytes",
         [](const fs::path& f) { return f / (std::string(250, 'n') + ".nfla"); }, true,
         FileProblem::None,
         [](const fs::path& f) {
             // 250 letters and the five bytes of the ending make 255, the usual limit for one name
             // on Linux, so a temporary name made by lengthening this one would not fit.
             EXPECT_EQ(ReadText(f / (std::string(250, 'n') + ".nfla")), NewBytes);
         }},
        {"folder that does not exist", [](const fs::path& f) { return f / "none" / "a.nfla"; },
         false, FileProblem::CannotCreate,
         [](const fs::path& f) { EXPECT_FALSE(fs::exists(f / "none")); }},
    };
    return cases;
}

TEST(ReplaceFileTest, EveryKindOfDestination) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path destination = c.prepare(folder.path());
        const FileResult result = ReplaceFile(destination, AsBytes(NewBytes), FlushPolicy::ToDisk);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.problem, c.problem);
        c.check(folder.path());
        // The walk goes into subfolders because a temporary may have been made beside a link's
        // target, as in "real".
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with(".nf-"))
                << "temporary left: " << entry.path();
        }
    }
}

// The window and the recovery writer replace files at the same time: neither may loosen the
// other's permissions, nor leave the umask changed.
TEST(ReplaceFileTest, TwoThreadsMakingNewFilesKeepToTheUmask) {
    constexpr int FilesEach = 10000;
    TempFolder folder;
    // With this mask a new file should get 0666 & ~027 = 0640. The old mask is kept to be put back
    // at the end.
    const mode_t previous = umask(027);
    const auto makeFiles = [&folder](char thread) {
        for (int i = 0; i < FilesEach; ++i) {
            // The thread's letter starts each name, a0 or b0 for instance, so the two threads
            // never replace the same file.
            const fs::path file = folder.path() / (thread + std::to_string(i));
            // A failed ASSERT leaves only this lambda: that thread stops early and the test still
            // joins both.
            ASSERT_TRUE(ReplaceFile(file, AsBytes(NewBytes), FlushPolicy::LeaveToSystem).ok);
        }
    };
    std::thread first(makeFiles, 'a');
    std::thread second(makeFiles, 'b');
    first.join();
    second.join();
    // One call restores the earlier mask and returns the one in force, which must still be 027
    // after both threads have ended.
    EXPECT_EQ(umask(previous), 027u);
    int looser = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        // Any mode other than 0640 counts, a tighter one included.
        if ((ModeOf(entry.path()) & 0777) != 0640) ++looser;
    }
    EXPECT_EQ(looser, 0) << "of " << 2 * FilesEach;
}

TEST(ReplaceFileTest, NamedPipeWithAReaderReceivesTheBytes) {
    TempFolder folder;
    const fs::path pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    std::string received;
    std::thread reader([&] {
        // Opening the pipe for reading waits until a writer opens it, and the read below ends when
        // the writer closes it.
        std::ifstream in(pipe, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    // The reader opens first; until then the pipe has nobody to write to.
    FileResult result;
    // Tries for about five seconds, 500 times 10 ms, and stops at the first success so that the
    // bytes are sent once.
    for (int attempt = 0; attempt < 500; ++attempt) {
        result = ReplaceFile(pipe, AsBytes(NewBytes), FlushPolicy::ToDisk);
        if (result.ok) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The reader thread fills received, so it may be looked at only after this join.
    reader.join();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(received, NewBytes);
    EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));
}

// Content that fails after some of its pieces are written leaves the old file and no temporary,
// and its own failure is the result; one whose piece cannot be written stops there.
TEST(ReplaceFileTest, ContentThatFailsOnTheWayLeavesTheFileAsItWas) {
    TempFolder folder;
    const fs::path file = folder.path() / "drawing.nfla";
    Write(file, OldBytes);
    const FileResult result = ReplaceFile(
        file,
        [](const ByteSink& sink) {
            // Two pieces are accepted before the failure, so the new content is already partly
            // written when it has to be dropped.
            EXPECT_TRUE(sink(AsBytes(NewBytes)));
            EXPECT_TRUE(sink(AsBytes(NewBytes)));
            return FileResult::Failure(FileProblem::Damaged, "source.nfla");
        },
        FlushPolicy::ToDisk);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.problem, FileProblem::Damaged);
    // The name is the one the content gave, not the destination's, which shows that its result is
    // passed on unchanged.
    EXPECT_EQ(result.file, "source.nfla");
    EXPECT_EQ(ReadText(file), OldBytes);
    // Comparing the whole listing catches a leftover under any name, not just one with the usual
    // prefix.
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"drawing.nfla"});
}

TEST(ReplaceFileTest, ContentComesInPiecesAsItIsMade) {
    TempFolder folder;
    const fs::path file = folder.path() / "drawing.nfla";
    Write(file, OldBytes, 0600);
    const FileResult result = ReplaceFile(
        file,
        [](const ByteSink& sink) {
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(sink(AsBytes(NewBytes)));
            return FileResult::Success();
        },
        FlushPolicy::ToDisk);
    EXPECT_TRUE(result.ok);
    // Three pieces of nine bytes must arrive in order and without gaps, 27 bytes in all, with
    // nothing of the old content left.
    EXPECT_EQ(ReadText(file), NewBytes + NewBytes + NewBytes);
    EXPECT_EQ(ModeOf(file) & 0777, 0600u);
}

}  // namespace
}  // namespace nubiro
