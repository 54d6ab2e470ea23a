/*
 * Lays out a client's player data in raw memory the way a chosen build has it, and answers the
 * getters a reader calls in it. The constructor allocates the blocks, links image, net-game
 * object, pools and pool by pointers, plants jumps to the getters and installs itself as
 * loadedClient; the destructor restores the saved record. The getters are free functions that
 * reach their data through activeFake, which is why only one fake can live at a time. They also
 * count their calls and note wrong objects or ids, so a test can check how the reader behaved.
 */
#include "fakes/fake_player_pool.h"

#include "client/address_book.h"

#include <windows.h>

#include <cstring>
#include <initializer_list>

namespace {

// Large enough for every build's net-game slot (build 6: 0x2ACA24).
constexpr uint32_t imageSize = 0x2B0000;
constexpr uint32_t poolSize = 0x4000;
constexpr uint32_t entrySize = 64;
constexpr uint32_t colorObjectSize = 8;  // +0 a marker, +4 the player's index (1004: local)
constexpr uint32_t textArenaSize = 0x40000;
// One past the last remote index, 1003, so remote and local colour objects share one array and one
// range check.
constexpr uint32_t localIndex = 1004;

// Set at the end of the constructor and cleared by the destructor. The getters use it without a
// null check, so they may run only while a fake is alive.
FakePlayerPool* activeFake;

uintptr_t Allocate(uint32_t size, DWORD protection)
{
    return reinterpret_cast<uintptr_t>(VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, protection));
}

template <class T>
void Put(uintptr_t address, T value)
{
    // memcpy, because some client fields are unaligned, such as the pointer at pool + 0x22; a
    // typed access there would be undefined behaviour.
    std::memcpy(reinterpret_cast<void*>(address), &value, sizeof value);
}

template <class T>
T Get(uintptr_t address)
{
    T value;
    std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
    return value;
}

// --- the getters, called by the reader as the client's thiscall methods -------------------------

FakePlayerPool::Player* RemotePlayer(uintptr_t self, uint32_t id)
{
    FakePlayerPool& fake = *activeFake;
    if (self != fake.pool)
        ++fake.calls.wrongObject;
    if (id > 0xFFFF)
        ++fake.calls.wrongId;
    // Folds the id into the table, so a bad one cannot index out of bounds: 0x103EC is counted as
    // wrong, keeps 0x3EC = 1004 and lands on player 0. A plain 1004 lands there too, but is not
    // counted.
    return &fake.players[(id & 0xFFFF) % 1004];
}

FakePlayerPool::Player* LocalPlayer(uintptr_t self)
{
    if (self != activeFake->pool)
        ++activeFake->calls.wrongObject;
    return &activeFake->local;
}

uint32_t __attribute__((thiscall)) RemoteNameGetter(uintptr_t self, uint32_t id)
{
    ++activeFake->calls.remoteName;
    return RemotePlayer(self, id)->nameResult;
}

uint32_t __attribute__((thiscall)) RemoteScoreGetter(uintptr_t self, uint32_t id)
{
    ++activeFake->calls.remoteScore;
    FakePlayerPool::Player* player = RemotePlayer(self, id);
    // Reading the PAGE_NOACCESS page raises a real access violation inside the getter, which is
    // what the reader has to survive.
    if (player->faultScore)
        return *reinterpret_cast<volatile uint32_t*>(activeFake->NoAccessAddress());
    return static_cast<uint32_t>(player->score);
}

uint32_t __attribute__((thiscall)) RemotePingGetter(uintptr_t self, uint32_t id)
{
    ++activeFake->calls.remotePing;
    return static_cast<uint32_t>(RemotePlayer(self, id)->ping);
}

uint32_t __attribute__((thiscall)) LocalNameGetter(uintptr_t self)
{
    ++activeFake->calls.localName;
    return LocalPlayer(self)->nameResult;
}

uint32_t __attribute__((thiscall)) LocalScoreGetter(uintptr_t self)
{
    ++activeFake->calls.localScore;
    return static_cast<uint32_t>(LocalPlayer(self)->score);
}

uint32_t __attribute__((thiscall)) LocalPingGetter(uintptr_t self)
{
    ++activeFake->calls.localPing;
    return static_cast<uint32_t>(LocalPlayer(self)->ping);
}

