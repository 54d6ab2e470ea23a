// Entry point and start of the simulated samp.dll. Loading it does nothing but the C runtime's
// own start-up: the client comes alive only when the game host calls SimClientStart, so a test
// may load and free every build in a process of its own.
#include "sim/client/chat_box.h"
#include "sim/client/client_calls.h"
#include "sim/client/client_faults.h"
#include "sim/client/client_layout.h"
#include "sim/client/client_memory.h"
#include "sim/client/client_network.h"
#include "sim/client/client_world.h"
#include "sim/client/own_list.h"
#include "sim/common/event_sink.h"

#include <windows.h>

#include <cstring>

namespace {

using ScoreboardRoutine = int32_t(__attribute__((thiscall)) *)(void* scoreboard);

bool started;
DWORD startTick;
uint32_t inputObjectDelayMs;
bool inputObjectPublished;
HWND gameWindow;
WNDPROC previousWindowProc;
// What NoteRoutinePatch compares against: the routine's first bytes at the start, copied again
// after the "routine-prologue" fault.
uint8_t originalRoutineBytes[8];
bool routinePatchSeen;

// A module's handle is its load address, found here from an object inside the image. The reference
// count stays unchanged, so asking does not keep the DLL loaded.
uintptr_t OwnBase()
{
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&clientLayout), &self);
    return reinterpret_cast<uintptr_t>(self);
}

uintptr_t RvaOf(const void* address) { return reinterpret_cast<uintptr_t>(address) - OwnBase(); }

bool IsScoreboardRequested() { return GetU32(clientWorld.scoreboardObject, 0) != 0; }

// As the real client: its list shows the cursor so that it can be clicked, and closing the list
// (TAB up, as its close function does) hides it again.
void SetScoreboardRequested(bool requested)
{
    // Also covers TAB coming up after CloseScoreboard has already cleared the word: nothing is
    // recorded and the cursor keeps its mode.
    if (IsScoreboardRequested() == requested)
        return;
    PutU32(clientWorld.scoreboardObject, 0, requested ? 1 : 0);
    RecordSimEvent("scoreboard_requested", EventFields().Bool("requested", requested));
    SetListCursor(requested, requested ? "list_shown" : "list_closed");
}

// TAB held: the client wants its player list shown; released: hidden. The chat box reads the
// keys and characters too.
LRESULT CALLBACK ClientWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Bit 30 is set when the key was already down. Without this test, auto-repeat of a held TAB
    // would bring back a list that CloseScoreboard had just closed.
    const bool firstPress = (lParam & (1 << 30)) == 0;
    if (message == WM_KEYDOWN && wParam == VK_TAB && firstPress)
        SetScoreboardRequested(true);
    else if (message == WM_KEYUP && wParam == VK_TAB)
        SetScoreboardRequested(false);
    HandleChatBoxMessage(message, wParam, lParam);
    // Keys handled above are passed on as well. CallWindowProcA is needed because the previous
    // procedure may be a handle and not a plain function pointer.
    return CallWindowProcA(previousWindowProc, window, message, wParam, lParam);
}

void PublishInputObjectWhenDue()
{
    // The unsigned difference survives the tick counter's wrap: a start at 0xFFFFFFF0 and a tick
    // of 0x10 give 32 ms.
    if (inputObjectPublished || GetTickCount() - startTick < inputObjectDelayMs)
        return;
    PublishInputObject();
    inputObjectPublished = true;
    RecordSimEvent("input_object_ready");
}

void NoteRoutinePatch()
{
    // Reports the first difference only; once it is seen, later changes to the routine add no
    // event.
    if (routinePatchSeen || memcmp(simScoreboardRoutine, originalRoutineBytes, 8) == 0)
        return;
    routinePatchSeen = true;
    RecordSimEvent("scoreboard_routine_patched",
                   EventFields().Str("bytes", HexBytes(simScoreboardRoutine, 8)));
}

void RunFrame(IDirect3DDevice9* device)
{
    PublishInputObjectWhenDue();
    NoteRoutinePatch();
    SetOwnListDevice(device);
    if (!IsScoreboardRequested())
        return;
    // Called through its address in the image, so a patch on its first bytes takes effect. The
    // device has been handed to the list by then, and a new patch is logged before the routine's
    // result.
    auto routine = reinterpret_cast<ScoreboardRoutine>(simScoreboardRoutine);
    const int32_t result = routine(clientWorld.scoreboardObject);
    RecordSimEvent("scoreboard_routine", EventFields().Int("result", result));
}

