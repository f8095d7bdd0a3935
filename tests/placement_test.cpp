// Where the board opens: centred, frame and all, on the primary screen.
//
// The board is 11655 x 7410 twips outside, 15 twips a pixel. On a 1024 x 768
// screen its frame's top-left stands 1852.5 twips (123.5 px) from the screen's
// left and 2055 twips (137 px) from its top; the window lands on a whole
// pixel, either neighbour of a half.
#include "shown_game.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestovar::testing {
namespace {

constexpr double leftOn1024Px = 1852.5 / 15;
constexpr int topOn768Px = 2055 / 15;

// The offscreen primary screen: 1024 x 768 at (1920, 300), right of and
// lower than a larger screen at the desktop's origin.
TEST(PlacementOffscreen, TheBoardOpensOnThePrimaryScreenCentredThere)
{
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(primary, QRect(1920, 300, 1024, 768)) << "the offscreen platform did not take the screens";
    ShownGame t;
    EXPECT_EQ(t.board().form().left, 1920 * 15 + 1852.5f);
    EXPECT_EQ(t.board().form().top, 300 * 15 + 2055);
    const QRect frame = t.window().frameGeometry();
    EXPECT_LE(std::abs(frame.left() - (1920 + leftOn1024Px)), 0.5) << frame.left();
    EXPECT_EQ(frame.top(), 300 + topOn768Px);
    EXPECT_TRUE(primary.contains(frame));
    EXPECT_EQ(t.window().screen(), QGuiApplication::primaryScreen());
}

// ---------------------------------------------------------------------------
// The real program on a private X server

constexpr std::chrono::seconds patience{30};

// One connection to the private server, read directly, not through Qt.
class XDisplay {
public:
    explicit XDisplay(const QByteArray& name) : connection_(xcb_connect(name.constData(), nullptr))
    {
        if (xcb_connection_has_error(connection_) == 0)
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~XDisplay() { xcb_disconnect(connection_); }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool ok() const { return root_ != XCB_NONE; }
    xcb_window_t root() const { return root_; }

    xcb_atom_t atom(const char* name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr),
            &std::free);
        return reply ? reply->atom : XCB_NONE;
    }

    // The 32-bit items of a property; empty when the window lacks it.
    std::vector<std::uint32_t> cardinals(xcb_window_t window, xcb_atom_t property)
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                                   nullptr),
            &std::free);
        if (!reply || reply->format != 32)
            return {};
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return {data, data + xcb_get_property_value_length(reply.get()) / 4};
    }

    bool viewable(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr),
            &std::free);
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    std::vector<xcb_window_t> children(xcb_window_t window)
    {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> reply(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr), &std::free);
        if (!reply)
            return {};
        const xcb_window_t* first = xcb_query_tree_children(reply.get());
        return {first, first + xcb_query_tree_children_length(reply.get())};
    }

    // The top-left of a window's client area on the screen.
    QPoint onScreen(xcb_window_t window)
    {
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
            xcb_translate_coordinates_reply(connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0),
                                            nullptr),
            &std::free);
        return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
    }

    // A viewable window, at any depth, that the given process owns.
    std::optional<xcb_window_t> shownWindowOf(qint64 pid)
    {
        const xcb_atom_t netWmPid = atom("_NET_WM_PID");
        std::vector<xcb_window_t> queue{root_};
        while (!queue.empty()) {
            const xcb_window_t w = queue.back();
            queue.pop_back();
            const auto owner = cardinals(w, netWmPid);
            if (!owner.empty() && owner[0] == pid && viewable(w))
                return w;
            for (xcb_window_t child : children(w))
                queue.push_back(child);
        }
        return std::nullopt;
    }

    // Mapping, reparenting and property changes of the window and of its
    // children wake waitFor().
    void watch(xcb_window_t window)
    {
        const std::uint32_t mask =
            XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }

    // Waits on the server's events, never on a timer, until ready() holds.
    bool waitFor(const std::function<bool()>& ready)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            if (ready())
                return true;
            bool any = false;
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                std::free(event);
                any = true;
            }
            if (any)
                continue;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_))
                return false;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()));
        }
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
};

// A program that runs while the object lives.
class Program {
public:
    Program(const QString& name, const QStringList& arguments, const QProcessEnvironment& environment)
    {
        process_.setProcessEnvironment(environment);
        process_.start(name, arguments);
        process_.waitForStarted();
    }
    ~Program()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// Xvfb with a 1024 x 768 screen, on a display number of its own choosing.
class XServer {
public:
    XServer()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return;
        const QStringList arguments{
            QStringLiteral("-displayfd"),  QStringLiteral("1"),         QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")};
        xvfb_ = std::make_unique<Program>(QStringLiteral("Xvfb"), arguments, QProcessEnvironment::systemEnvironment());
        QByteArray number;
        while (!number.endsWith('\n') && xvfb_->process().waitForReadyRead(patience.count() * 1000))
            number += xvfb_->process().readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return;
        name_ = ':' + number.trimmed();
        display_ = std::make_unique<XDisplay>(name_);
    }
    bool running() const { return display_ && display_->ok(); }
    XDisplay& display() { return *display_; }