// Colour getters run on the player objects; the object tells whose colour it is.
uint32_t ColorOfObject(uintptr_t self, bool wantLocal)
{
    FakePlayerPool& fake = *activeFake;
    uint32_t index = Get<uint32_t>(self + 4);
    // Marker, side and range must all fit before players is indexed. Index 5 through the local
    // getter, or 1004 through the remote one, counts as a wrong object and gives colour 0.
    if (Get<uint32_t>(self) != 0xC0102 || (index == localIndex) != wantLocal || index > localIndex) {
        ++fake.calls.wrongObject;
        return 0;
    }
    return index == localIndex ? fake.local.clientColor : fake.players[index].clientColor;
}

uint32_t __attribute__((thiscall)) RemoteColorGetter(uintptr_t self)
{
    ++activeFake->calls.remoteColor;
    return ColorOfObject(self, false);
}

uint32_t __attribute__((thiscall)) LocalColorGetter(uintptr_t self)
{
    ++activeFake->calls.localColor;
    return ColorOfObject(self, true);
}

uint32_t __attribute__((thiscall)) RefreshScoresAndPings(uintptr_t self)
{
    // Only notes the call and its object; scores and pings stay as the test set them.
    ++activeFake->calls.refresh;
    activeFake->calls.refreshSelf = self;
    return 1;
}

// A jmp rel32 at image + offset to the getter, where the client has the method.
void PlaceJump(uintptr_t image, uint32_t offset, const void* target)
{
    // Offset 0 stands for a method the build lacks; a jump written there would overwrite the start
    // of the image.
    if (offset == 0)
        return;
    uintptr_t site = image + offset;
    Put<uint8_t>(site, 0xE9);
    Put<int32_t>(site + 1, static_cast<int32_t>(reinterpret_cast<uintptr_t>(target) - (site + 5)));
}

}  // namespace

// The object is 16 bytes of text or pointer, then the length at +16 and the capacity at +20.
// Capacity alone picks the form, and length is not compared with the text, so tests can build
// objects that contradict themselves.
void FillStringObject(uintptr_t object, const char* text, uint32_t length, uint32_t capacity)
{
    std::memset(reinterpret_cast<void*>(object), 0, 16);
    if (capacity >= 16) {
        Put<uint32_t>(object, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text)));
    } else {
        // A text of 16 or more characters is cut to 16 bytes without a terminator, so it cannot
        // spill into the length field.
        size_t size = std::strlen(text) + 1;
        std::memcpy(reinterpret_cast<void*>(object), text, size < 16 ? size : 16);
    }
    Put<uint32_t>(object + 16, length);
    Put<uint32_t>(object + 20, capacity);
}

FakePlayerPool::FakePlayerPool(ClientBuild build) : FakePlayerPool(build, build == 0 ? 1 : build) {}

FakePlayerPool::FakePlayerPool(ClientBuild build, ClientBuild layoutBuild)
    : build(build), layoutBuild(layoutBuild)
{
    // Executable, because the reader calls the getters through jumps inside this block.
    image = Allocate(imageSize, PAGE_EXECUTE_READWRITE);
    netGame = Allocate(0x1000, PAGE_READWRITE);
    pools = netGame + 0x800;
    pool = Allocate(poolSize, PAGE_READWRITE);
    entries = Allocate(1004 * entrySize, PAGE_READWRITE);
    colorObjects = Allocate((localIndex + 1) * colorObjectSize, PAGE_READWRITE);
    textArena = Allocate(textArenaSize, PAGE_READWRITE);
    noAccessPage = Allocate(0x1000, PAGE_NOACCESS);

    SetNetGamePointer(netGame);
    SetPoolsPointer(pools);
    SetPoolPointer(pool);
    // The marker and index let ColorOfObject tell whose object a colour getter was called on; the
    // loop includes index 1004, the local player.
    for (uint32_t index = 0; index <= localIndex; ++index) {
        Put<uint32_t>(ColorObject(index), 0xC0102);
        Put<uint32_t>(ColorObject(index) + 4, index);
    }
    InstallGetters();

    // Has to come before loadedClient is overwritten, since the destructor puts this copy back.
    savedClient = loadedClient;
    loadedClient = ClientModule{};
    loadedClient.base = image;
    loadedClient.build = build;
    // Book and pool layout follow build, while the memory above was filled by layoutBuild; with
    // the two-argument constructor they can differ.
    loadedClient.book = GetAddressBook(build);
    loadedClient.pool = GetPoolLayoutOf(build);
    loadedClient.refreshCall = reinterpret_cast<uintptr_t>(&RefreshScoresAndPings);
    loadedClient.bitStream = BitStreamCalls{0, 0, 0, DefaultNetInterfaceOffset(build), false};
    activeFake = this;
}