void RestoreDeviceObjects() {}

int TypeChat(const char* text) { return RunChatText(text) ? 1 : 0; }

void SetPlayer(const SimPlayerSpec* player) { SetRemotePlayer(*player); }

// A rewritten routine is the client's own code from then on: only later changes are patches.
int InjectFaultFor(const char* target, int32_t id)
{
    if (!InjectFault(target, id))
        return 0;
    // The fault rewrites bytes 6 and 7, inside the eight compared, so without a new copy the next
    // frame would report it as a patch. A patch already in place at this point becomes part of the
    // copy too.
    if (strcmp(target, "routine-prologue") == 0)
        memcpy(originalRoutineBytes, simScoreboardRoutine, sizeof originalRoutineBytes);
    return 1;
}

int IsCursorShown() { return CurrentCursorMode() != 0; }

void Reconnect()
{
    ReconnectClient();
    RecordSimEvent("reconnect", EventFields().Hex("player_pool", reinterpret_cast<uintptr_t>(clientWorld.pool)));
}

void Stop()
{
    // The old procedure goes back only while ours is still the window's current one; otherwise
    // this would cut out whoever subclassed after us. It comes before the objects are destroyed
    // because ClientWindowProc reads the scoreboard object on TAB.
    if (gameWindow != nullptr && IsWindow(gameWindow) &&
        GetWindowLongPtrA(gameWindow, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ClientWindowProc))
        SetWindowLongPtrA(gameWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousWindowProc));
    ReleaseOwnListFont();
    DestroyClientObjects();
}

// Filled by position, so the order must follow SimClientApi's fields; two functions of the same
// type swapped here would still compile.
const SimClientApi clientApi = {
    RunFrame, ReleaseOwnListFont, RestoreDeviceObjects, TypeChat, SetPlayer, RemoveRemotePlayer,
    SetServerScoreAndPing, SetServerName, InjectFaultFor, IsCursorShown, Stop, Reconnect,
};

// Addresses in the image are logged relative to its base, so they compare between runs whatever
// the load address. Needs the client objects to exist, as it reads the network game and the pool.
void RecordClientStart()
{
    EventFields fields;
    fields.Str("variant", clientLayout.variant).Int("build", clientLayout.build)
        .Hex("base", OwnBase())
        .Hex("entry_rva", clientLayout.entryRva)
        .Hex("routine_rva", RvaOf(simScoreboardRoutine))
        .Hex("refresh_rva", RvaOf(reinterpret_cast<void*>(&RefreshScoresAndPings)))
        .Hex("bitstream_init_rva", RvaOf(reinterpret_cast<void*>(&InitBitStream)))
        .Hex("bitstream_write_rva", RvaOf(reinterpret_cast<void*>(&WriteBits)))
        .Hex("bitstream_free_rva", RvaOf(reinterpret_cast<void*>(&FreeBitStream)))
        .Hex("sender_rva", RvaOf(simClickPlayerSender))
        .Hex("format_rva", RvaOf(simPlayersFormat))
        .Int("net_interface_offset", clientLayout.netInterfaceOffset)
        .Hex("net_game", reinterpret_cast<uintptr_t>(clientWorld.netGame))
        .Hex("player_pool", reinterpret_cast<uintptr_t>(clientWorld.pool));
    RecordSimEvent("client_start", fields);
}

}  // namespace

extern "C" __declspec(dllexport) const SimClientApi* SimClientStart(const SimClientConfig* config)
{
    // A repeated call gets the same table and its config is ignored. The flag is not cleared by
    // Stop, so the client starts once per load.
    if (started)
        return &clientApi;
    started = true;
    startTick = GetTickCount();
    memcpy(originalRoutineBytes, simScoreboardRoutine, sizeof originalRoutineBytes);
    clientWorld.netInterface = CreateNetInterface();
    CreateClientObjects(*config);
    inputObjectDelayMs = config->inputObjectDelayMs;
    // A delay of 0 publishes the input object right here, before the caller gets the table;
    // otherwise RunFrame does it once the delay has passed.
    PublishInputObjectWhenDue();
    gameWindow = config->window;
    // Subclassing comes after the objects are created, since messages may reach ClientWindowProc
    // from then on. With no window, keys are not read, but chat can still be typed through
    // TypeChat.
    if (gameWindow != nullptr)
        previousWindowProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            gameWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ClientWindowProc)));
    RecordClientStart();
    return &clientApi;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    return TRUE;
}
