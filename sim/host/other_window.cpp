/*
 * Runs a second window on its own thread and switches the foreground between it and the game
 * window. The first switch to it starts the thread, which creates the window hidden, signals that
 * it is ready and pumps messages until WM_QUIT. Later switches only show or hide that window and
 * wait until the foreground has really changed. Both threads share one static record, without a
 * lock: the game's thread fills in the position before starting the other, and reads the window
 * handle after the ready event.
 */
#include "sim/host/other_window.h"

#include "sim/common/event_sink.h"
#include "sim/host/game_clock.h"
#include "sim/host/game_window.h"

#include <windows.h>

namespace {

// Bounds both the wait for the window to be created and the wait for its thread to end.
constexpr DWORD readyWaitMs = 10000;
constexpr DWORD foregroundWaitMs = 5000;

struct OtherProgram {
    HANDLE thread;
    DWORD threadId;
    HANDLE ready;  // set once the window exists
    HWND window;
    RECT place;    // where the game window is on the screen
};
// All zero until the first start; a null `thread` means that nothing is running.
OtherProgram other;

// Presses that land on the other window instead of the game's (`other_input`).
LRESULT CALLBACK OtherWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
        RecordSimEvent("other_input", EventFields().Str("message", message == WM_LBUTTONDOWN ? "WM_LBUTTONDOWN"
                                                                                             : "WM_RBUTTONDOWN"));
    return DefWindowProcA(window, message, wParam, lParam);
}

DWORD WINAPI RunOtherProgram(LPVOID)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = OtherWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "SimOtherProgram";
    RegisterClassA(&windowClass);
    const RECT& r = other.place;
    other.window = CreateWindowExA(0, windowClass.lpszClassName, "Another program", WS_POPUP, r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, nullptr, nullptr, windowClass.hInstance,
                                   nullptr);
    // Set even when the window could not be created, so StartOtherProgram does not sit out its
    // whole wait; the null handle tells it of the failure.
    SetEvent(other.ready);
    MSG message;
    // Ends on WM_QUIT (0) and on an error (-1) alike.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // DestroyWindow works only on the thread that created the window, so it is done here and not
    // in CloseOtherWindow.
    if (other.window != nullptr)
        DestroyWindow(other.window);
    return 0;
}

bool StartOtherProgram()
{
    if (other.thread != nullptr)
        return other.window != nullptr;
    // Must come before CreateThread, as the new thread reads the rectangle to place its window.
    GetWindowRect(GameWindow(), &other.place);
    other.ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    other.thread = CreateThread(nullptr, 0, RunOtherProgram, nullptr, 0, &other.threadId);
    if (other.thread == nullptr)
        return false;
    WaitForSingleObject(other.ready, readyWaitMs);
    return other.window != nullptr;
}

// Waits for the foreground to reach `window`, handling what the other thread sends the game's
// meanwhile (its activation messages). Timed by the real performance counter: GetTickCount
// stands still under `clock stop`.
bool WaitForForeground(HWND window)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Multiplied before dividing to stay in whole ticks: at 10,000,000 ticks a second, 5000 ms
    // gives 50,000,000 ticks.
    const int64_t due = ReadRealPerformanceCounter() + frequency.QuadPart * foregroundWaitMs / 1000;
    MSG message;
    while (GetForegroundWindow() != window) {
        if (ReadRealPerformanceCounter() > due)
            return false;
        // Even with PM_NOREMOVE, PeekMessage delivers messages sent from other threads to the
        // window procedure. Posted ones stay queued for the game's normal pump.
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
        Sleep(5);
    }
    return true;
}

bool RecordForeground(const char* which, bool ok)
{
    RecordSimEvent("foreground", EventFields().Str("window", which).Bool("ok", ok));
    return ok;
}

}  // namespace

bool BringOtherWindowToFront()
{
    if (!StartOtherProgram())
        return RecordForeground("other", false);
    ShowWindow(other.window, SW_SHOW);
    SetForegroundWindow(other.window);
    return RecordForeground("other", WaitForForeground(other.window));
}

bool BringGameWindowToFront()
{
    // The other window does not exist if this is called before it was ever brought to the front.
    if (other.window != nullptr)
        ShowWindow(other.window, SW_HIDE);
    SetForegroundWindow(GameWindow());
    SetFocus(GameWindow());
    return RecordForeground("game", WaitForForeground(GameWindow()));
}

void CloseOtherWindow()
{
    if (other.thread == nullptr)
        return;
    // Sent to the thread because WM_QUIT belongs to a message queue, not to a window; it makes
    // GetMessageA in RunOtherProgram return 0.
    PostThreadMessageA(other.threadId, WM_QUIT, 0, 0);
    WaitForSingleObject(other.thread, readyWaitMs);
    CloseHandle(other.thread);
    CloseHandle(other.ready);
    // Back to the initial state, so a later BringOtherWindowToFront starts a new thread instead of
    // using closed handles.
    other = OtherProgram{};
}
