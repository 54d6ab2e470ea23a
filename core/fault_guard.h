// One guard for every call that can fault: calls into the client, into sibling modules, and
// writes into game memory. Any exception that leaves the guarded call (access violation,
// illegal instruction, divide by zero, a C++ exception of foreign code, a breakpoint, a custom
// code raised by another module) is caught by a structured-exception frame on the current thread
// and reported as a false result; it never reaches the game. Handlers inside the call see it
// first. Guards nest and work on any thread. C++ destructors of the frames that an exception
// skips do not run, so guarded code keeps to plain reads, writes and calls.
#pragma once

#include <type_traits>

using GuardedFn = void (*)(void* context);

// Runs fn(context); true when it returned normally, false when it faulted.
extern "C" bool RunGuarded(GuardedFn fn, void* context);

// Runs a callable under the guard: Guarded([&] { ... }).
template <class F>
bool Guarded(F&& callable)
{
    using Callable = typename std::remove_reference<F>::type;
    return RunGuarded([](void* context) { (*static_cast<Callable*>(context))(); }, &callable);
}
