// Where the test programs find the build's other outputs, and running one of their own cases
// in a fresh process.
#pragma once

#include <string>

// The folder of the running test program (build/bin), with a trailing backslash.
std::string BinFolder();
// build/bin/clients/<variant>/samp.dll
std::string ClientDllPath(const std::string& variant);
// Runs this test program again with only `testName` (a DISABLED_ case included); its exit code.
int RunSelfChild(const std::string& testName);
