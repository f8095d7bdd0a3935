#pragma once
// A board with the File menu's load and save, and a data directory of the
// test's own: XDG_DATA_HOME points into a fresh temporary directory, so no
// test touches the player's real credit file.

#include "credit_file.h"
#include "table.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace kestovar::testing {

struct CreditTable : Table {
    CreditFile file;
    explicit CreditTable(FileCalls calls = {}) : file(calls) { board.setFileCommands(&file); }
    void load() { board.choose(MenuItem::mnuLoad); }
    void save() { board.choose(MenuItem::mnuSave); }
};

// Sets an environment variable for one scope, or unsets it (nullopt).
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedEnv() { set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void set(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

class CreditDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestovar-credit-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Reachable by an unprivileged child too.
        std::filesystem::permissions(root, std::filesystem::perms(0755));
        dataHome.emplace("XDG_DATA_HOME", root);
    }
    void TearDown() override
    {
        dataHome.reset();
        std::error_code ignored;
        if (std::filesystem::exists(dir(), ignored))
            std::filesystem::permissions(dir(), std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root, ignored);
    }

    std::string dir() const { return root + "/kestovar"; }
    std::string path() const { return dir() + "/" + CreditFileName; }

    // Writes bytes as the credit file, the directory made as needed.
    void putFile(std::string_view bytes) const
    {
        std::filesystem::create_directories(dir());
        std::ofstream(path(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The credit file's bytes; none when it is no regular file.
    std::optional<std::string> fileBytes() const
    {
        if (!std::filesystem::is_regular_file(path()))
            return std::nullopt;
        std::ifstream in(path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // What the directory holds: a left-over temporary file shows here.
    std::set<std::string> entries() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir()))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string root;
    std::optional<ScopedEnv> dataHome;
};

// Everything a child process writes to fd, up to its end; closes fd.
inline std::string readAll(int fd)
{
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

}  // namespace kestovar::testing
