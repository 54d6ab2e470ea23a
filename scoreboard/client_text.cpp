#include "scoreboard/client_text.h"

#include "client/address_book.h"
#include "core/fault_guard.h"
#include "game/game_memory.h"

namespace {

// The client's string object: 16 bytes of inline text or a pointer to it, then the length and
// the capacity. Below a capacity of 16 the text sits in the object itself.
constexpr uint32_t stringLengthOffset = 16;
constexpr uint32_t stringCapacityOffset = 20;
constexpr uint32_t inlineCapacity = 16;
constexpr uint32_t inlineMaxLength = inlineCapacity - 1;  // the NUL takes the last byte
constexpr uint32_t longestName = 28;                      // the client never lets a name grow past this

bool CopyStringObject(uintptr_t object, char (&out)[32])
{
    uint32_t length = ReadU32(object + stringLengthOffset);
    if (length == 0 || length > longestName)
        return false;
    uintptr_t text = object;
    if (ReadU32(object + stringCapacityOffset) >= inlineCapacity) {
        text = ReadU32(object);
        if (!IsReadablePointer(text))
            return false;
    } else if (length > inlineMaxLength) {
        // An inline text this long would run into the length and capacity words and past the object.
        return false;
    }
    ReadBytes(text, out, length);
    out[length] = '\0';
    return true;
}

bool CopyPlainText(uintptr_t text, char (&out)[32])
{
    uint32_t length = 0;
    for (; length < sizeof out - 1; ++length) {
        char c = static_cast<char>(ReadByte(text + length));
        if (c == '\0')
            break;
        out[length] = c;
    }
    out[length] = '\0';
    return length > 0;
}

}  // namespace

bool ReadClientString(uintptr_t object, char (&out)[32])
{
    if (!IsReadablePointer(object))
        return false;
    bool copied = false;
    return Guarded([&] { copied = CopyStringObject(object, out); }) && copied;
}

bool CopyClientText(uintptr_t text, char (&out)[32])
{
    if (!IsReadablePointer(text))
        return false;
    bool copied = false;
    return Guarded([&] { copied = CopyPlainText(text, out); }) && copied;
}
