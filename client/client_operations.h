// The small operations on the SA-MP client: chat commands, its mouse cursor, whether it wants its
// player list shown, and the server name. Each finds samp.dll and its build itself; build 0 or
// a missing client object makes it do nothing (false). Faults inside the client are contained.
#pragma once

#include "client/client_build.h"

#include <cstdint>

// samp.dll as the operations see it: its base (0 when not loaded) and detected build.
struct ClientModule {
    uintptr_t base;
    ClientBuild build;
};
ClientModule FindClientModule();

// Chat command handler: the text after the command's name; called by the client (cdecl).
using ClientCommandHandler = void (*)(const char* params);

constexpr uint32_t serverNameBufferSize = 260;

// Registers "/name" with the client's input object. False while that object does not exist.
bool RegisterClientCommand(const char* name, ClientCommandHandler handler);
// Shows (mode 2 and applied at once) or hides (mode 0) the client's mouse cursor.
void SetClientCursor(bool show);
// True while the client wants its player list shown (TAB held).
bool IsClientScoreboardShown();
// The server name without colour codes or any other text between braces, at most 256
// characters, into a zero-filled buffer of serverNameBufferSize bytes.
bool ReadServerName(char* out);

// The same on a given client image.
bool RegisterClientCommandIn(ClientModule client, const char* name, ClientCommandHandler handler);
void SetClientCursorIn(ClientModule client, bool show);
bool IsClientScoreboardShownIn(ClientModule client);
bool ReadServerNameIn(ClientModule client, char* out);
