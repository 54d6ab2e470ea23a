// The numbers of the build this samp.dll plays (variant.cpp, compiled once per variant), and the
// fixed pieces of its image that client_image.S defines.
#pragma once

#include <cstdint>

struct ClientLayout {
    const char* variant;          // "1", "3a", "0", ...
    int32_t build;                // 0..6
    uint32_t entryRva;
    uint32_t scoreboardRoutineRva;
    bool routineIsFallback;       // false: only the plug-in's scan finds it
    uint32_t poolsOffset;         // network-game object -> pools
    uint32_t playerPoolOffset;    // pools -> player pool
    uint32_t slotInUseOffset;     // player pool -> 1004 words
    uint32_t remoteTableOffset;   // player pool -> 1004 player-info pointers
    uint32_t colorSourceOffset;   // player info -> remote-player object
    uint32_t remoteNameOffset;    // player info -> name string object
    uint32_t remoteSkipOffset;    // player info -> skip word
    uint32_t netInterfaceOffset;  // network-game object -> network interface
    bool readLocalId;             // the local id is the 16-bit value at pool + 4
    bool localInPool;             // builds 1 and 2: the local player's fields sit in the pool
    bool hasCloseFunction;
};

extern const ClientLayout clientLayout;

// Builds 1 and 2 keep the local player in the player pool itself, at unaligned offsets.
constexpr uint32_t localIdOffset = 0x4;           // 16-bit id (build 5 too)
constexpr uint32_t localNameStringOffset = 0xA;   // string object
constexpr uint32_t localObjectOffset = 0x22;      // local-player object pointer
constexpr uint32_t localPingOffset = 0x26;
constexpr uint32_t localScoreOffset = 0x2A;
constexpr uint32_t serverNameOffset = 289;        // in the network-game object

// Defined by client_image.S.
extern void* simSlotScoreboard __asm__("sim_slot_scoreboard");
extern void* simSlotInput __asm__("sim_slot_input");
extern void* simSlotNetGame __asm__("sim_slot_net_game");
extern void* simSlotGame __asm__("sim_slot_game");
extern "C" char simScoreboardRoutine[] __asm__("sim_scoreboard_routine");
extern "C" char simClickPlayerSender[] __asm__("sim_client_send_click_player");
extern "C" uint8_t simSenderInterfaceLoad[] __asm__("sim_sender_interface_load");
extern "C" const char simPlayersFormat[] __asm__("sim_format_players");
