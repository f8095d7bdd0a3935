/*
 * Sets Qt up before and after the application object, then runs the game.
 */
#include "game.h"
#include "toolkit.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    kestovar::prepareToolkit();
    QApplication app(argc, argv);
    kestovar::setUpApplication();
    kestovar::Game game;
    game.show();
    return app.exec();
}
