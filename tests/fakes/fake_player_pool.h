// A client in memory for the snapshot reader: an image standing in for samp.dll with thiscall
// getters at the build's method offsets, the network-game object, the pools object and the player
// pool laid out byte by byte as that build has them (unaligned fields included), remote entries
// with 24-byte string objects, and a no-access page for faulting pointers.
//
// Constructing one makes it the loaded client (loadedClient: its base, build, that build's
// addresses and a refresh function); destroying it puts the record back. One at a time.
#pragma once

#include "client/client_module.h"

#include <cstdint>

// Calls the fake's getters saw.
struct FakeClientCalls {
    int remoteName, remoteScore, remotePing, remoteColor;
    int localName, localScore, localPing, localColor;
    int refresh;
    uintptr_t refreshSelf;  // `this` of the last refresh call
    int wrongObject;        // a getter called on another object than the one it belongs to
    int wrongId;            // a player id argument with bits set above the 16-bit id
};

// Fills a client string object at `object`: length and capacity as given; below a capacity of 16
// up to 16 bytes of `text` inline, otherwise a pointer to `text` (kept alive by the caller).
void FillStringObject(uintptr_t object, const char* text, uint32_t length, uint32_t capacity);

struct FakePlayerPool {
    // layoutBuild: the build whose layout the memory follows; the loaded client is of `build`.
    // Build 0 lays the memory out as build 1, so a reader that wrongly used it would find players.
    explicit FakePlayerPool(ClientBuild build);
    FakePlayerPool(ClientBuild build, ClientBuild layoutBuild);
    ~FakePlayerPool();
    FakePlayerPool(const FakePlayerPool&) = delete;
    FakePlayerPool& operator=(const FakePlayerPool&) = delete;

    // A listed remote player. Names below 16 characters are stored inline, longer ones on the heap.
    // clientColor is what the colour getter returns (RGBA).
    void AddRemotePlayer(uint16_t id, const char* name, int32_t score = 0, int32_t ping = 0,
                         uint32_t clientColor = 0);
    // The local player, where the build keeps it (pool fields or getters).
    void SetLocalPlayer(uint16_t id, const char* name, int32_t score = 0, int32_t ping = 0,
                        uint32_t clientColor = 0);

    // What the name getters return: a copy of text, or a null pointer for nullptr.
    void SetRemoteNameResult(uint16_t id, const char* text);
    void SetLocalNameResult(const char* text);
    // Makes the remote score getter fault for this id.
    void FaultRemoteScore(uint16_t id);

    // Addresses to poke at.
    uintptr_t RemoteEntry(uint16_t id) const;
    uintptr_t RemoteNameObject(uint16_t id) const;  // entry + the build's name offset
    uintptr_t LocalNameObject() const;              // pool + 0xA (builds 1 and 2)
    uintptr_t NoAccessAddress() const;              // a page that faults on any access
    // A copy of text in memory that stays valid as long as the fake.
    uintptr_t StoreText(const char* text);
    // Lets the copies' room be used again (long runs that re-create every player each time).
    void ForgetStoredTexts();

    void SetSlotWord(uint16_t id, uint32_t word);
    void SetSkipWord(uint16_t id, uint32_t word);
    void SetEntryPointer(uint16_t id, uintptr_t entry);
    void SetColorSource(uint16_t id, uintptr_t object);
    void SetNetGamePointer(uintptr_t value);  // in the image's net-game slot
    void SetPoolsPointer(uintptr_t value);    // in the net-game object
    void SetPoolPointer(uintptr_t value);     // in the pools object
    // Makes the pool page holding pool + offset fault on any access.
    void MakePoolPageNoAccess(uint32_t offset);

    ClientBuild build;
    ClientBuild layoutBuild;
    uintptr_t image = 0;    // stands in for samp.dll's base
    uintptr_t netGame = 0;
    uintptr_t pools = 0;
    uintptr_t pool = 0;     // page-aligned
    FakeClientCalls calls{};

    // Per-player data the getters answer from.
    struct Player {
        int32_t score, ping;
        uint32_t clientColor;
        uintptr_t nameResult;  // what the name getter returns
        bool faultScore;
    };
    Player players[1004]{};
    Player local{};

private:
    uintptr_t entries = 0;       // 1004 remote entries of entrySize bytes
    uintptr_t colorObjects = 0;  // 1004 remote-player objects + the local one
    uintptr_t textArena = 0;
    uint32_t textUsed = 0;
    uintptr_t noAccessPage = 0;
    ClientModule savedClient;

    void InstallGetters();
    uintptr_t ColorObject(uint32_t index) const;
};
