#pragma once
// Every test program keeps the game's files in a fresh directory of its own,
// made at its start and removed at its end: HOME and XDG_DATA_HOME point
// there, so no test reads or writes the player's own credit file, and two
// programs that ctest runs side by side never share one.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kestovar::testing {

class PrivateDataDir {
public:
    PrivateDataDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestovar-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("kestovar tests: no private data directory");
            std::exit(EXIT_FAILURE);
        }
        root_ = pattern;
        const std::filesystem::path home = root_ / "home";
        std::filesystem::create_directories(home);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
    }
    ~PrivateDataDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    PrivateDataDir(const PrivateDataDir&) = delete;
    PrivateDataDir& operator=(const PrivateDataDir&) = delete;

private:
    std::filesystem::path root_;
};

}  // namespace kestovar::testing
