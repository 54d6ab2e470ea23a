// The robustness suite: small counts by default (inside `make test`), full ones with --full.
// The figures are printed after the tests, one a line, whatever their outcome.
#include "robustness.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    robustness::ParseArguments(argc, argv);
    robustness::InstallExceptionCounter();
    const int result = RUN_ALL_TESTS();
    robustness::PrintFigures();
    return result;
}
