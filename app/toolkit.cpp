#include "toolkit.h"

#include <QGuiApplication>

namespace kestovar {

void prepareToolkit()
{
    // The table sets its own fonts and colours; reading the desktop's would
    // load a platform theme (GTK under GNOME) that triples start-up and memory.
    QGuiApplication::setDesktopSettingsAware(false);
    // The menu bar belongs to the window, above the table, also on desktops
    // with a global menu.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // Ties the window to the installed desktop entry, whose icon the task bar shows.
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTOVAR_APP_ID));
}

}  // namespace kestovar
