#include "game.h"

#include "board_geometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <random>

namespace kestovar {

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
    const double twips = TwipsPerPixel;
    board_ = std::make_unique<PlayBoard>(
        Services{timers, clock, random, ScreenSize{screen.width() * twips, screen.height() * twips}});
    board_->setFileCommands(&creditFile_);
    board_->PlayBoard_Load();
    window_ = std::make_unique<PlayBoardWindow>(*board_);
    const FormGeometry& form = board_->form();
    window_->move(qRound(form.left / TwipsPerPixel), qRound(form.top / TwipsPerPixel));
}

void Game::tick(Timer timer)
{
    window_->run([&] { board_->tick(timer); });
}

void Game::show() { window_->show(); }

}  // namespace kestovar
