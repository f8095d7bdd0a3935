/*
 * Runs the registered tests while one PrivateDataDir object lives in main.
 */
#include "private_data_dir.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const kestovar::testing::PrivateDataDir dataDir;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