FakePlayerPool::~FakePlayerPool()
{
    loadedClient = savedClient;
    activeFake = nullptr;
    // pools is missing from the list because it lies inside netGame's block, and MEM_RELEASE
    // accepts only the base of an allocation.
    for (uintptr_t block : {image, netGame, pool, entries, colorObjects, textArena, noAccessPage})
        VirtualFree(reinterpret_cast<void*>(block), 0, MEM_RELEASE);
}

void FakePlayerPool::InstallGetters()
{
    const PlayerPoolLayout& layout = *GetPoolLayoutOf(layoutBuild);
    PlaceJump(image, layout.remoteNameFn, reinterpret_cast<const void*>(&RemoteNameGetter));
    PlaceJump(image, layout.localNameFn, reinterpret_cast<const void*>(&LocalNameGetter));
    PlaceJump(image, layout.remoteScoreFn, reinterpret_cast<const void*>(&RemoteScoreGetter));
    PlaceJump(image, layout.remotePingFn, reinterpret_cast<const void*>(&RemotePingGetter));
    PlaceJump(image, layout.localScoreFn, reinterpret_cast<const void*>(&LocalScoreGetter));
    PlaceJump(image, layout.localPingFn, reinterpret_cast<const void*>(&LocalPingGetter));
    PlaceJump(image, layout.localColorFn, reinterpret_cast<const void*>(&LocalColorGetter));
    PlaceJump(image, layout.remoteColorFn, reinterpret_cast<const void*>(&RemoteColorGetter));
}

uintptr_t FakePlayerPool::ColorObject(uint32_t index) const { return colorObjects + index * colorObjectSize; }

uintptr_t FakePlayerPool::StoreText(const char* text)
{
    size_t size = std::strlen(text) + 1;
    uintptr_t copy = textArena + textUsed;
    std::memcpy(reinterpret_cast<void*>(copy), text, size);
    // Advances in steps of 4 to keep the copies aligned: a 6-byte copy uses 8.
    textUsed += static_cast<uint32_t>((size + 3) & ~size_t(3));
    return copy;
}

// Only rewinds the arena. Pointers handed out earlier stay readable, but the next StoreText writes
// over their text.
void FakePlayerPool::ForgetStoredTexts() { textUsed = 0; }

void FakePlayerPool::AddRemotePlayer(uint16_t id, const char* name, int32_t score, int32_t ping,
                                     uint32_t clientColor)
{
    uintptr_t entry = RemoteEntry(id);
    // Clears what an earlier player with this id left; the setters below write into the same
    // entry, so this has to come first.
    std::memset(reinterpret_cast<void*>(entry), 0, entrySize);
    uint32_t length = static_cast<uint32_t>(std::strlen(name));
    // Up to 15 characters fit inline with their terminator. For longer names length | 15 gives the
    // capacity, so 20 characters get 31, which also selects the pointer form.
    if (length < 16)
        FillStringObject(RemoteNameObject(id), name, length, 15);
    else
        FillStringObject(RemoteNameObject(id), reinterpret_cast<const char*>(StoreText(name)), length,
                         length | 15);
    SetColorSource(id, ColorObject(id));
    SetSkipWord(id, 0);
    SetEntryPointer(id, entry);
    SetSlotWord(id, 1);
    // The name result starts at 0, so the name getter returns null until SetRemoteNameResult is
    // called; the name itself is in the entry's string object.
    players[id] = Player{score, ping, clientColor, 0, false};
}

