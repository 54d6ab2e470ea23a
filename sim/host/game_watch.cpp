/*
 * Shows what other modules did to the game's memory by comparing it around each frame.
 * SetWatchedGameValues plants known values before the frame, and RecordGameChanges reads them back
 * afterwards and records each difference as an event. Call sites are judged by their target
 * against the game's own function, except those NopGameCallSite overwrote, which are judged by
 * whether the bytes left there are still in place. The tables and last-seen values at file scope
 * carry over between frames, so a redirection is recorded when it changes and not in every frame
 * it lasts.
 */
#include "sim/host/game_watch.h"

#include "sim/common/code_patch.h"
#include "sim/common/event_sink.h"
#include "sim/host/game_calls.h"
#include "sim/host/game_memory_map.h"
#include "sim/host/modules.h"

#include <windows.h>

#include <cstring>

namespace {

// The game's own values, set at the start of every frame.
constexpr uint32_t overlayWordValue = 0;
constexpr uint8_t scoreboardShownValue = 0;
constexpr uint8_t scoreboardClearValue = 1;
// Nonzero on purpose: the check after the frame counts bytes that have become 0.
constexpr uint8_t controlsStateValue = 0x5A;  // pad state the game refreshes each frame
constexpr int controlsStateSize = 24;

// Before-sites sit at even indexes and after-sites at odd ones. ResetCallSite and
// RecordRedirections both rely on this order.
const uintptr_t resetSites[2 * GAME_RESET_PAIRS] = {
    GAME_RESET_BEFORE_0, GAME_RESET_AFTER_0, GAME_RESET_BEFORE_1, GAME_RESET_AFTER_1,
    GAME_RESET_BEFORE_2, GAME_RESET_AFTER_2, GAME_RESET_BEFORE_3, GAME_RESET_AFTER_3,
    GAME_RESET_BEFORE_4, GAME_RESET_AFTER_4, GAME_RESET_BEFORE_5, GAME_RESET_AFTER_5,
    GAME_RESET_BEFORE_6, GAME_RESET_AFTER_6, GAME_RESET_BEFORE_7, GAME_RESET_AFTER_7,
    GAME_RESET_BEFORE_8, GAME_RESET_AFTER_8, GAME_RESET_BEFORE_9, GAME_RESET_AFTER_9,
    GAME_RESET_BEFORE_10, GAME_RESET_AFTER_10, GAME_RESET_BEFORE_11, GAME_RESET_AFTER_11,
    GAME_RESET_BEFORE_12, GAME_RESET_AFTER_12};

// Call sites another mod took over before ours loaded, with the bytes it left there.
struct TakenSite {
    // Address of the call's first byte; five bytes hold the opcode and its 32-bit displacement.
    uintptr_t site;
    uint8_t bytes[5];
};
// Room for the frame call and both sites of each reset pair: 1 + 2 * 13 = 27 entries. The first
// takenSiteCount entries are in use.
TakenSite takenSites[1 + 2 * GAME_RESET_PAIRS];
int takenSiteCount;
// Latches after the first change at a taken frame site, so that it is recorded once per run.
bool frameNopChangeRecorded;

const TakenSite* FindTakenSite(uintptr_t site)
{
    for (int i = 0; i < takenSiteCount; ++i)
        if (takenSites[i].site == site)
            return &takenSites[i];
    return nullptr;
}

bool IsTaken(uintptr_t site) { return FindTakenSite(site) != nullptr; }

// Also false for a site that is not in the table, so callers that want to know about overwriting
// ask IsTaken first.
bool StillAsTaken(uintptr_t site)
{
    const TakenSite* taken = FindTakenSite(site);
    return taken != nullptr && memcmp(reinterpret_cast<const void*>(site), taken->bytes, 5) == 0;
}

uint8_t lastControlsFrozen;
// 0 means that no frame has been checked yet.
uintptr_t lastFrameTarget;
int lastRedirectedSites;

void RecordWrite(uintptr_t address, uint32_t value)
{
    RecordSimEvent("game_write", EventFields().Hex("address", address).Hex("value", value));
}

// The overlay and scoreboard values are planted anew each frame, so a module that keeps writing
// them is recorded every frame.
void RecordGameValueChanges()
{
    for (int i = 0; i < 5; ++i) {
        const uintptr_t address = GAME_OVERLAY_WORDS + 4 * i;
        if (GameVariable<uint32_t>(address) != overlayWordValue)
            RecordWrite(address, GameVariable<uint32_t>(address));
    }
    if (GameVariable<uint8_t>(GAME_SCOREBOARD_SHOWN) != scoreboardShownValue)
        RecordWrite(GAME_SCOREBOARD_SHOWN, GameVariable<uint8_t>(GAME_SCOREBOARD_SHOWN));
    if (GameVariable<uint8_t>(GAME_SCOREBOARD_CLEAR) != scoreboardClearValue)
        RecordWrite(GAME_SCOREBOARD_CLEAR, GameVariable<uint8_t>(GAME_SCOREBOARD_CLEAR));
    // This byte is not planted, so it is compared with its last seen value: set to 1 in frame 10
    // and back to 0 in frame 20, it gives two events.
    const uint8_t frozen = GameVariable<uint8_t>(GAME_CONTROLS_FROZEN);
    if (frozen != lastControlsFrozen) {
        RecordWrite(GAME_CONTROLS_FROZEN, frozen);
        lastControlsFrozen = frozen;
    }
    // One event carries the count: 24 when the whole block was zeroed, less when only part of it
    // was.
    int cleared = 0;
    for (int i = 0; i < controlsStateSize; ++i)
        cleared += GameBytes(GAME_CONTROLS_STATE)[i] == 0;
    if (cleared > 0)
        RecordSimEvent("controls_state_cleared", EventFields().Int("zero_bytes", cleared));
}

void RecordFrameCallTarget()
{
    const uintptr_t frameTarget = RelativeCallTarget(GAME_FRAME_CALL_SITE);
    // Starting from the game's own function makes a redirection that happened before the first
    // check show up as a change.
    if (lastFrameTarget == 0)
        lastFrameTarget = GameFrameFunctionAddress();
    // A return to the game's own function differs from the last target too, and is recorded in the
    // same way.
    if (frameTarget != lastFrameTarget)
        RecordSimEvent("frame_call_redirected", EventFields().Hex("target", frameTarget)
                                                    .Str("module", ModuleNameOf(frameTarget))
                                                    .Bool("opcode_ok", IsRelativeCall(GAME_FRAME_CALL_SITE)));
    lastFrameTarget = frameTarget;
}

// A taken site counts as redirected only once something writes over what the mod left there.
void RecordTakenFrameSite()
{
    if (frameNopChangeRecorded || StillAsTaken(GAME_FRAME_CALL_SITE))
        return;
    frameNopChangeRecorded = true;
    RecordSimEvent("frame_call_redirected", EventFields().Hex("target", RelativeCallTarget(GAME_FRAME_CALL_SITE))
                                                .Bool("opcode_ok", IsRelativeCall(GAME_FRAME_CALL_SITE)));
}

void RecordRedirections()
{
    if (IsTaken(GAME_FRAME_CALL_SITE))
        RecordTakenFrameSite();
    else
        RecordFrameCallTarget();

    int redirected = 0;
    for (int i = 0; i < 2 * GAME_RESET_PAIRS; ++i) {
        // Each site must still call the function for its side of the reset: before at even
        // indexes, after at odd ones.
        const uintptr_t expected = (i % 2 == 0) ? GameBeforeResetAddress() : GameAfterResetAddress();
        if (IsTaken(resetSites[i]))
            redirected += !StillAsTaken(resetSites[i]);
        else
            redirected += RelativeCallTarget(resetSites[i]) != expected || !IsRelativeCall(resetSites[i]);
    }
    // Only the number of redirected sites is compared, so going from 2 to 26 gives one event with
    // count 26.
    if (redirected != lastRedirectedSites)
        RecordSimEvent("reset_sites_redirected", EventFields().Int("count", redirected));
    lastRedirectedSites = redirected;
}


}  // namespace

