// The small operations on the SA-MP client: chat commands, its mouse cursor, whether it wants its
// player list shown, and the server name. Each takes the client as the plug-in knows it; build 0,
// no client or a missing client object makes it do nothing (false). Faults inside the client are
// contained.
#pragma once

#include "client/client_module.h"

#include <cstdint>

// Chat command handler: the text after the command's name; called by the client (cdecl).
using ClientCommandHandler = void (*)(const char* params);

constexpr uint32_t serverNameBufferSize = 260;

// Registers "/name" with the client's input object. False while that object does not exist.
bool RegisterClientCommand(const ClientModule& client, const char* name, ClientCommandHandler handler);
// Shows (mode 2 and applied at once) or hides (mode 0) the client's mouse cursor.
void SetClientCursor(const ClientModule& client, bool show);
// True while the client wants its player list shown (TAB held).
bool IsClientScoreboardShown(const ClientModule& client);
// The server name without colour codes or any other text between braces, at most 256
// characters, into a zero-filled buffer of serverNameBufferSize bytes.
bool ReadServerName(const ClientModule& client, char* out);
