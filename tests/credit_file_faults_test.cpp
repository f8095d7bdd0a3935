// A save that fails never loses or corrupts the saved credit, and a file
// that cannot be read loads as the fallback: real faults where the machine
// allows them, the rest injected through the file calls.
#include "credit_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestovar::testing {
namespace {

using SaveFaults = CreditDir;

// The error code is a template argument, so every instance is a plain function with mkostemp's
// signature and can stand straight in a FileCalls list. It creates no file and leaves the name
// pattern as it was.
template <int Error>
int failingMkostemp(char*, int)
{
    errno = Error;
    return -1;
}

// Takes no byte and fails with the chosen errno, so a temporary file that was already created
// stays empty and has to be removed by the save.
template <int Error>
ssize_t failingWrite(int, const void*, std::size_t)
{
    errno = Error;
    return -1;
}

// Returns 0, which is neither an error nor progress, and leaves errno alone. A write loop that
// stops on negative results alone would spin here for ever.
ssize_t writeNothing(int, const void*, std::size_t) { return 0; }

// The first half of the bytes, then a full disk.
ssize_t writeHalfThenFail(int fd, const void* data, std::size_t size)
{
    // A caller that goes on with the rest gets 6 bytes through as 3, 1 and 1; the last byte then
    // meets ENOSPC. The check on size keeps size / 2 from becoming a write of 0 bytes.
    if (size > 1)
        return ::write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
}

int failingFsync(int)
{
    errno = EIO;
    return -1;
}

// Really closes the descriptor before it reports failure, so the test process leaks none. errno is
// set after the close, which could overwrite it.
int failingClose(int fd)
{
    ::close(fd);
    errno = EIO;
    return -1;
}

// Touches neither path: the finished temporary file is still there and the save has to clean it
// up.
int failingRename(const char*, const char*)
{
    errno = EXDEV;
    return -1;
}

// Each case swaps one call for a failing one and keeps the others real, in the order a save makes
// them. The sole entry Drel.ini shows that the temporary file went away too.
TEST_F(SaveFaults, AFailureAtAnyStepKeepsTheOldFileByteForByte)
{
    const struct {
        const char* step;
        FileCalls calls;
    } cases[] = {
        {"creating the temporary file", {failingMkostemp<EACCES>, ::write, ::fsync, ::close, ::rename}},
        {"writing: an I/O error", {::mkostemp, failingWrite<EIO>, ::fsync, ::close, ::rename}},
        {"writing: a full disk", {::mkostemp, failingWrite<ENOSPC>, ::fsync, ::close, ::rename}},
        {"writing: half the text, then a full disk", {::mkostemp, writeHalfThenFail, ::fsync, ::close, ::rename}},
        {"writing: no byte taken", {::mkostemp, writeNothing, ::fsync, ::close, ::rename}},
        {"flushing", {::mkostemp, ::write, failingFsync, ::close, ::rename}},
        {"closing", {::mkostemp, ::write, ::fsync, failingClose, ::rename}},
        {"renaming", {::mkostemp, ::write, ::fsync, ::close, failingRename}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Written afresh for each case, so no case depends on what the one before it left.
        putFile("1500");
        CreditTable t(c.calls);
        t.board.setText(Box::Credit, "2000.5");
        t.save();
        EXPECT_EQ(t.text(Box::Credit), "2000");  // silent, and the credit rounded as ever
        EXPECT_EQ(fileBytes(), "1500");
        EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
        // The menu's save shows no error on the board, so the function is called directly as well
        // to see that it reports the failure.
        EXPECT_FALSE(WriteTextFile(path(), "2000.5", c.calls));
        EXPECT_EQ(fileBytes(), "1500");
    }
}

// One byte a call, and a signal before the first.
ssize_t writeByteByByte(int fd, const void* data, std::size_t size)
{
    // The flag lasts as long as the process, so just the first call through this function is
    // interrupted.
    static bool interrupted = false;
    if (!interrupted) {
        interrupted = true;
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, size > 0 ? 1 : 0);
}

// The 6 bytes of "1512.5" take seven calls: one interrupted, then one for each byte. The writer
// must retry on EINTR and move on by the count returned.
TEST_F(SaveFaults, ShortAndInterruptedWritesStillWriteTheWholeText)
{
    putFile("99999");
    EXPECT_TRUE(WriteTextFile(path(), "1512.5", {::mkostemp, writeByteByByte, ::fsync, ::close, ::rename}));
    EXPECT_EQ(fileBytes(), "1512.5");
    EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
}

// The file's flush succeeds, the directory's fails: the new file is in
// place, but the save cannot vouch that it would survive a crash.
int failingSecondFsync(int fd)
{
    // Counts over the whole process and so serves one save: call 1 is the file, call 2 the
    // directory. A second save would make calls 3 and 4 and meet no failure.
    static int calls = 0;
    return ++calls == 2 ? failingFsync(fd) : ::fsync(fd);
}

// Unlike the failures above, this one comes after the rename, when the old text is already
// replaced; false here does not mean that "1500" is still there.
TEST_F(SaveFaults, AFailedFlushOfTheDirectoryIsReportedButKeepsTheNewFile)
{
    putFile("1500");
    EXPECT_FALSE(WriteTextFile(path(), "2000", {::mkostemp, ::write, failingSecondFsync, ::close, ::rename}));
    EXPECT_EQ(fileBytes(), "2000");
    EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
}

// A real fault: create_directories makes Drel.ini itself a directory, and rename cannot put a
// regular file over one.
TEST_F(SaveFaults, ADirectoryInTheFilesPlaceStays)
{
    std::filesystem::create_directories(path());
    CreditTable t;
    t.board.setText(Box::Credit, "2000");
    t.save();
    EXPECT_TRUE(std::filesystem::is_directory(path()));
    EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
}

TEST_F(SaveFaults, AFileInTheDirectorysPlaceIsLeftAlone)
{
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // save. With a file at dir(), nothing can be created below it.
    std::ofstream(dir()) << "not a directory";
    CreditTable t;
    t.board.setText(Box::Credit, "2000");
    t.save();
    EXPECT_EQ(t.text(Box::Credit), "2000");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir()));
}

