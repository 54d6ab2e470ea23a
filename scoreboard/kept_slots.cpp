/*
 * Keeps a record per player slot and an array of the named slots sorted by folded name. A rename
 * takes the slot out of that array, clears its record and inserts it again by binary search, which
 * relies on the array staying sorted throughout. Ranks are only marked stale then; RankKeptNames
 * renumbers them in one pass, however many names changed before it.
 */
#include "scoreboard/kept_slots.h"

#include "core/ansi_case.h"

#include <cstring>

KeptSlots keptSlots;

namespace {

bool IsBefore(int32_t slotA, int32_t slotB)
{
    const int comparison = std::strcmp(keptSlots.folded[slotA], keptSlots.folded[slotB]);
    return comparison != 0 ? comparison < 0 : slotA < slotB;
}

// The first place in the order not before the slot.
int32_t PlaceInOrder(int32_t slot)
{
    int32_t low = 0, high = keptSlots.namedCount;
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        if (IsBefore(keptSlots.byName[middle], slot))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void TakeOutOfOrder(int32_t slot)
{
    const int32_t place = PlaceInOrder(slot);
    if (place >= keptSlots.namedCount || keptSlots.byName[place] != slot)
        return;
    std::memmove(keptSlots.byName + place, keptSlots.byName + place + 1,
                 static_cast<size_t>(keptSlots.namedCount - place - 1) * sizeof keptSlots.byName[0]);
    --keptSlots.namedCount;
}

void PutInOrder(int32_t slot)
{
    const int32_t place = PlaceInOrder(slot);
    std::memmove(keptSlots.byName + place + 1, keptSlots.byName + place,
                 static_cast<size_t>(keptSlots.namedCount - place) * sizeof keptSlots.byName[0]);
    keptSlots.byName[place] = static_cast<uint16_t>(slot);
    ++keptSlots.namedCount;
}

}  // namespace

void RenameKeptSlot(int32_t slot, const char (&name)[32])
{
    KeptSlot& record = keptSlots.slots[slot];
    // The old entry has to go before the folded name is overwritten, since the binary search finds
    // it by comparing that name.
    if (record.name[0] != '\0')
        TakeOutOfOrder(slot);
    // Also sets friendRevision back to 0, so that friendship is asked again for the new name.
    record = KeptSlot{};
    std::memcpy(record.name, name, sizeof record.name - 1);
    record.name[sizeof record.name - 1] = '\0';
    if (record.name[0] != '\0') {
        FoldAnsiText(record.name, keptSlots.folded[slot], sizeof keptSlots.folded[slot]);
        PutInOrder(slot);
    }
    keptSlots.ranksStale = true;
}

void RankKeptNames()
{
    if (!keptSlots.ranksStale)
        return;
    uint16_t rank = 0;
    for (int32_t i = 0; i < keptSlots.namedCount; ++i) {
        const uint16_t slot = keptSlots.byName[i];
        // Ranks grow by one per distinct folded name: ann, ann, bob get 0, 0, 1.
        if (i > 0 && std::strcmp(keptSlots.folded[slot], keptSlots.folded[keptSlots.byName[i - 1]]) != 0)
            ++rank;
        keptSlots.slots[slot].nameRank = rank;
    }
    keptSlots.ranksStale = false;
}

bool AskWhetherKeptFriend(KeptSlot& slot)
{
    slot.isFriend = IsFriend(friendList, slot.name);
    slot.friendRevision = friendList.revision;
    return slot.isFriend;
}

void ForgetKeptSlots() { std::memset(&keptSlots, 0, sizeof keptSlots); }
