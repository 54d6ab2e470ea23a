#include "core/fault_guard.h"

#include <windows.h>

// Leaves the handler for the guard's resume point with the guard's stack and frame pointers, the
// way __except does; never returns (fault_guard_frame.S).
extern "C" __attribute__((noreturn)) void ResumeGuardedCall(const void* guardRecord);

// Every exception that reaches the guard's frame ends the guarded call, whatever its code or
// flags: faults, but also a C++ exception thrown by code built with the Microsoft compiler
// (0xE06D7363, raised non-continuable, as the client and most sibling plug-ins throw), a
// breakpoint, or any code a foreign module raises. Handlers registered inside the call saw it
// first; whatever they let through would otherwise end the game. A non-continuable exception
// cannot be resumed through the dispatcher, so the handler does not return to it: it unwinds the
// frames inside the call and jumps to the resume point itself. The record is laid out in
// fault_guard_frame.S.
extern "C" EXCEPTION_DISPOSITION __cdecl HandleGuardedFault(EXCEPTION_RECORD* record, void* frame,
                                                           CONTEXT* /*context*/, void* /*dispatcher*/)
{
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;

    // Let frames registered inside the guarded call (the client's own handlers, nested guards)
    // see the unwind before their stack is abandoned.
    RtlUnwind(frame, nullptr, record, nullptr);
    ResumeGuardedCall(frame);
}