// For pair 3 the before-site is at index 6 and the after-site at index 7.
uintptr_t ResetCallSite(int pair, bool after) { return resetSites[2 * pair + (after ? 1 : 0)]; }

bool NopGameCallSite(uintptr_t site, bool dropArgument)
{
    DWORD oldProtection = 0;
    // The capacity test comes first, so a full table returns false before the page protection is
    // touched.
    if (takenSiteCount == sizeof takenSites / sizeof takenSites[0] ||
        !VirtualProtect(reinterpret_cast<void*>(site), 5, PAGE_EXECUTE_READWRITE, &oldProtection))
        return false;
    TakenSite& taken = takenSites[takenSiteCount++];
    taken.site = site;
    // With dropArgument the first three bytes are replaced below and two NOPs remain, which still
    // fills the five bytes of the call.
    memset(taken.bytes, 0x90, 5);
    if (dropArgument) {  // add esp, 4: the pushed argument the call would have taken
        taken.bytes[0] = 0x83;
        taken.bytes[1] = 0xC4;
        taken.bytes[2] = 0x04;
    }
    memcpy(reinterpret_cast<void*>(site), taken.bytes, 5);
    FlushInstructionCache(GetCurrentProcess(), reinterpret_cast<void*>(site), 5);
    // VirtualProtect fails without a place to store the previous protection, so oldProtection is
    // reused for that.
    VirtualProtect(reinterpret_cast<void*>(site), 5, oldProtection, &oldProtection);
    return true;
}

void SetWatchedGameValues()
{
    for (int i = 0; i < 5; ++i)
        GameVariable<uint32_t>(GAME_OVERLAY_WORDS + 4 * i) = overlayWordValue;
    GameVariable<uint8_t>(GAME_SCOREBOARD_SHOWN) = scoreboardShownValue;
    GameVariable<uint8_t>(GAME_SCOREBOARD_CLEAR) = scoreboardClearValue;
    memset(GameBytes(GAME_CONTROLS_STATE), controlsStateValue, controlsStateSize);
}

void RecordGameChanges()
{
    RecordGameValueChanges();
    RecordRedirections();
}
