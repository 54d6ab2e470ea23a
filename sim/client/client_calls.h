// The client's member functions the plug-in calls through the address book (thiscall: object
// in ECX, the callee removes its stack arguments), and the client's side of chat commands and
// the cursor. Each call records an event; "this_ok" says whether ECX held the right object.
#pragma once

#include <cstdint>

// The player typed text into the chat box; true when a registered command ran.
bool RunChatText(const char* text);
// The client's cursor mode (0: hidden): set through its cursor function, and by its own list,
// which shows the cursor when it comes up and hides it when it closes.
int32_t CurrentCursorMode();
// The list's own change of the cursor (`client_cursor`: mode, reason).
void SetListCursor(bool shown, const char* reason);

// Implementations the stubs of client_image.S jump to.
using ChatCommandHandler = void (*)(const char* parameters);
void __attribute__((thiscall)) AddCommand(void* input, const char* name, ChatCommandHandler handler)
    __asm__("sim_client_add_command");
void __attribute__((thiscall)) SetCursorMode(void* game, uint32_t mode, uint32_t flag)
    __asm__("sim_client_cursor_mode");
void __attribute__((thiscall)) ApplyCursor(void* game) __asm__("sim_client_cursor_apply");
void __attribute__((thiscall)) CloseScoreboard(void* scoreboard, uint32_t argument)
    __asm__("sim_client_close_scoreboard");
void __attribute__((thiscall)) RefreshScoresAndPings(void* netGame)
    __asm__("sim_client_refresh_scores");
const char* __attribute__((thiscall)) GetRemoteName(void* pool, uint32_t id)
    __asm__("sim_client_remote_name");
const char* __attribute__((thiscall)) GetLocalName(void* pool) __asm__("sim_client_local_name");
int32_t __attribute__((thiscall)) GetRemoteScore(void* pool, uint32_t id)
    __asm__("sim_client_remote_score");
int32_t __attribute__((thiscall)) GetRemotePing(void* pool, uint32_t id)
    __asm__("sim_client_remote_ping");
int32_t __attribute__((thiscall)) GetLocalScore(void* pool) __asm__("sim_client_local_score");
int32_t __attribute__((thiscall)) GetLocalPing(void* pool) __asm__("sim_client_local_ping");
uint32_t __attribute__((thiscall)) GetLocalColor(void* localPlayer) __asm__("sim_client_local_color");
uint32_t __attribute__((thiscall)) GetRemoteColor(void* remotePlayer)
    __asm__("sim_client_remote_color");
