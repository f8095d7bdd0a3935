// The window's place on the desktop. The offscreen platform is given two
// screens, the primary one not at the desktop's origin; the tests under a
// real X server start their own.
#include "private_data_dir.h"
#include "toolkit.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const kestovar::testing::PrivateDataDir dataDir;
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    if (!dir.isValid() || !config.open(QIODevice::WriteOnly))
        return 1;
    // The offscreen platform makes the screen whose name sorts first the
    // primary one, wherever it is listed.
    config.write(R"({"screens": [
        {"name": "secondary", "x": 0, "y": 0, "width": 1920, "height": 1080,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "primary", "x": 1920, "y": 300, "width": 1024, "height": 768,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    kestovar::prepareToolkit();
    QApplication app(argc, argv);
    kestovar::setUpApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
