// The probe's operations on the client, each through the address book and the layouts the
// plug-in uses, each guarded, each recording what it saw.
#pragma once

#include <cstdint>

void RecordPoolPlayers();                  // probe_player per listed player, then probe_players
void SendClickPlayerThroughClient(int32_t id);  // probe_send
void SetClientCursorThroughBook(bool show);     // probe_cursor
void CloseClientScoreboardThroughBook();        // probe_close
void RecordScoreboardRequested();               // probe_shown
void RecordServerName();                        // probe_server
bool RegisterProbeCommand(void (*handler)(const char* parameters));
