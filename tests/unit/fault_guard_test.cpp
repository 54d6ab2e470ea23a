/*
 * Checks that Guarded runs a callable and returns true when it finishes, or false when a processor
 * fault or raised exception ends it early. Faults come from touching pages that lack the needed
 * access, other exceptions from the raisedCases table that the later tests loop over. The bodies
 * write to captured locals, so a test can tell how far each one got. Further tests compare state
 * from before and after a failure: live values, the x87 control word and the head of the thread's
 * exception chain. The inline assembly ties the code to 32-bit x86.
 */
#include "core/fault_guard.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// A page that faults on every access, at a real user-space address.
struct NoAccessPage {
    // The page is committed yet inaccessible, so the address stays taken for the object's lifetime
    // and no other allocation can land there and make the access succeed.
    void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    ~NoAccessPage() { VirtualFree(page, 0, MEM_RELEASE); }
    uintptr_t address() const { return reinterpret_cast<uintptr_t>(page); }
};

struct ReadOnlyPage {
    void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READONLY);
    ~ReadOnlyPage() { VirtualFree(page, 0, MEM_RELEASE); }
};

TEST(FaultGuard, NormalCallReportsSuccessAndRunsOnce)
{
    int runs = 0;
    EXPECT_TRUE(Guarded([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
}

TEST(FaultGuard, RealFaultsBecomeFailure)
{
    NoAccessPage noAccess;
    ReadOnlyPage readOnly;
    // With a null page the accesses below would still fault, but at low addresses, and the test
    // would pass without trying page protection.
    ASSERT_NE(noAccess.page, nullptr);
    ASSERT_NE(readOnly.page, nullptr);

    volatile int sink = 0;
    // Stays 0 only if each body is abandoned at its faulting access; a handler that resumed behind
    // it would raise the count.
    int reachedAfterFault = 0;
    EXPECT_FALSE(Guarded([&] {
        sink = *reinterpret_cast<volatile int*>(noAccess.address() + 16);
        ++reachedAfterFault;
    })) << "read of a no-access page";
    EXPECT_FALSE(Guarded([&] {
        *static_cast<volatile int*>(readOnly.page) = 7;
        ++reachedAfterFault;
    })) << "write to a read-only page";
    EXPECT_FALSE(Guarded([&] {
        // Here the instruction fetch faults, so the instruction pointer itself is at the bad
        // address rather than inside the lambda.
        auto unmapped = reinterpret_cast<void (*)()>(noAccess.address());
        unmapped();
        ++reachedAfterFault;
    })) << "call into inaccessible memory";
    EXPECT_EQ(reachedAfterFault, 0);
    (void)sink;
}

TEST(FaultGuard, CalleeSavedRegistersSurviveAFault)
{
    NoAccessPage noAccess;
    // Enough live values across the guarded call that the compiler keeps some in EBX/ESI/EDI.
    volatile int a = 11, b = 22, c = 33, d = 44;
    // Starts at 33, 110, 231 and 484. Three rounds add 3, 6, 9 and 12, giving the 36, 116, 240 and
    // 496 expected below; a register lost in a fault would spoil a sum.
    int x = a * 3, y = b * 5, z = c * 7, w = d * 11;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Guarded([&] { (void)*reinterpret_cast<volatile int*>(noAccess.address()); }));
        x += 1; y += 2; z += 3; w += 4;
    }
    EXPECT_EQ(x, 36);
    EXPECT_EQ(y, 116);
    EXPECT_EQ(z, 240);
    EXPECT_EQ(w, 496);
}

TEST(FaultGuard, NestedGuardsCatchAtTheInnermostAndOuterGoesOn)
{
    NoAccessPage noAccess;
    // Starts as the opposite of the expected result, so the check also proves that the outer body
    // assigned it after the inner fault.
    bool inner = true;
    int afterInner = 0;
    bool outer = Guarded([&] {
        inner = Guarded([&] { (void)*reinterpret_cast<volatile int*>(noAccess.address()); });
        ++afterInner;
    });
    EXPECT_TRUE(outer);
    EXPECT_FALSE(inner);
    EXPECT_EQ(afterInner, 1);

    // A fault after an inner guard finished is caught by the outer one.
    bool innerOk = false;
    outer = Guarded([&] {
        innerOk = Guarded([] {});
        (void)*reinterpret_cast<volatile int*>(noAccess.address());
    });
    EXPECT_TRUE(innerOk);
    EXPECT_FALSE(outer);
}

// Exits with 1 only if the fault was caught and a second guard on the same thread then ran
// normally.
DWORD WINAPI FaultOnThread(LPVOID page)
{
    bool caught = !Guarded([&] { (void)*static_cast<volatile int*>(page); });
    bool fine = Guarded([] {});
    return caught && fine ? 1 : 0;
}

TEST(FaultGuard, WorksOnAnyThread)
{
    NoAccessPage noAccess;
    HANDLE threads[2];
    for (HANDLE& thread : threads)
        thread = CreateThread(nullptr, 0, FaultOnThread, noAccess.page, 0, nullptr);
    // A thread still running after ten seconds reports STILL_ACTIVE (259) as its exit code, so the
    // comparison with 1 fails for it too.
    WaitForMultipleObjects(2, threads, TRUE, 10000);
    for (HANDLE thread : threads) {
        DWORD code = 0;
        GetExitCodeThread(thread, &code);
        EXPECT_EQ(code, 1u);
        CloseHandle(thread);
    }
}

// Exceptions that are not access faults: what foreign code raises through the guard.
struct RaisedCase {
    const char* what;
    void (*raise)();
};

void RaiseMicrosoftCppException()
{
    // What a throw compiled by the Microsoft compiler raises: magic number, object, throw info.
    const ULONG_PTR arguments[3] = {0x19930520, 0, 0};
    RaiseException(0xE06D7363, EXCEPTION_NONCONTINUABLE, 3, arguments);
}
void RaiseBreakpoint() { __asm__ volatile("int3"); }
// Without the non-continuable flag a handler may resume, and RaiseException would then return to
// its caller; the reachedAfterRaise check would notice that.
void RaiseCustomContinuableCode() { RaiseException(0x2000BEEF, 0, 0, nullptr); }
void RaiseCustomNonContinuableCode() { RaiseException(0xE0000042, EXCEPTION_NONCONTINUABLE, 0, nullptr); }

// A new row is picked up by every loop below, and the thread test takes its expected count from
// the array's size.
const RaisedCase raisedCases[] = {
    {"C++ exception of Microsoft-built code, non-continuable", RaiseMicrosoftCppException},
    {"breakpoint", RaiseBreakpoint},
    {"custom code, continuable", RaiseCustomContinuableCode},
    {"custom code, non-continuable", RaiseCustomNonContinuableCode},
};

TEST(FaultGuard, RaisedExceptionsOfAnyKindEndTheCallAsFailure)
{
    for (const RaisedCase& c : raisedCases) {
        int reachedAfterRaise = 0;
        EXPECT_FALSE(Guarded([&] {
            c.raise();
            ++reachedAfterRaise;
        })) << c.what;
        EXPECT_EQ(reachedAfterRaise, 0) << c.what;
        EXPECT_TRUE(Guarded([] {})) << c.what << ": the guard works again afterwards";
    }
}

TEST(FaultGuard, RaisedExceptionsAreCaughtByTheInnermostGuard)
{
    for (const RaisedCase& c : raisedCases) {
        bool inner = true;
        int afterInner = 0;
        const bool outer = Guarded([&] {
            inner = Guarded([&] { c.raise(); });
            ++afterInner;
        });
        EXPECT_TRUE(outer) << c.what;
        EXPECT_FALSE(inner) << c.what;
        EXPECT_EQ(afterInner, 1) << c.what;
    }
}

// Guarded returns false for a caught exception, which adds 1, so the exit code is the number of
// kinds caught: 4 for the present table.
DWORD WINAPI RaiseEveryKindOnThread(LPVOID)
{
    int caught = 0;
    for (const RaisedCase& c : raisedCases)
        caught += Guarded([&] { c.raise(); }) ? 0 : 1;
    return static_cast<DWORD>(caught);
}

TEST(FaultGuard, RaisedExceptionsAreCaughtOnAnotherThread)
{
    HANDLE thread = CreateThread(nullptr, 0, RaiseEveryKindOnThread, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    DWORD caught = 0;
    GetExitCodeThread(thread, &caught);
    CloseHandle(thread);
    EXPECT_EQ(caught, sizeof raisedCases / sizeof raisedCases[0]);
}

// Stores the 16-bit control word, which holds the precision, rounding and exception mask bits,
// without changing the unit's state.
uint16_t ReadX87ControlWord()
{
    uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

// Code after a guard computes as before it: the x87 precision and rounding survive an exception
// (Wine's dispatcher reinitialises the unit, which would leave 64-bit precision behind).
TEST(FaultGuard, FloatingPointControlSurvivesExceptions)
{
    NoAccessPage noAccess;
    // Each later reading is compared with this one value and not with a constant, so the test
    // doesn't depend on the mode the process started in.
    const uint16_t before = ReadX87ControlWord();
    EXPECT_FALSE(Guarded([&] { (void)*reinterpret_cast<volatile int*>(noAccess.address()); }));
    EXPECT_EQ(ReadX87ControlWord(), before);
    for (const RaisedCase& c : raisedCases) {
        EXPECT_FALSE(Guarded([&] { c.raise(); })) << c.what;
        EXPECT_EQ(ReadX87ControlWord(), before) << c.what;
    }
}

TEST(FaultGuard, RepeatedFaultsLeaveTheFrameChainAsItWas)
{
    NoAccessPage noAccess;
    void* chainBefore = nullptr;
    // On 32-bit Windows fs:0 holds the head of the thread's chain of exception registrations.
    __asm__ volatile("movl %%fs:0, %0" : "=r"(chainBefore));
    // Offsets 0 to 999 keep each four-byte read inside the 4096-byte page and include unaligned
    // addresses.
    for (int i = 0; i < 1000; ++i)
        ASSERT_FALSE(Guarded([&] { (void)*reinterpret_cast<volatile int*>(noAccess.address() + i); }));
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(Guarded([] { RaiseMicrosoftCppException(); }));
    void* chainAfter = nullptr;
    __asm__ volatile("movl %%fs:0, %0" : "=r"(chainAfter));
    // A registration left behind by any of the 1100 failed calls, or one removed too many, would
    // show as a different head.
    EXPECT_EQ(chainBefore, chainAfter);
}

}  // namespace
