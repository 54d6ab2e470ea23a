// The client's own player list, drawn by its scoreboard routine while the plug-in does not
// suppress it: a plain translucent box, so a screenshot tells at once whose list is showing.
#pragma once

#include <d3d9.h>

void SetOwnListDevice(IDirect3DDevice9* device);  // each frame, before the routine may run
void ReleaseOwnListFont();                        // before a device reset

// Called from the routine in client_image.S: draws the list, heading formatted from `format`.
extern "C" void DrawOwnPlayerList(const char* format, void* scoreboard)
    __asm__("sim_client_draw_own_list");
// Called from the other user of the format string.
extern "C" void LogPlayerCount(const char* format, int count) __asm__("sim_client_log_player_count");
