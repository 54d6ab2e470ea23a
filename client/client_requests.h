// What the plug-in asks of the client for its list: fresh scores and pings from the server, the
// click-player request (remote call 23) and the closing of the client's own list. Each does
// nothing without the client, the build's addresses or what the routine's code told; faults
// inside the client are contained.
#pragma once

#include "client/client_module.h"

#include <cstdint>

constexpr int32_t ClickPlayerRequestId = 23;

// The refresh the client's own routine would make (it is detoured and no longer runs). False when
// the call could not be made or faulted.
bool RequestScoresAndPings(const ClientModule& client);

// Hands remote call 23 (16-bit id, 8-bit zero) to the client's network interface. False when it
// could not be built or sent.
bool SendClickPlayer(const ClientModule& client, int32_t id);

// Closes the client's own list (and so, from the next frame, the panel): through the build's close
// method, or where a build has none by clearing the field the client tests and hiding its cursor.
void CloseClientScoreboard(const ClientModule& client);
