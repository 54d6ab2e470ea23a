#include "core/fault_guard.h"

#include <windows.h>

namespace {

// The record that RunGuarded pushes (see fault_guard_frame.S).
struct GuardRecord {
    GuardRecord* previous;
    void* handler;
    DWORD resumeEsp;
    DWORD resumeEbp;
};

// Error-severity codes are faults: access violation, in-page error, illegal or privileged
// instruction, divide by zero, stack overflow, and exceptions raised by foreign code.
bool IsFault(const EXCEPTION_RECORD* record)
{
    return (record->ExceptionCode & 0xC0000000u) == 0xC0000000u
        && (record->ExceptionFlags & EXCEPTION_NONCONTINUABLE) == 0;
}

}  // namespace

extern "C" const DWORD guardResumeAddress;

extern "C" EXCEPTION_DISPOSITION __cdecl HandleGuardedFault(EXCEPTION_RECORD* record, void* frame,
                                                           CONTEXT* context, void* /*dispatcher*/)
{
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;
    if (!IsFault(record))
        return ExceptionContinueSearch;

    // Let frames registered inside the guarded call (the client's own handlers, nested guards)
    // see the unwind before their stack is abandoned.
    RtlUnwind(frame, nullptr, record, nullptr);

    const GuardRecord* guard = static_cast<const GuardRecord*>(frame);
    context->Esp = guard->resumeEsp;
    context->Ebp = guard->resumeEbp;
    context->Eip = guardResumeAddress;
    return ExceptionContinueExecution;
}