void FakePlayerPool::SetLocalPlayer(uint16_t id, const char* name, int32_t score, int32_t ping,
                                    uint32_t clientColor)
{
    // Fills the getters' answers for all builds; builds 1 and 2 get the same values in the pool as
    // well.
    local = Player{score, ping, clientColor, StoreText(name), false};
    const PlayerPoolLayout& layout = *GetPoolLayoutOf(layoutBuild);
    if (layoutBuild == 1 || layoutBuild == 2) {
        // The client keeps its own player in the pool's first bytes, packed.
        uint32_t length = static_cast<uint32_t>(std::strlen(name));
        if (length < 16)
            FillStringObject(LocalNameObject(), name, length, 15);
        else
            FillStringObject(LocalNameObject(), reinterpret_cast<const char*>(local.nameResult), length, 31);
        Put<uint16_t>(pool + 0x4, id);
        // Points at the object with index 1004, the one LocalColorGetter accepts.
        Put<uint32_t>(pool + 0x22, static_cast<uint32_t>(ColorObject(localIndex)));
        Put<int32_t>(pool + 0x26, ping);
        Put<int32_t>(pool + 0x2A, score);
    } else if (layout.readLocalId) {
        // Only the id is stored here; name, score, ping and colour come from the local getters.
        Put<uint16_t>(pool + 0x4, id);
    }
}

void FakePlayerPool::SetRemoteNameResult(uint16_t id, const char* text)
{
    // The text is copied, so the caller's buffer need not outlive the call.
    players[id].nameResult = text ? StoreText(text) : 0;
}

void FakePlayerPool::SetLocalNameResult(const char* text) { local.nameResult = text ? StoreText(text) : 0; }

void FakePlayerPool::FaultRemoteScore(uint16_t id) { players[id].faultScore = true; }

uintptr_t FakePlayerPool::RemoteEntry(uint16_t id) const { return entries + id * entrySize; }

uintptr_t FakePlayerPool::RemoteNameObject(uint16_t id) const
{
    // Build 5 keeps the name 12 bytes further on. The 24-byte string object ends at 48 there and
    // at 36 otherwise, inside the 64-byte entry.
    return RemoteEntry(id) + (layoutBuild == 5 ? 24 : 12);
}

uintptr_t FakePlayerPool::LocalNameObject() const { return pool + 0xA; }

uintptr_t FakePlayerPool::NoAccessAddress() const { return noAccessPage; }

void FakePlayerPool::SetSlotWord(uint16_t id, uint32_t word)
{
    // Four bytes per id: id 10 lies 40 bytes past the table's start.
    Put<uint32_t>(pool + GetPoolLayoutOf(layoutBuild)->slotInUseOffset + 4 * id, word);
}

void FakePlayerPool::SetSkipWord(uint16_t id, uint32_t word)
{
    Put<uint32_t>(RemoteEntry(id) + (layoutBuild == 5 ? 20 : 4), word);
}

void FakePlayerPool::SetEntryPointer(uint16_t id, uintptr_t entry)
{
    // Independent of the slot word, so a test can keep a player listed while the entry pointer is
    // null or bad.
    Put<uint32_t>(pool + GetPoolLayoutOf(layoutBuild)->remoteTableOffset + 4 * id, static_cast<uint32_t>(entry));
}

void FakePlayerPool::SetColorSource(uint16_t id, uintptr_t object)
{
    Put<uint32_t>(RemoteEntry(id) + GetPoolLayoutOf(layoutBuild)->colorSourceOffset, static_cast<uint32_t>(object));
}

void FakePlayerPool::SetNetGamePointer(uintptr_t value)
{
    Put<uint32_t>(image + GetPoolLayoutOf(layoutBuild)->netGameSlot, static_cast<uint32_t>(value));
}

void FakePlayerPool::SetPoolsPointer(uintptr_t value)
{
    Put<uint32_t>(netGame + GetPoolLayoutOf(layoutBuild)->poolsOffset, static_cast<uint32_t>(value));
}

void FakePlayerPool::SetPoolPointer(uintptr_t value)
{
    Put<uint32_t>(pools + GetPoolLayoutOf(layoutBuild)->playerPoolOffset, static_cast<uint32_t>(value));
}

void FakePlayerPool::MakePoolPageNoAccess(uint32_t offset)
{
    DWORD old = 0;
    // Rounds down to the page, so offset 0x1234 blocks pool + 0x1000 to 0x1FFF with all
    // neighbouring fields. It stays blocked for the life of the fake, and setters that write there
    // would fault, so fill the pool first.
    VirtualProtect(reinterpret_cast<void*>((pool + offset) & ~uintptr_t(0xFFF)), 0x1000, PAGE_NOACCESS, &old);
}
