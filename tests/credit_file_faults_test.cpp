// A save that fails never loses or corrupts the saved credit, and a file
// that cannot be read loads as the fallback: real faults where the machine
// allows them, the rest injected through the file calls.
#include "credit_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace kestovar::testing {
namespace {

class SaveFaults : public CreditDir {
protected:
    // The directory anew, with an old credit of 1500 saved.
    void startWithTheOldCredit()
    {
        // The whole directory goes, so that a stray file from the round on one file system is not
        // counted in the round on the next.
        std::filesystem::remove_all(dir());
        putFile("1500");
    }
};

// O_TMPFILE shares a bit with O_DIRECTORY, so the whole mask has to match. A test for any common
// bit would take the plain opening of a directory for a create.
bool createsAFile(int flags) { return (flags & O_TMPFILE) == O_TMPFILE || (flags & O_CREAT) != 0; }

// The file system that the stand-ins play: one with unnamed files, as ext4
// or tmpfs, or one without them, as NFS.
struct FileSystem {
    const char* name;
    bool unnamedFiles;
};
constexpr FileSystem fileSystems[] = {{"with unnamed files", true}, {"without unnamed files", false}};
// Global because the replaced calls are plain functions without state of their own. on() sets it,
// and a forked child inherits the value of that moment.
bool unnamedFiles = true;

int fileSystemOpenat(int dir, const char* path, int flags, mode_t mode)
{
    // Only the request for an unnamed file is refused, with the error that a file system without
    // them gives; named files and directories still go to the real call.
    if (!unnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::openat(dir, path, flags, mode);
}

// The calls on that file system.
FileCalls on(const FileSystem& fileSystem, FileCalls calls)
{
    unnamedFiles = fileSystem.unnamedFiles;
    // A case that brings its own openat, such as failingCreate, keeps it and has to honour
    // unnamedFiles itself; just the default is swapped here.
    if (calls.openat == FileCalls::systemOpenat)
        calls.openat = fileSystemOpenat;
    return calls;
}

// The error is a template argument, so each error makes a separate plain function that fits a slot
// of FileCalls. Opens that create nothing pass through, which lets a save reach its directory
// before the fault.
template <int Error>
int failingCreate(int dir, const char* path, int flags, mode_t mode)
{
    if (!createsAFile(flags))
        return ::openat(dir, path, flags, mode);
    // Without unnamed files, O_TMPFILE still gets EOPNOTSUPP, as on the real thing. A caller that
    // then tries a named file meets Error at that second attempt: for failingCreate<EACCES> the
    // sequence is EOPNOTSUPP, then EACCES.
    errno = unnamedFiles || (flags & O_TMPFILE) != O_TMPFILE ? Error : EOPNOTSUPP;
    return -1;
}

template <int Error>
int failingFlock(int, int)
{
    errno = Error;
    return -1;
}

template <int Error>
ssize_t failingWrite(int, const void*, std::size_t)
{
    errno = Error;
    return -1;
}

// Zero bytes without an error: errno is not set, and a loop that simply retried until all was
// written would never end.
ssize_t writeNothing(int, const void*, std::size_t) { return 0; }

// The first half of the bytes, then a full disk.
ssize_t writeHalfThenFail(int fd, const void* data, std::size_t size)
{
    // A caller that keeps asking for the rest of the 6 bytes of 2000.5 gets 3, 1 and 1 of them
    // written and then ENOSPC for the last, so the temporary file really holds a partial text when
    // the save has to give up.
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

// No /proc to link through.
int failingLinkat(int, const char*, int, const char*, int)
{
    errno = ENOENT;
    return -1;
}

// The descriptor is really closed before the error is reported, so nothing leaks and a lock held
// through it does not outlive the case.
int failingClose(int fd)
{
    ::close(fd);
    errno = EIO;
    return -1;
}

int failingRenameat(int, const char*, int, const char*)
{
    errno = EXDEV;
    return -1;
}

// As in a directory that only grows.
int failingUnlinkat(int, const char*, int)
{
    errno = EPERM;
    return -1;
}

TEST_F(SaveFaults, AFailureAtAnyStepKeepsTheOldFileByteForByte)
{
    const struct {
        const char* step;
        FileCalls calls;
        // Marks a step that exists only with unnamed files: a file created under a name needs no
        // linkat, so that fault would never strike on the other file system.
        bool unnamedOnly = false;
    } cases[] = {
        {"creating the temporary file", {.openat = failingCreate<EACCES>}},
        {"creating the temporary file: a full disk", {.openat = failingCreate<ENOSPC>}},
        {"locking: another instance is saving", {.flock = failingFlock<EWOULDBLOCK>}},
        {"clearing the temporary name", {.unlinkat = failingUnlinkat}},
        {"writing: an I/O error", {.write = failingWrite<EIO>}},
        {"writing: a full disk", {.write = failingWrite<ENOSPC>}},
        {"writing: half the text, then a full disk", {.write = writeHalfThenFail}},
        {"writing: no byte taken", {.write = writeNothing}},
        {"flushing", {.fsync = failingFsync}},
        {"naming the unnamed file", {.linkat = failingLinkat}, true},
        {"closing", {.close = failingClose}},
        {"renaming", {.renameat = failingRenameat}},
    };
    for (const FileSystem& fileSystem : fileSystems) {
        for (const auto& c : cases) {
            if (c.unnamedOnly && !fileSystem.unnamedFiles)
                continue;
            SCOPED_TRACE(std::string(fileSystem.name) + ", " + c.step);
            // Each case starts from the old credit again, so one that damaged the file does not
            // make the following ones fail too.
            putFile("1500");
            CreditTable t(on(fileSystem, c.calls));
            t.board.setText(Box::Credit, "2000.5");
            t.save();
            EXPECT_EQ(t.text(Box::Credit), "2000");  // silent, and the credit rounded as ever
            EXPECT_EQ(fileBytes(), "1500");
            EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
            // save() gives no result to check, so the same fault is run once more through
            // WriteTextFile, whose false return has to report it.
            EXPECT_FALSE(WriteTextFile(path(), "2000.5", on(fileSystem, c.calls)));
            EXPECT_EQ(fileBytes(), "1500");
        }
    }
}

// Only a lock that another instance holds stops a save: where the file
// system has no locks for a directory the save goes on without one.
TEST_F(SaveFaults, AFileSystemWithoutLocksStillSaves)
{
    for (const FileSystem& fileSystem : fileSystems) {
        // These errors say that no lock can be had at all, unlike the EWOULDBLOCK in the test
        // above, which says that somebody holds it.
        const std::pair<const char*, int (*)(int, int)> refusals[] = {
            {"ENOLCK", failingFlock<ENOLCK>}, {"EBADF", failingFlock<EBADF>}, {"EOPNOTSUPP", failingFlock<EOPNOTSUPP>}};
        for (const auto& [error, flock] : refusals) {
            SCOPED_TRACE(std::string(fileSystem.name) + ", the lock refused with " + error);
            putFile("1500");
            CreditTable t(on(fileSystem, {.flock = flock}));
            t.board.setText(Box::Credit, "2000.5");
            t.save();
            EXPECT_EQ(fileBytes(), "2000.5");
            EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
        }
    }
}

// One byte a call, and a signal before the first.
bool interruptNextWrite = false;
ssize_t writeByteByByte(int fd, const void* data, std::size_t size)
{
    // The flag is cleared before the failure is returned, so the retry goes through; a save that
    // did not retry on EINTR would fail here.
    if (interruptNextWrite) {
        interruptNextWrite = false;
        errno = EINTR;
        return -1;
    }
    // Takes one byte however many are offered, so 1512.5 needs six successful calls. A save that
    // took the first short count for success would leave just "1". An empty request stays empty.
    return ::write(fd, data, size > 0 ? 1 : 0);
}

TEST_F(SaveFaults, ShortAndInterruptedWritesStillWriteTheWholeText)
{
    for (const FileSystem& fileSystem : fileSystems) {
        SCOPED_TRACE(fileSystem.name);
        putFile("99999");
        // Set again for each file system, because the first write of the previous round cleared
        // it.
        interruptNextWrite = true;
        EXPECT_TRUE(WriteTextFile(path(), "1512.5", on(fileSystem, {.write = writeByteByByte})));
        EXPECT_EQ(fileBytes(), "1512.5");
        EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
    }
}

// The file's flush succeeds, the directory's fails: the new file is in
// place, but the save cannot vouch that it would survive a crash.
int failingSecondFsync(int fd)
{
    // The count lasts as long as the process and is not reset, so this function serves a single
    // save; from the third call on, it flushes normally.
    static int calls = 0;
    return ++calls == 2 ? failingFsync(fd) : ::fsync(fd);
}

TEST_F(SaveFaults, AFailedFlushOfTheDirectoryIsReportedButKeepsTheNewFile)
{
    putFile("1500");
    // A false result therefore does not always mean that the old file is still there: here the
    // rename has already happened.
    EXPECT_FALSE(WriteTextFile(path(), "2000", {.fsync = failingSecondFsync}));
    EXPECT_EQ(fileBytes(), "2000");
    EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
}

TEST_F(SaveFaults, ADirectoryInTheFilesPlaceStays)
{
    // This makes Drel.ini itself a directory. A file cannot be renamed over a directory, so the
    // save has to fail at its last step and still clean up its temporary file.
    std::filesystem::create_directories(path());
    CreditTable t;
    t.board.setText(Box::Credit, "2000");
    t.save();
    EXPECT_TRUE(std::filesystem::is_directory(path()));
    EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
}

TEST_F(SaveFaults, AFileInTheDirectorysPlaceIsLeftAlone)
{
    // A regular file now sits where the credit directory belongs, so the directory can be neither
    // created nor opened.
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
    // The letter is the first byte of the message that the child sends through the pipe, so the
    // values must stay distinct single characters.
    enum Outcome : char { Pass = 'P', Fail = 'F', Skip = 'S' } outcome;
    std::string message;
};

// Assertions made in a forked child are recorded in the child's copy of the test and lost with it.
// The body therefore returns its verdict, which travels through a pipe as one letter and a
// message, such as "Fthe load gave 7", and is judged in the parent.
ChildReport inChild(const std::function<ChildReport()>& body)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {ChildReport::Fail, "pipe failed"};
    const pid_t pid = ::fork();
    if (pid < 0)
        return {ChildReport::Fail, "fork failed"};
    if (pid == 0) {
        ::close(pipeFds[0]);
        // After the report the child leaves by _exit, so it does not return into the test and run
        // the fixture's teardown on the directory it shares with the parent.
        const ChildReport report = body();
        const std::string out = static_cast<char>(report.outcome) + report.message;
        [[maybe_unused]] const ssize_t ignored = ::write(pipeFds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // The read ends once no process holds the write end, which is why the parent closed its own
    // copy first. Reading before waiting also keeps a long message from blocking the child on a
    // full pipe.
    const std::string in = readAll(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that crashed or was killed before it could write leaves the pipe empty; that counts
    // as a failure, with the wait status as the clue.
    if (in.empty())
        return {ChildReport::Fail, "the child reported nothing (status " + std::to_string(status) + ")"};
    return {static_cast<ChildReport::Outcome>(in[0]), in.substr(1)};
}

// GTEST_SKIP returns from the enclosing function, so the macro has to stand directly in the test
// body, and a skipped child also skips the checks that follow it there.
#define EXPECT_CHILD_PASSED(report)                           \
    do {                                                      \
        const ChildReport r = (report);                       \
        if (r.outcome == ChildReport::Skip)                   \
            GTEST_SKIP() << r.message;                        \
        EXPECT_EQ(r.outcome, ChildReport::Pass) << r.message; \
    } while (false)

// Root passes every permission check: the child becomes nobody first.
std::optional<ChildReport> becomeUnprivileged()
{
    // An empty result means go on: either there were no privileges to give up or they are gone.
    if (::geteuid() != 0)
        return std::nullopt;
    constexpr uid_t nobody = 65534;
    // Groups go first, because a process that has given up its root user id may no longer change
    // them. The supplementary groups are dropped as well, since one of them could still grant
    // access.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0
        || ::setresuid(nobody, nobody, nobody) != 0)
        return ChildReport{ChildReport::Skip, "cannot give up root, so permission bits do not bind"};
    return std::nullopt;
}

TEST_F(SaveFaults, ADirectoryThatCannotBeWrittenKeepsTheOldFile)
{
    putFile("1500");
    // Readable and searchable but not writable: the old file can be loaded, while no name can be
    // added, renamed or removed.
    std::filesystem::permissions(dir(), std::filesystem::perms(0555));
    EXPECT_CHILD_PASSED(inChild([this]() -> ChildReport {
        if (auto refused = becomeUnprivileged())
            return *refused;
        // access judges by the real user id, which becomeUnprivileged changes along with the
        // effective one, so its answer fits what the save will meet.
        if (::access(path().c_str(), R_OK) != 0)
            return {ChildReport::Skip, "the temporary directory is out of this user's reach"};
        if (::access(dir().c_str(), W_OK) == 0)
            return {ChildReport::Skip, "the directory stays writable to this user"};
        CreditTable t;
        t.load();
        // The load shows that reading works under these permissions, so that it is the save alone
        // that the directory stops.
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

TEST_F(SaveFaults, AReadOnlyCreditFileStaysAsItIs)
{
    putFile("1500");
    std::filesystem::permissions(path(), std::filesystem::perms(0444));
    // The player's own directory and file; the directory lets them rename.
    if (::geteuid() == 0) {
        // The same id that becomeUnprivileged takes on. As the owner, the child can write in the
        // directory and later change the file's mode itself.
        constexpr uid_t nobody = 65534;
        ASSERT_EQ(::chown(dir().c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(path().c_str(), nobody, nobody), 0);
    }
    EXPECT_CHILD_PASSED(inChild([this]() -> ChildReport {
        if (auto refused = becomeUnprivileged())
            return *refused;
        if (::access(dir().c_str(), W_OK | X_OK) != 0)
            return {ChildReport::Skip, "the temporary directory is out of this user's reach"};
        if (::access(path().c_str(), W_OK) == 0)
            return {ChildReport::Skip, "the file stays writable to this user"};
        CreditTable t;
        t.board.setText(Box::Credit, "2000.5");
        t.save();
        if (t.text(Box::Credit) != "2000")
            return {ChildReport::Fail, "the save set Credit to " + t.text(Box::Credit)};
        struct stat st {};
        // A rename needs write permission on the directory only, so the file's own mode would not
        // stop it; the save has to respect that mode itself. The mode is compared too, because a
        // new file with the same bytes would still be a replacement.
        if (fileBytes() != "1500" || ::stat(path().c_str(), &st) != 0 || (st.st_mode & 0777) != 0444)
            return {ChildReport::Fail, "the read-only file was replaced by \"" + fileBytes().value_or("(none)") + "\""};
        if (entries() != std::set<std::string>{"Drel.ini"})
            return {ChildReport::Fail, "the save left a file behind"};
        // Writable again, the same save replaces it.
        std::filesystem::permissions(path(), std::filesystem::perms(0644));
        // The failed save has rounded the box to 2000, so the half has to be put in again before
        // the retry.
        t.board.setText(Box::Credit, "2000.5");
        t.save();
        if (fileBytes() != "2000.5")
            return {ChildReport::Fail, "the writable file holds \"" + fileBytes().value_or("(none)") + "\""};
        return {ChildReport::Pass, ""};
    }));
}

// Runs body in a forked child; its wait status.
int statusOfChild(const std::function<void()>& body)
{
    // The raw wait status is handed back, so the caller can tell a child that was killed from one
    // that ended by itself.
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// In a child: how many file calls still run before it is killed.
int callsBeforeKill = 0;

void countCall()
{
    // With callsBeforeKill at 0 the child dies before its first file call; at 2, calls 0 and 1 run
    // and the third never starts. Past zero the count turns negative and does not match again.
    // SIGKILL cannot be caught, so no cleanup code runs, just as in a sudden death of the game.
    if (callsBeforeKill-- == 0)
        ::raise(SIGKILL);
}

// Every file call, with the kill before the one that callsBeforeKill names.
// clang-format off
constexpr FileCalls dyingCalls{
    .openat = [](int dir, const char* path, int flags, mode_t mode) {
        countCall();
        // on() replaces only the default openat, so this one has to go through fileSystemOpenat
        // itself; a direct call would ignore the setting for unnamed files.
        return fileSystemOpenat(dir, path, flags, mode);
    },
    .flock = [](int fd, int operation) {
        countCall();
        return ::flock(fd, operation);
    },
    .write = [](int fd, const void* data, std::size_t size) {
        countCall();
        return ::write(fd, data, size);
    },
    .fsync = [](int fd) {
        countCall();
        return ::fsync(fd);
    },
    .linkat = [](int fromDir, const char* from, int toDir, const char* to, int flags) {
        countCall();
        return ::linkat(fromDir, from, toDir, to, flags);
    },
    .close = [](int fd) {
        countCall();
        return ::close(fd);
    },
    .renameat = [](int fromDir, const char* from, int toDir, const char* to) {
        countCall();
        return ::renameat(fromDir, from, toDir, to);
    },
    .unlinkat = [](int dir, const char* path, int flags) {
        countCall();
        return ::unlinkat(dir, path, flags);
    },
};
// clang-format on

// Saves 2000.5 in a child that is killed before its file call number call;
// true when the save ran to its end first.
bool saveKilledAtCall(const FileSystem& fileSystem, int call)
{
    const int status = statusOfChild([&] {
        // Set inside the child, so the parent's own counter is left as it was.
        callsBeforeKill = call;
        CreditTable t(on(fileSystem, dyingCalls));
        t.board.setText(Box::Credit, "2000.5");
        t.save();
    });
    if (WIFSIGNALED(status)) {
        // Any other signal would be a crash of the save itself and must not pass for the planned
        // kill.
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return false;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return true;
}

using KilledSave = SaveFaults;

TEST_F(KilledSave, LeavesTheOldOrTheNewCreditAndAtMostOneStrayFile)
{
    for (const FileSystem& fileSystem : fileSystems) {
        SCOPED_TRACE(fileSystem.name);
        startWithTheOldCredit();
        // A kill at each step in turn, one after another, and nothing
        // between them to tidy up.
        bool finished = false;
        // A save of n file calls is killed for call 0 to n - 1 and runs to its end at call n,
        // which stops the loop. The limit of 100 catches a save that never finishes.
        for (int call = 0; !finished; ++call) {
            ASSERT_LT(call, 100) << "the save never ran to its end";
            SCOPED_TRACE("killed before file call " + std::to_string(call));
            finished = saveKilledAtCall(fileSystem, call);
            const auto bytes = fileBytes();
            // Before the rename the old text is in place, after it the new one. Once a kill has
            // fallen after the rename, the later rounds start from 2000.5.
            EXPECT_TRUE(bytes == "1500" || bytes == "2000.5") << bytes.value_or("(no file)");
            std::set<std::string> strays = entries();
            strays.erase(CreditFileName);
            // The strays of earlier kills are still in the directory, so a save that used a fresh
            // name each time would pile them up. One is tolerated after a kill, none after a save
            // that ended.
            EXPECT_LE(strays.size(), finished ? 0u : 1u);
        }
        EXPECT_EQ(fileBytes(), "2000.5");
    }
}

TEST_F(KilledSave, TheNextSaveLeavesNothingBehind)
{
    for (const FileSystem& fileSystem : fileSystems) {
        SCOPED_TRACE(fileSystem.name);
        bool finished = false;
        for (int call = 0; !finished; ++call) {
            ASSERT_LT(call, 100) << "the save never ran to its end";
            SCOPED_TRACE("killed before file call " + std::to_string(call));
            putFile("1500");
            finished = saveKilledAtCall(fileSystem, call);
            // An ordinary save with no fault in it, but on the same kind of file system, has to
            // clear whatever the killed one left.
            CreditTable t(on(fileSystem, {}));
            t.board.setText(Box::Credit, "3000");
            t.save();
            EXPECT_EQ(fileBytes(), "3000");
            EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
        }
    }
}

// In a child: the pipes through which a paused file call tells the test
// that it waits, and learns that it may go on (the test closes its end).
int pausedTellsFd = -1;
int pausedWaitsFd = -1;

void pauseOnce()
{
    static bool paused = false;
    // Only the first call pauses. By a second one the test may have closed its end of the pipe,
    // and a write there would raise SIGPIPE.
    if (std::exchange(paused, true))
        return;
    char byte = 'p';
    if (::write(pausedTellsFd, &byte, 1) != 1)
        ::_exit(1);
    // No byte is ever sent this way: the read returns with end of file when the test closes its
    // end, or when the test process dies.
    [[maybe_unused]] const ssize_t end = ::read(pausedWaitsFd, &byte, 1);
}

ssize_t writeAfterPause(int fd, const void* data, std::size_t size)
{
    pauseOnce();
    return ::write(fd, data, size);
}

int renameatAfterPause(int fromDir, const char* from, int toDir, const char* to)
{
    pauseOnce();
    return ::renameat(fromDir, from, toDir, to);
}

// Two instances of the game save at once: one is held at a moment when its
// new file has a name in the directory, the other saves meanwhile.
TEST_F(SaveFaults, NeverRemovesTheFileThatAnotherInstanceIsSaving)
{
    // An unnamed file has no name while it is written, so a hold during the write appears only for
    // the file system without such files.
    const struct {
        FileSystem fileSystem;
        const char* moment;
        FileCalls calls;
    } cases[] = {
        {fileSystems[0], "between naming its file and the rename", {.renameat = renameatAfterPause}},
        {fileSystems[1], "while writing its file", {.write = writeAfterPause}},
        {fileSystems[1], "between writing its file and the rename", {.renameat = renameatAfterPause}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fileSystem.name) + ", the other held " + c.moment);
        startWithTheOldCredit();
        int tells[2], waits[2];
        ASSERT_EQ(::pipe(tells), 0);
        ASSERT_EQ(::pipe(waits), 0);
        const pid_t other = ::fork();
        if (other == 0) {
            ::close(tells[0]);
            ::close(waits[1]);
            // The child has just closed its copy of waits[1]. If it kept that end open, its own
            // read in pauseOnce would never see the end of the pipe.
            pausedTellsFd = tells[1];
            pausedWaitsFd = waits[0];
            CreditTable t(on(c.fileSystem, c.calls));
            t.board.setText(Box::Credit, "2000.5");
            t.save();
            ::_exit(0);
        }
        ::close(tells[1]);
        ::close(waits[0]);
        char byte = 0;
        // The parent has closed its copy of tells[1], so a child that dies early gives end of file
        // here instead of a hang.
        const bool held = ::read(tells[0], &byte, 1) == 1;
        EXPECT_TRUE(held) << "the other instance never reached that moment";
        if (held) {
            // The two names are Drel.ini and the temporary file of the held instance.
            EXPECT_EQ(entries().size(), 2u) << "the other instance's file has no name";
            CreditTable t(on(c.fileSystem, {}));
            t.board.setText(Box::Credit, "3000");
            ::alarm(10);  // a save that waits for the other fails the test instead of hanging it
            t.save();
            ::alarm(0);
            EXPECT_EQ(entries().size(), 2u) << "the other instance's file is gone";
            const auto bytes = fileBytes();
            // Both results are allowed: the second save may give up because of the first one's
            // lock, leaving 1500, or go through with 3000.
            EXPECT_TRUE(bytes == "1500" || bytes == "3000") << bytes.value_or("(no file)");
        }
        ::close(waits[1]);
        ::close(tells[0]);
        // Closing waits[1] has released the other instance, whether or not it reached its pause.
        int status = 0;
        ::waitpid(other, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // Its rename comes after everything done here, so its text wins over 1500 or 3000.
        EXPECT_EQ(fileBytes(), "2000.5");  // the other's save went through
        EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
    }
}

// Makes a directory append-only for one scope, where the machine allows it.
class AppendOnlyDirectory {
public:
    explicit AppendOnlyDirectory(const std::string& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        int flags = 0;
        // The flags are read first and written back with one added, so the directory's other
        // attributes survive.
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_APPEND_FL;
            // Setting the attribute takes a privilege and a file system that knows it; set() tells
            // the test whether both were there.
            set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~AppendOnlyDirectory()
    {
        int flags = 0;
        // Only a flag that this object set is cleared. While it is on, entries cannot be removed,
        // so the directory could not be cleaned up after the test.
        if (set_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_APPEND_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    AppendOnlyDirectory(const AppendOnlyDirectory&) = delete;
    AppendOnlyDirectory& operator=(const AppendOnlyDirectory&) = delete;
    bool set() const { return set_; }

private:
    int fd_;
    bool set_ = false;
};

// Nothing can be renamed or removed there: every save fails.
TEST_F(SaveFaults, InADirectoryThatOnlyGrowsSavesLeaveAtMostOneStrayFile)
{
    for (const FileSystem& fileSystem : fileSystems) {
        SCOPED_TRACE(fileSystem.name);
        startWithTheOldCredit();
        {
            // The inner block ends before the last save, and the destructor makes the directory
            // ordinary again at that point, also when the test is skipped.
            const AppendOnlyDirectory appendOnly(dir());
            if (!appendOnly.set())
                GTEST_SKIP() << "cannot make a directory append-only here (root and a file system with the attribute)";
            // Three failing saves in a row: one stray file each would give four entries, while at
            // most the credit file and one stray may be there.
            for (const char* credit : {"2000", "2500", "3000"}) {
                CreditTable t(on(fileSystem, {}));
                t.board.setText(Box::Credit, credit);
                t.save();
                EXPECT_EQ(fileBytes(), "1500");
                EXPECT_LE(entries().size(), 2u) << credit;
            }
        }
        CreditTable t(on(fileSystem, {}));
        t.board.setText(Box::Credit, "3500");
        // The first save that can remove names again also has to clear the leftover of the failed
        // ones.
        t.save();
        EXPECT_EQ(fileBytes(), "3500");
        EXPECT_EQ(entries(), std::set<std::string>{"Drel.ini"});
    }
}

using LoadFaults = CreditDir;

TEST_F(LoadFaults, AFileThatCannotBeReadFallsBack)
{
    putFile("1500");
    std::filesystem::permissions(path(), std::filesystem::perms::none);
    EXPECT_CHILD_PASSED(inChild([this]() -> ChildReport {
        if (auto refused = becomeUnprivileged())
            return *refused;
        if (::access(dir().c_str(), X_OK) != 0)
            return {ChildReport::Skip, "the temporary directory is out of this user's reach"};
        if (::access(path().c_str(), R_OK) == 0)
            return {ChildReport::Skip, "the file stays readable to this user"};
        CreditTable t;
        // A new table starts with 1000, the same as the fallback; 1234 makes sure that the 1000
        // below comes from the load.
        t.board.setText(Box::Credit, "1234");
        t.load();
        if (t.text(Box::Credit) != "1000" || t.board.running(Timer::TimerStop))
            return {ChildReport::Fail, "the load gave " + t.text(Box::Credit)};
        return {ChildReport::Pass, ""};
    }));
}

// The kernel wants an id map in a single write, so a short count is a failure and not a reason to
// continue.
bool writeProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

// A mount namespace of the child's own, as root or in a user namespace, so
// that a mount made in it vanishes with the child.
bool enterPrivateMounts()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        // The ids are read before unshare, because inside a new user namespace without a map they
        // would no longer be the real ones.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        // "deny" has to be written before gid_map, or an unprivileged process may not write that
        // map. For user 1000 the uid line is "0 1000 1": root inside stands for 1000 outside, for
        // one id.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    // Where / is a shared mount, a mount made here would otherwise show up in the parent's
    // namespace as well.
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
    // Only ENOSPC proves a full disk; any other error ends the loop too, but counts as a failure.
    // errno is looked at before close can change it.
    const bool full = n < 0 && errno == ENOSPC;
    return ::close(fd) == 0 && full;
}

TEST_F(SaveFaults, AFullDiskKeepsTheOldFile)
{
    EXPECT_CHILD_PASSED(inChild([this]() -> ChildReport {
        if (!enterPrivateMounts())
            return {ChildReport::Skip, "no mount namespace here; the injected full disk stands in for it"};
        if (::mount("tmpfs", root.c_str(), "tmpfs", 0, "size=16k,mode=0700") != 0)
            return {ChildReport::Skip, "cannot mount a tmpfs here; the injected full disk stands in for it"};
        // The file is put after the mount, which hides what was in the directory before, and ahead
        // of the filler, which leaves no room.
        putFile("1500");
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
        t.board.setText(Box::Credit, "2000.5");
        t.save();
        if (fileBytes() != "2000.5")
            return {ChildReport::Fail, "the save with room wrote \"" + fileBytes().value_or("(none)") + "\""};
        return {ChildReport::Pass, ""};
    }));
}

}  // namespace
}  // namespace kestovar::testing
