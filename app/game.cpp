#include "game.h"

#include "board_geometry.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWindow>

#include <random>

namespace kestovar {

namespace {

// A window moved before its first show gets its client area at that point
// (static gravity), and the title bar lands above it. The frame belongs
// there: the native window asks for north-west gravity once it has a
// frame-inclusive position, which show() keeps only if the size is already
// final and the widget stands at the same point.
void placeFrame(QWidget& window, QPoint frameTopLeft)
{
    window.layout()->activate();
    window.move(frameTopLeft);
    window.winId();
    window.windowHandle()->setFramePosition(frameTopLeft);
}

}  // namespace

Game::Game()
    : qtTimers_(std::make_unique<QtTimers>([this](Timer t) { tick(t); })),
      systemClock_(std::make_unique<SystemClock>()),
      random_(std::make_unique<ClockSeededRandom>(std::random_device{}()))
{
    start(*qtTimers_, *systemClock_, *random_);
}

Game::Game(TimerHost& timers, Clock& clock, RandomSource& random) { start(timers, clock, random); }

void Game::start(TimerHost& timers, Clock& clock, RandomSource& random)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const double twipsPerPixel = TwipsPerPixel;
    const ScreenGeometry screenTwips{screen.x() * twipsPerPixel, screen.y() * twipsPerPixel,
                                     screen.width() * twipsPerPixel, screen.height() * twipsPerPixel};
    board_ = std::make_unique<PlayBoard>(Services{timers, clock, random, screenTwips});
    board_->setFileCommands(&creditFile_);
    board_->PlayBoard_Load();
    window_ = std::make_unique<PlayBoardWindow>(*board_);
    const FormGeometry& form = board_->form();
    placeFrame(*window_, QPoint(qRound(form.left / TwipsPerPixel), qRound(form.top / TwipsPerPixel)));
}

void Game::tick(Timer timer)
{
    window_->run([&] { board_->tick(timer); });
}

void Game::show() { window_->show(); }

}  // namespace kestovar
