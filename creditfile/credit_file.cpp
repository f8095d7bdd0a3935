#include "credit_file.h"

#include "conversions.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kestovar {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    // A copy would close the same descriptor number twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    explicit operator bool() const { return fd_ >= 0; }
    int get() const { return fd_; }

private:
    int fd_;
};

// The name of the new file until it replaces the old one: one fixed name, so
// that killed saves leave one stray file at most.
constexpr const char* TemporarySuffix = ".tmp";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The directory part and the name part of a path.
std::pair<std::string, std::string> splitPath(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// mkdir -p; the directories it creates are the player's alone.
bool makeDirectories(const std::string& dir)
{
    // The search starts at 1 so that a leading slash yields no empty prefix: "/a/b" makes "/a",
    // then "/a/b" once end is npos.
    for (std::size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
        const std::string prefix = dir.substr(0, end);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    // EEXIST also comes back when a plain file holds the name, so the result must be checked to be
    // a directory.
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, std::string_view text, const FileCalls& calls)
{
    while (!text.empty()) {
        const ssize_t n = calls.write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure, since retrying without progress could loop forever.
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A player who made the credit file read-only keeps it as it is, although
// the rename would need only the directory's permission. Anything else in
// its place is replaced as before.
bool mayReplace(int dir, const std::string& name)
{
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    return !S_ISREG(st.st_mode) || ::faccessat(dir, name.c_str(), W_OK, AT_EACCESS) == 0;
}

// The new text goes into an unnamed file that gets the temporary name only
// just before the rename, so a save killed half way rarely leaves anything.
// Where the file system has no unnamed files it is created under that name.
int openTemporary(int dir, const std::string& tempName, const FileCalls& calls, bool& unnamed)
{
    const int fd = calls.openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    unnamed = fd >= 0;
    if (unnamed || (errno != EOPNOTSUPP && errno != EISDIR))
        return fd;
    return calls.openat(dir, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Names an unnamed file; linking it from /proc needs no privilege, unlike
// AT_EMPTY_PATH.
bool nameTemporary(int fd, int dir, const std::string& tempName, const FileCalls& calls)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return calls.linkat(AT_FDCWD, self.c_str(), dir, tempName.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

std::string creditPath(const std::string& dir) { return dir + "/" + CreditFileName; }

// A relative value would move with the working directory, so that a load
// could miss the last save: the XDG rules count it as unset.
const char* absoluteDirectoryVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::optional<std::string> GetWinDir()
{
    if (const char* data = absoluteDirectoryVariable("XDG_DATA_HOME"))
        return std::string(data) + "/kestovar";
    if (const char* home = absoluteDirectoryVariable("HOME"))
        return std::string(home) + "/.local/share/kestovar";
    return std::nullopt;
}

bool WriteTextFile(const std::string& path, std::string_view text, const FileCalls& calls)
{
    const auto [dirPath, name] = splitPath(path);
    const std::string tempName = name + TemporarySuffix;
    const FileDescriptor dir(calls.openat(AT_FDCWD, dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    // Every save holds the directory's lock to its end, so a file at the
    // temporary name is one that a killed save left, never one that another
    // instance is writing; while one saves, the other's save fails. A file
    // system that cannot lock a directory (NFS) still saves, unlocked.
    if (!dir || (calls.flock(dir.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        || !mayReplace(dir.get(), name))
        return false;
    if (calls.unlinkat(dir.get(), tempName.c_str(), 0) != 0 && errno != ENOENT)
        return false;
    bool unnamed = false;
    const int fd = openTemporary(dir.get(), tempName, calls, unnamed);
    if (fd < 0)
        return false;
    bool ready = writeAll(fd, text, calls) && calls.fsync(fd) == 0;
    if (ready && unnamed)
        ready = nameTemporary(fd, dir.get(), tempName, calls);
    if (calls.close(fd) != 0)
        ready = false;
    if (!ready || calls.renameat(dir.get(), tempName.c_str(), dir.get(), name.c_str()) != 0) {
        calls.unlinkat(dir.get(), tempName.c_str(), 0);
        return false;
    }
    // Makes the rename survive a crash.
    return calls.fsync(dir.get()) == 0;
}

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t limit)
{
    // Non-blocking, so that a FIFO in the file's place cannot hang the game
    // before fstat turns it away.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // One byte past the limit tells a file that is too long.
    std::string text(limit + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // With a limit of 4 the buffer holds 5 bytes: reading 4 passes, reading 5 is refused.
    if (got > limit)
        return std::nullopt;
    text.resize(got);
    return text;
}

// Accepts "12" and "12.5" but not "", ".5", "12.", "-3" or a trailing newline.
bool isCreditText(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i == 0)
        return false;
    if (i < text.size()) {
        if (text[i] != '.')
            return false;
        const std::size_t fraction = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == fraction || i < text.size())
            return false;
    }
    // The range is that of the whole value the game itself will take.
    try {
        // Only whether it throws matters; the value is dropped.
        wholeValue(text);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

void CreditFile::mnuSave_Click(PlayBoard::CreditAccess creditBox)
{
    const std::string credit = creditBox.text();
    std::int32_t whole = 0;
    try {
        whole = wholeValue(credit);
    } catch (const ConversionError&) {
    }
    // Silent either way: a failed save leaves the last saved credit intact.
    if (const auto dir = GetWinDir(); dir && makeDirectories(*dir))
        WriteTextFile(creditPath(*dir), credit, calls_);
    creditBox.setText(decimalText(whole));
}

void CreditFile::mnuLoad_Click(PlayBoard::CreditAccess creditBox)
{
    std::optional<std::string> text;
    if (const auto dir = GetWinDir())
        text = ReadTextFile(creditPath(*dir), CreditTextLimit);
    creditBox.setText("");
    if (text && isCreditText(*text)) {
        creditBox.setText(std::move(*text));
        creditBox.startTimerStop();
    } else {
        creditBox.setText("1000");
    }
}

}  // namespace kestovar
