// The faults a simulated family module raises on purpose: the ones a reader of its record or a
// caller of its exports must survive.
#pragma once

// A read of a committed page that allows no access: the fault a stale pointer gives.
void FaultOnNoAccessPage();
// What a C++ throw of a Microsoft-built module looks like to structured exception handling:
// 0xE06D7363, raised non-continuable.
void RaiseMicrosoftCppException();
// An int3 left in release code.
void RaiseBreakpoint();

// The exports of a copy named in the environment variable SIM_SIBLING_FAULTS (read at each
// call; entries "FILE=KIND" separated by blanks or commas, FILE as the copy's own file name in
// any case, KIND "access", "throw" or "break") raise that fault after recording their call.
void RaiseExportFaultIfAsked();

void PrepareSiblingFaults();   // at process attach: the no-access page
void ReleaseSiblingFaults();   // at process detach
