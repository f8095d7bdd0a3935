// The window tests need one QApplication for the whole program.
#include "private_data_dir.h"
#include "toolkit.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const kestovar::testing::PrivateDataDir dataDir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kestovar::prepareToolkit();
    QApplication app(argc, argv);
    kestovar::setUpApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