// A check run in a forked child, which may give up privileges or enter
// namespaces without touching this process.
struct ChildReport {
    // The values are letters because the outcome crosses the pipe as the first byte of the report,
    // ahead of the message.
    enum Outcome : char { Pass = 'P', Fail = 'F', Skip = 'S' } outcome;
    std::string message;
};

// The body returns a report instead of using EXPECT, because a failure recorded in the forked copy
// of the test would never reach the parent.
ChildReport inChild(const std::function<ChildReport()>& body)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {ChildReport::Fail, "pipe failed"};
    const pid_t pid = ::fork();
    if (pid < 0)
        return {ChildReport::Fail, "fork failed"};
    // The child leaves through _exit, so its copy of the fixture does not run TearDown and delete
    // the directory the parent still checks.
    if (pid == 0) {
        ::close(pipeFds[0]);
        const ChildReport report = body();
        const std::string out = static_cast<char>(report.outcome) + report.message;
        // The result can be ignored: if nothing gets through, the parent reads an empty report and
        // fails the test.
        [[maybe_unused]] const ssize_t ignored = ::write(pipeFds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // The parent's write end must be closed by now, or this read would never see the end. Reading
    // comes before waitpid so that a child with much to write cannot block.
    const std::string in = readAll(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (in.empty())
        return {ChildReport::Fail, "the child reported nothing (status " + std::to_string(status) + ")"};
    return {static_cast<ChildReport::Outcome>(in[0]), in.substr(1)};
}

// A macro, because GTEST_SKIP returns from the function it stands in: here that ends the test
// itself and skips the expectations after it.
#define EXPECT_CHILD_PASSED(report)                                  \
    do {                                                             \
        const ChildReport r = (report);                              \
        if (r.outcome == ChildReport::Skip)                          \
            GTEST_SKIP() << r.message;                               \
        EXPECT_EQ(r.outcome, ChildReport::Pass) << r.message;        \
    } while (false)

// Root passes every permission check: the child becomes nobody first.
std::optional<ChildReport> becomeUnprivileged()
{
    if (::geteuid() != 0)
        return std::nullopt;
    constexpr uid_t nobody = 65534;
    // The groups go first, since after setresuid the process may no longer change them. The real
    // ids change too, because access() judges by those.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0
        || ::setresuid(nobody, nobody, nobody) != 0)
        return ChildReport{ChildReport::Skip, "cannot give up root, so permission bits do not bind"};
    return std::nullopt;
}

TEST_F(SaveFaults, ADirectoryThatCannotBeWrittenKeepsTheOldFile)
{
    putFile("1500");
    // Reading and searching stay allowed, writing does not: the load still works, while a save
    // cannot create its temporary file.
    std::filesystem::permissions(dir(), std::filesystem::perms(0555));
    EXPECT_CHILD_PASSED(inChild([this]() -> ChildReport {
        if (auto refused = becomeUnprivileged())
            return *refused;
        if (::access(path().c_str(), R_OK) != 0)
            return {ChildReport::Skip, "the temporary directory is out of this user's reach"};
        if (::access(dir().c_str(), W_OK) == 0)
            return {ChildReport::Skip, "the directory stays writable to this user"};
        CreditTable t;
        t.load();
        if (t.text(Box::Credit) != "1500")
            return {ChildReport::Fail, "the load gave " + t.text(Box::Credit)};
        t.board.setText(Box::Credit, "2000.5");
        t.save();
        if (t.text(Box::Credit) != "2000")
            return {ChildReport::Fail, "the save set Credit to " + t.text(Box::Credit)};
        return {ChildReport::Pass, ""};
    }));
    EXPECT_EQ(fileBytes(), "1500");
    EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
}

using LoadFaults = CreditDir;

TEST_F(LoadFaults, AFileThatCannotBeReadFallsBack)
{
    putFile("1500");
    std::filesystem::permissions(path(), std::filesystem::perms::none);
    EXPECT_CHILD_PASSED(inChild([this]() -> ChildReport {
        if (auto refused = becomeUnprivileged())
            return *refused;
        // Checked on the directory, so that a refusal further up the path is not mistaken for the
        // file's own missing permission.
        if (::access(dir().c_str(), X_OK) != 0)
            return {ChildReport::Skip, "the temporary directory is out of this user's reach"};
        if (::access(path().c_str(), R_OK) == 0)
            return {ChildReport::Skip, "the file stays readable to this user"};
        CreditTable t;
        // Neither the saved 1500 nor the fallback 1000, so the text afterwards tells which way the
        // load went.
        t.board.setText(Box::Credit, "1234");
        t.load();
        if (t.text(Box::Credit) != "1000" || t.board.running(Timer::TimerStop))
            return {ChildReport::Fail, "the load gave " + t.text(Box::Credit)};
        return {ChildReport::Pass, ""};
    }));
}

bool writeProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The close stands first in the condition so that it also happens after a failed write.
    return ::close(fd) == 0 && written;
}

