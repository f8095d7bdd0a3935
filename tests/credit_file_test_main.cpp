// The credit file tests, and the later run of the game that some of them
// start: "--load-credit" loads the credit on a fresh board and prints it.
#include "credit_fixture.h"
#include "private_data_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--load-credit") == 0) {
        kestovar::testing::CreditTable t;
        t.load();
        std::cout << "Credit=" << t.text(kestovar::Box::Credit) << " TimerStop "
                  << (t.board.running(kestovar::Timer::TimerStop) ? "running" : "stopped") << "\n";
        return 0;
    }
    // The later run reads the directory that its test gave it.
    const kestovar::testing::PrivateDataDir dataDir;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
