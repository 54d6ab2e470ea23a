/*
 * Receives the calls made by the game's fixed routines, records whether object, argument and call
 * site were the expected ones, and runs the host's hooks around a device reset. PrepareGameCalls
 * has to run before any routine, because it stores the hooks and fills the slots the routines load
 * from. ResetThroughPair keeps the pair number in a shared variable while its routine runs, which
 * is how the before and after functions know the site to expect. RunPerFrameRoutine learns from a
 * shared counter whether the frame function was reached.
 */
#include "sim/host/game_calls.h"

#include "sim/common/event_sink.h"
#include "sim/host/game_device.h"
#include "sim/host/game_memory_map.h"

extern "C" {
// The fixed symbol names let assembly code refer to these without C++ name mangling or
// calling-convention decoration.
void GameFrameRoutine() __asm__("sim_game_frame_routine");
extern HRESULT (*const gameResetRoutines[GAME_RESET_PAIRS])() __asm__("sim_game_reset_routines");
}

void __attribute__((thiscall)) GameFrameFunction(void* game) __asm__("sim_game_frame_function");
int32_t __attribute__((thiscall)) GameBeforeReset(void* renderer, D3DPRESENT_PARAMETERS* parameters)
    __asm__("sim_game_before_reset");
int32_t __attribute__((thiscall)) GameAfterReset(void* renderer) __asm__("sim_game_after_reset");
HRESULT GameResetDevice() __asm__("sim_game_reset_device");

namespace {

// The objects the game passes in ECX; a tag makes a stray pointer easy to tell apart.
struct GameObject {
    uint32_t tag;
};
GameObject frameObject = {0x454D4146};   // "FAME"
GameObject renderObject = {0x444E4552};  // "REND"

DeviceResetHooks resetHooks;
D3DPRESENT_PARAMETERS* resetParameters;
int64_t frameFunctionCalls;
// -1 outside a reset; the functions below test for it before using it as an index.
int currentPair = -1;

// Indexed by pair, so the order must match afterSites and gameResetRoutines.
const uintptr_t beforeSites[GAME_RESET_PAIRS] = {
    GAME_RESET_BEFORE_0, GAME_RESET_BEFORE_1, GAME_RESET_BEFORE_2, GAME_RESET_BEFORE_3,
    GAME_RESET_BEFORE_4, GAME_RESET_BEFORE_5, GAME_RESET_BEFORE_6, GAME_RESET_BEFORE_7,
    GAME_RESET_BEFORE_8, GAME_RESET_BEFORE_9, GAME_RESET_BEFORE_10, GAME_RESET_BEFORE_11,
    GAME_RESET_BEFORE_12};
const uintptr_t afterSites[GAME_RESET_PAIRS] = {
    GAME_RESET_AFTER_0, GAME_RESET_AFTER_1, GAME_RESET_AFTER_2, GAME_RESET_AFTER_3,
    GAME_RESET_AFTER_4, GAME_RESET_AFTER_5, GAME_RESET_AFTER_6, GAME_RESET_AFTER_7,
    GAME_RESET_AFTER_8, GAME_RESET_AFTER_9, GAME_RESET_AFTER_10, GAME_RESET_AFTER_11,
    GAME_RESET_AFTER_12};

// A relative call is 5 bytes long, so its site lies 5 before the return address: 0x53EBA7 gives
// 0x53EBA2.
uintptr_t ReturnSite(void* returnAddress) { return reinterpret_cast<uintptr_t>(returnAddress) - 5; }

}  // namespace

void __attribute__((thiscall)) GameFrameFunction(void* game)
{
    ++frameFunctionCalls;
    // `direct` is false when the call came through other code, such as a plug-in's hook that
    // passes it on.
    RecordSimEvent("frame_fn", EventFields().Bool("this_ok", game == &frameObject)
                                   .Bool("direct", ReturnSite(__builtin_return_address(0)) ==
                                                       GAME_FRAME_CALL_SITE));
}

int32_t __attribute__((thiscall)) GameBeforeReset(void* renderer, D3DPRESENT_PARAMETERS* parameters)
{
    const bool direct = currentPair >= 0 &&
                        ReturnSite(__builtin_return_address(0)) == beforeSites[currentPair];
    RecordSimEvent("reset_before", EventFields().Int("pair", currentPair)
                                       .Bool("this_ok", renderer == &renderObject)
                                       .Bool("argument_ok", parameters == resetParameters)
                                       .Bool("direct", direct));
    // Direct3D 9 fails a Reset while default-pool resources are still alive, so the release
    // belongs here, ahead of GameResetDevice.
    if (resetHooks.releaseDeviceObjects != nullptr)
        resetHooks.releaseDeviceObjects();
    return 1;
}

HRESULT GameResetDevice()
{
    return resetHooks.resetDevice != nullptr ? resetHooks.resetDevice() : E_FAIL;
}

int32_t __attribute__((thiscall)) GameAfterReset(void* renderer)
{
    const bool direct = currentPair >= 0 &&
                        ReturnSite(__builtin_return_address(0)) == afterSites[currentPair];
    RecordSimEvent("reset_after", EventFields().Int("pair", currentPair)
                                      .Bool("this_ok", renderer == &renderObject)
                                      .Bool("direct", direct));
    if (resetHooks.restoreDeviceObjects != nullptr)
        resetHooks.restoreDeviceObjects();
    return 1;
}

void PrepareGameCalls(const DeviceResetHooks& hooks, D3DPRESENT_PARAMETERS* presentParameters)
{
    resetHooks = hooks;
    resetParameters = presentParameters;
    GameVariable<void*>(GAME_FRAME_OBJECT_SLOT) = &frameObject;
    GameVariable<void*>(GAME_RENDER_OBJECT_SLOT) = &renderObject;
    GameVariable<void*>(GAME_PRESENT_PARAMS_SLOT) = presentParameters;
    // The routines reach the reset through this pointer, which makes GameResetDevice and its hook
    // the one place where the device is reset.
    GameVariable<void*>(GAME_DEVICE_RESET_SLOT) = reinterpret_cast<void*>(&GameResetDevice);
}

bool RunPerFrameRoutine()
{
    const int64_t before = frameFunctionCalls;
    GameFrameRoutine();
    return frameFunctionCalls != before;
}

HRESULT ResetThroughPair(int pair)
{
    if (pair < 0 || pair >= GAME_RESET_PAIRS)
        return E_INVALIDARG;
    // The reference count is recorded here and again at the end, so that a reset that leaves extra
    // references behind shows as a difference.
    RecordSimEvent("reset_begin", EventFields().Int("pair", pair).Int("device_refs", DeviceReferenceCount()));
    currentPair = pair;
    const HRESULT result = gameResetRoutines[pair]();
    // A call that arrives after this is recorded with pair -1 and as not direct.
    currentPair = -1;
    RecordSimEvent("reset_end", EventFields().Int("pair", pair).Hex("result", static_cast<uint32_t>(result))
                                    .Int("device_refs", DeviceReferenceCount()));
    return result;
}

uintptr_t GameFrameObjectAddress() { return reinterpret_cast<uintptr_t>(&frameObject); }
uintptr_t GameFrameFunctionAddress() { return reinterpret_cast<uintptr_t>(&GameFrameFunction); }
uintptr_t GameBeforeResetAddress() { return reinterpret_cast<uintptr_t>(&GameBeforeReset); }
uintptr_t GameAfterResetAddress() { return reinterpret_cast<uintptr_t>(&GameAfterReset); }
