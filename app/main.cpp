#include "game.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The table sets its own fonts and colours; reading the desktop's would
    // load a platform theme (GTK under GNOME) that triples start-up and memory.
    QGuiApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    kestovar::Game game;
    game.show();
    return app.exec();
}