// A mount namespace of the child's own, as root or in a user namespace, so
// that a mount made in it vanishes with the child.
bool enterPrivateMounts()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        // Read before the user namespace is entered, because until the maps are written the ids
        // there show as the overflow id.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        // An unprivileged process must deny setgroups before it may write gid_map. With uid 1000
        // the map reads "0 1000 1": root inside is user 1000 outside, for one id.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Fills the file system at dir until a write finds no room.
bool fill(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::string block(4096, 'x');
    ssize_t n = 0;
    while ((n = ::write(fd, block.data(), block.size())) > 0) {
    }
    // errno is read before close, which could change it.
    const bool full = n < 0 && errno == ENOSPC;
    return ::close(fd) == 0 && full;
}

TEST_F(SaveFaults, AFullDiskKeepsTheOldFile)
{
    EXPECT_CHILD_PASSED(inChild([this]() -> ChildReport {
        if (!enterPrivateMounts())
            return {ChildReport::Skip, "no mount namespace here; the injected full disk stands in for it"};
        // The mount hides the test's directory for the child alone, so the old file is written
        // after it and the checks on files are made inside the child.
        if (::mount("tmpfs", root.c_str(), "tmpfs", 0, "size=16k,mode=0700") != 0)
            return {ChildReport::Skip, "cannot mount a tmpfs here; the injected full disk stands in for it"};
        putFile("1500");
        // The filler lies in root, outside dir(), so it does not show in entries().
        if (!fill(root + "/filler"))
            return {ChildReport::Fail, "could not fill the disk"};
        CreditTable t;
        t.board.setText(Box::Credit, "2000.5");
        t.save();
        if (t.text(Box::Credit) != "2000")
            return {ChildReport::Fail, "the save set Credit to " + t.text(Box::Credit)};
        if (fileBytes() != "1500")
            return {ChildReport::Fail, "the old file changed to \"" + fileBytes().value_or("(none)") + "\""};
        if (entries() != std::set<std::string>{"Drel.ini"})
            return {ChildReport::Fail, "a temporary file was left behind"};
        // With room again the same save goes through.
        ::unlink((root + "/filler").c_str());
        // Set again because the failed save rounded Credit to 2000; without this the second save
        // would write "2000".
        t.board.setText(Box::Credit, "2000.5");
        t.save();
        if (fileBytes() != "2000.5")
            return {ChildReport::Fail, "the save with room wrote \"" + fileBytes().value_or("(none)") + "\""};
        return {ChildReport::Pass, ""};
    }));
}

}  // namespace
}  // namespace kestovar::testing
