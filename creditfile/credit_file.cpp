#include "credit_file.h"

#include "conversions.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestovar {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p; the directories it creates are the player's alone.
bool makeDirectories(const std::string& dir)
{
    for (std::size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
        const std::string prefix = dir.substr(0, end);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, std::string_view text, const FileCalls& calls)
{
    while (!text.empty()) {
        const ssize_t n = calls.write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a rename in dir survive a crash.
bool syncDirectory(const std::string& dir, const FileCalls& calls)
{
    const FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd && calls.fsync(fd.get()) == 0;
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

const FileCalls& systemFileCalls()
{
    static const FileCalls calls{::mkostemp, ::write, ::fsync, ::close, ::rename};
    return calls;
}

bool WriteTextFile(const std::string& path, std::string_view text, const FileCalls& calls)
{
    std::string temp = path + ".XXXXXX";
    const int fd = calls.mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ready = writeAll(fd, text, calls) && calls.fsync(fd) == 0;
    if (calls.close(fd) != 0)
        ready = false;
    if (!ready || calls.rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return syncDirectory(directoryOf(path), calls);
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
    if (got > limit)
        return std::nullopt;
    text.resize(got);
    return text;
}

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
        wholeValue(text);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

void CreditFile::mnuSave_Click(PlayBoard::CreditAccess board)
{
    const std::string credit = board.text();
    std::int32_t whole = 0;
    try {
        whole = wholeValue(credit);
    } catch (const ConversionError&) {
    }
    // Silent either way: a failed save leaves the last saved credit intact.
    if (const auto dir = GetWinDir(); dir && makeDirectories(*dir))
        WriteTextFile(creditPath(*dir), credit, calls_);
    board.setText(decimalText(whole));
}

void CreditFile::mnuLoad_Click(PlayBoard::CreditAccess board)
{
    std::optional<std::string> text;
    if (const auto dir = GetWinDir())
        text = ReadTextFile(creditPath(*dir), CreditTextLimit);
    board.setText("");
    if (text && isCreditText(*text)) {
        board.setText(std::move(*text));
        board.startTimerStop();
    } else {
        board.setText("1000");
    }
}

}  // namespace kestovar
