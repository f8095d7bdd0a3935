#pragma once
// The File menu's load and save of the credit, and the credit file
// "Drel.ini" behind them.

#include "board.h"

#include <cstddef>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>

namespace kestovar {

inline constexpr const char* CreditFileName = "Drel.ini";

// A credit needs a dozen bytes; a load reads no more than this.
inline constexpr std::size_t CreditTextLimit = 32;

// The directory of the credit file: $XDG_DATA_HOME/kestovar, else
// $HOME/.local/share/kestovar; none when neither variable names one. A
// variable that is empty or relative counts as unset.
std::optional<std::string> GetWinDir();

// The system calls that replace a file. Tests swap one for a failing or
// dying stand-in to reach the paths that a real disk rarely takes.
struct FileCalls {
    static int systemOpenat(int dir, const char* path, int flags, mode_t mode)
    {
        return ::openat(dir, path, flags, mode);
    }

    int (*openat)(int dir, const char* path, int flags, mode_t mode) = systemOpenat;
    int (*flock)(int fd, int operation) = ::flock;
    ssize_t (*write)(int fd, const void* data, std::size_t size) = ::write;
    int (*fsync)(int fd) = ::fsync;
    int (*linkat)(int fromDir, const char* from, int toDir, const char* to, int flags) = ::linkat;
    int (*close)(int fd) = ::close;
    int (*renameat)(int fromDir, const char* from, int toDir, const char* to) = ::renameat;
    int (*unlinkat)(int dir, const char* path, int flags) = ::unlinkat;
};

// Replaces the file at path by one holding exactly text: written to a
// temporary file beside it, flushed to disk and renamed over it, so that a
// failure at any step leaves the old file as it was. A regular file there
// that the player may not write stays too, as does everything while another
// instance of the game is saving. A temporary file that a killed save left
// is removed. True when every step succeeded.
bool WriteTextFile(const std::string& path, std::string_view text, const FileCalls& calls = {});

// The whole content of the regular file at path (a symbolic link to one
// counts); none when there is no such file, it cannot be read, or it holds
// more than limit bytes.
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t limit);

// A text that a load may put into Credit: digits, optionally "." and digits,
// whose whole value is a signed 32-bit number. Every later use of the credit
// converts it, so a load takes nothing else.
bool isCreditText(std::string_view text);

class CreditFile final : public PlayBoard::FileCommands {
public:
    explicit CreditFile(FileCalls calls = {}) : calls_(calls) {}

    void mnuLoad_Click(PlayBoard::CreditAccess creditBox) override;
    void mnuSave_Click(PlayBoard::CreditAccess creditBox) override;

private:
    FileCalls calls_;
};

}  // namespace kestovar