    // The environment of a program on this server, with its own empty
    // configuration and data: nothing of the developer's desktop applies.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(name_));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

private:
    std::unique_ptr<Program> xvfb_;  // outlives the connection below
    QByteArray name_;
    std::unique_ptr<XDisplay> display_;
    QTemporaryDir home_;
};

class PlacementX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.running())
            GTEST_SKIP() << "Xvfb is not installed or did not start; scripts/packages.sh installs it";
        x().watch(x().root());
    }

    // The board's window once it is shown, its frame's extents (left,
    // right, top, bottom) with it when a window manager gives them.
    std::optional<xcb_window_t> waitForTheBoard(bool framed)
    {
        const xcb_atom_t extentsAtom = x().atom("_NET_FRAME_EXTENTS");
        std::optional<xcb_window_t> window;
        const bool shown = x().waitFor([&] {
            if (!window && (window = x().shownWindowOf(game->process().processId())))
                x().watch(*window);
            if (window && framed)
                extents = x().cardinals(*window, extentsAtom);
            return window && (!framed || extents.size() == 4);
        });
        return shown ? window : std::nullopt;
    }

    // The game as a player starts it.
    void startTheGame()
    {
        game = std::make_unique<Program>(QStringLiteral(KESTOVAR_PROGRAM), QStringList(), server.environment());
        ASSERT_EQ(game->process().state(), QProcess::Running) << KESTOVAR_PROGRAM;
    }

    XServer server;
    XDisplay& x() { return server.display(); }
    std::unique_ptr<Program> game;
    std::vector<std::uint32_t> extents;
};

TEST_F(PlacementX11, UnderAWindowManagerTheFrameStandsAtTheCentre)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        GTEST_SKIP() << "openbox is not installed; scripts/packages.sh installs it";
    const Program openbox(QStringLiteral("openbox"), {}, server.environment());
    const xcb_atom_t wmCheck = x().atom("_NET_SUPPORTING_WM_CHECK");
    ASSERT_TRUE(x().waitFor([&] { return !x().cardinals(x().root(), wmCheck).empty(); })) << "openbox did not start";

    ASSERT_NO_FATAL_FAILURE(startTheGame());
    const std::optional<xcb_window_t> window = waitForTheBoard(true);
    ASSERT_TRUE(window) << "the board was not shown in a frame";
    ASSERT_GT(extents[2], 0u) << "a frame without a title bar shows nothing of the fault";

    const QPoint client = x().onScreen(*window);
    const QPoint frame = client - QPoint(static_cast<int>(extents[0]), static_cast<int>(extents[2]));
    EXPECT_LE(std::abs(frame.x() - leftOn1024Px), 0.5) << frame.x();
    EXPECT_EQ(frame.y(), topOn768Px) << "client area at " << client.y() << ", title bar " << extents[2];
}

// Without a window manager the window still says where its frame belongs:
// its position, with north-west gravity, so that any manager puts the
// frame's top-left there rather than the client area's.
TEST_F(PlacementX11, TheWindowAsksForItsFrameAtTheCentre)
{
    ASSERT_NO_FATAL_FAILURE(startTheGame());
    const std::optional<xcb_window_t> window = waitForTheBoard(false);
    ASSERT_TRUE(window) << "the board was not shown";

    // WM_SIZE_HINTS: flags, x, y, ..., and the gravity last of 18 items.
    constexpr std::uint32_t userPosition = 1, programPosition = 4, windowGravity = 512;
    constexpr std::uint32_t northWest = 1;
    const auto hints = x().cardinals(*window, XCB_ATOM_WM_NORMAL_HINTS);
    ASSERT_EQ(hints.size(), 18u);
    EXPECT_NE(hints[0] & (userPosition | programPosition), 0u) << "no position asked for";
    EXPECT_LE(std::abs(static_cast<std::int32_t>(hints[1]) - leftOn1024Px), 0.5) << hints[1];
    EXPECT_EQ(static_cast<std::int32_t>(hints[2]), topOn768Px);
    EXPECT_NE(hints[0] & windowGravity, 0u) << "no gravity given";
    EXPECT_EQ(hints[17], northWest) << "the frame's top-left would not stand at the asked position";
    const QPoint client = x().onScreen(*window);
    EXPECT_LE(std::abs(client.x() - leftOn1024Px), 0.5) << client.x();
    EXPECT_EQ(client.y(), topOn768Px);
}

}  // namespace
}  // namespace kestovar::testing
