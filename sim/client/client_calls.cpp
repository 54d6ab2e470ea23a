/*
 * Answers the calls made into the client and holds the two things they share here, the chat
 * command table and the cursor mode. Typed text enters through RunChatText, which searches the
 * table that AddCommand fills and runs the handler it finds. The name, score, ping and color
 * getters let an armed fault strike first and then answer from the client's player data. Cursor
 * changes and scoreboard closing leave an event behind, so a run's log shows their order.
 */
#include "sim/client/client_calls.h"

#include "sim/client/client_faults.h"
#include "sim/client/client_memory.h"
#include "sim/client/client_world.h"
#include "sim/common/event_sink.h"

#include <windows.h>

#include <cstring>

namespace {

struct ChatCommand {
    char name[32];
    ChatCommandHandler handler;
};

constexpr int maxChatCommands = 64;
ChatCommand chatCommands[maxChatCommands];
int chatCommandCount;
int32_t cursorMode;

// Ids travel as full 32-bit slots; the client looks at the low 16 bits only.
int32_t PlayerIdOf(uint32_t argument) { return static_cast<int32_t>(argument & 0xFFFF); }

// Lengths must match before the text is compared, so "sta" does not find "stats", while "STATS"
// does because case is ignored. Of two commands with the same name, the one added first wins.
const ChatCommand* FindChatCommand(const char* name, size_t length)
{
    for (int i = 0; i < chatCommandCount; ++i) {
        const ChatCommand& command = chatCommands[i];
        if (strlen(command.name) == length && _strnicmp(command.name, name, length) == 0)
            return &command;
    }
    return nullptr;
}

}  // namespace

bool RunChatText(const char* text)
{
    if (text[0] != '/')
        return false;
    const char* name = text + 1;
    // "/stats 5 x" gives length 5 and parameters "5 x". One separating space is skipped and
    // further ones stay in the parameters; with no space at all, parameters points at the
    // terminator, an empty string.
    size_t length = strcspn(name, " ");
    const char* parameters = name + length;
    if (*parameters == ' ')
        ++parameters;
    const ChatCommand* command = FindChatCommand(name, length);
    RecordSimEvent("command", EventFields().Str("text", text).Bool("handled", command != nullptr)
                                  .Str("parameters", parameters));
    if (command == nullptr)
        return false;
    command->handler(parameters);
    return true;
}

int32_t CurrentCursorMode() { return cursorMode; }

void AddCommand(void* input, const char* name, ChatCommandHandler handler)
{
    EventFields fields;
    fields.Str("name", name).Hex("handler", reinterpret_cast<uintptr_t>(handler))
        .Bool("this_ok", input == clientWorld.inputObject);
    RecordSimEvent("add_command", fields);
    // The event above is recorded even when the command is dropped here. A name may have at most
    // 31 characters, which leaves room for the terminator that strcpy writes.
    if (chatCommandCount == maxChatCommands || strlen(name) >= sizeof chatCommands[0].name)
        return;
    ChatCommand& command = chatCommands[chatCommandCount++];
    strcpy(command.name, name);
    command.handler = handler;
}

void SetCursorMode(void* game, uint32_t mode, uint32_t flag)
{
    RecordSimEvent("cursor_mode", EventFields().Int("mode", mode).Int("flag", flag)
                                      .Bool("this_ok", game == clientWorld.gameObject));
    cursorMode = static_cast<int32_t>(mode);
}

void SetListCursor(bool shown, const char* reason)
{
    // Sets the mode without SetCursorMode, so the log keeps the list's own changes apart from
    // calls to the cursor function.
    cursorMode = shown ? 2 : 0;
    RecordSimEvent("client_cursor", EventFields().Int("mode", cursorMode).Str("reason", reason));
}

void ApplyCursor(void* game)
{
    RecordSimEvent("cursor_apply", EventFields().Bool("this_ok", game == clientWorld.gameObject));
}

void CloseScoreboard(void* scoreboard, uint32_t argument)
{
    RecordSimEvent("scoreboard_close", EventFields().Int("argument", argument)
                                           .Bool("this_ok", scoreboard == clientWorld.scoreboardObject));
    // Clears the word that RunFrame tests, so the list routine is not called in later frames. A
    // zero argument leaves the cursor as it is.
    PutU32(clientWorld.scoreboardObject, 0, 0);
    if (argument != 0)
        SetListCursor(false, "list_closed");
}

void RefreshScoresAndPings(void* netGame)
{
    // With -1 as the id, only a fault armed for every player strikes; one armed for id 5 does not.
    FaultIfArmed(faultRefresh, -1);
    RecordSimEvent("refresh", EventFields().Bool("this_ok", netGame == clientWorld.netGame));
    TakeServerScoresAndPings();
}

const char* GetRemoteName(void* pool, uint32_t id)
{
    // The fault check comes before the lookup, so an armed id faults even when no such player
    // exists.
    FaultIfArmed(faultRemoteName, PlayerIdOf(id));
    const ClientPlayer* player = FindPlayer(PlayerIdOf(id));
    return player != nullptr && pool == clientWorld.pool ? player->spec.name : nullptr;
}

const char* GetLocalName(void* pool)
{
    FaultIfArmed(faultLocalName, -1);
    RecordSimEvent("local_name", EventFields().Bool("this_ok", pool == clientWorld.pool));
    return clientWorld.hasLocal && pool == clientWorld.pool ? clientWorld.local.spec.name : nullptr;
}

int32_t GetRemoteScore(void* pool, uint32_t id)
{
    FaultIfArmed(faultRemoteScore, PlayerIdOf(id));
    const ClientPlayer* player = FindPlayer(PlayerIdOf(id));
    return player != nullptr && pool == clientWorld.pool ? player->shownScore : 0;
}

int32_t GetRemotePing(void* pool, uint32_t id)
{
    FaultIfArmed(faultRemotePing, PlayerIdOf(id));
    const ClientPlayer* player = FindPlayer(PlayerIdOf(id));
    return player != nullptr && pool == clientWorld.pool ? player->shownPing : 0;
}

int32_t GetLocalScore(void* pool)
{
    FaultIfArmed(faultLocalScore, -1);
    return pool == clientWorld.pool ? clientWorld.local.shownScore : 0;
}

int32_t GetLocalPing(void* pool)
{
    FaultIfArmed(faultLocalPing, -1);
    return pool == clientWorld.pool ? clientWorld.local.shownPing : 0;
}

uint32_t GetLocalColor(void* localPlayer)
{
    FaultIfArmed(faultLocalColor, -1);
    return GetU32(static_cast<uint8_t*>(localPlayer), playerObjectColorOffset);
}

uint32_t GetRemoteColor(void* remotePlayer)
{
    const uint8_t* object = static_cast<uint8_t*>(remotePlayer);
    // No id is passed in here, so it is read from offset 4 of the player object.
    FaultIfArmed(faultRemoteColor, static_cast<int32_t>(GetU32(object, 4)));
    return GetU32(object, playerObjectColorOffset);
}
