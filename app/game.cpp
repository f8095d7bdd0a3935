#include "game.h"

#include "board_geometry.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <random>

namespace kestovar {

namespace {

// A move before the window exists places its frame (north-west gravity),
// but only while the size stays as it was: the layout's fixed size, settled
// at the first show, would turn it back into a move of the client area
// (static gravity), with the title bar above the centring point.
void placeFrame(QWidget& window, QPoint frameTopLeft)
{
    window.layout()->activate();
    window.move(frameTopLeft);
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
