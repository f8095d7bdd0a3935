#include "toolkit.h"

#include <QApplication>
#include <QIcon>

namespace kestovar {

namespace {

// Asked for by name, so a machine that has it draws with it.
const QString tableFontFamily = QStringLiteral("ＭＳ Ｐゴシック");

// Where it is missing: Japanese proportional gothics that carry the menu's
// half-width katakana, in the order of how many of the table's texts fit their
// controls with them. Mona, shaped to its metrics, holds every amount and
// caption but the six-digit winnings with a half, which none holds.
const QStringList tableFontStandIns = {
    QStringLiteral("Mona"),         QStringLiteral("Konatu"),           QStringLiteral("Monapo"),
    QStringLiteral("MotoyaLCedar"), QStringLiteral("UmePlus P Gothic"), QStringLiteral("IPAPGothic"),
    QStringLiteral("TakaoPGothic"), QStringLiteral("VL PGothic"),       QStringLiteral("IPAexGothic"),
};

}  // namespace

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

void setUpApplication()
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/cards/icon.bmp")));
    QFont::insertSubstitutions(tableFontFamily, tableFontStandIns);
}

QFont tableFont(int pixelSize, bool bold)
{
    QFont font(tableFontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace kestovar
