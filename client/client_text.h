// Text held by the client: its 24-byte string objects and the plain strings its name methods return.
#pragma once

#include "client/address_book.h"
#include "game/game_memory.h"

#include <cstdint>
#include <cstring>

// Copies the text of the client string object at `object` into out, NUL-terminated. False for an
// unreadable object, an empty or over-long text, or a fault while reading.
bool ReadClientString(uintptr_t object, char (&out)[32]);

// Copies at most 31 characters of the NUL-terminated text at `text`. False for a null or
// unreadable pointer, an empty text, or a fault while reading.
bool CopyClientText(uintptr_t text, char (&out)[32]);

// The client's string object: 16 bytes of inline text or a pointer to it, then the length and
// the capacity. Below a capacity of 16 the text sits in the object itself.
constexpr uint32_t clientStringLengthOffset = 16;
constexpr uint32_t clientStringCapacityOffset = 20;
constexpr uint32_t clientStringInlineCapacity = 16;
constexpr uint32_t longestClientName = 28;  // the client never lets a name grow past this

// Exactly `length` bytes, a word at a time: reading past the text could touch the next page.
inline void CopyClientTextBytes(uintptr_t text, char* out, uint32_t length)
{
    uint32_t i = 0;
    for (; i + 4 <= length; i += 4) {
        uint32_t word = ReadU32(text + i);
        std::memcpy(out + i, &word, sizeof word);
    }
    for (; i < length; ++i)
        out[i] = static_cast<char>(ReadByte(text + i));
}

// ReadClientString without the fault guard, for callers that already run inside Guarded() and
// tell a fault in the string from one elsewhere themselves (the player pool walk, which reads a
// thousand of them per refresh: hence inline).
inline bool ReadClientStringUnguarded(uintptr_t object, char (&out)[32])
{
    if (!IsReadablePointer(object))
        return false;
    uint32_t length = ReadU32(object + clientStringLengthOffset);
    if (length == 0 || length > longestClientName)
        return false;
    uintptr_t text = object;
    if (ReadU32(object + clientStringCapacityOffset) >= clientStringInlineCapacity) {
        text = ReadU32(object);
        if (!IsReadablePointer(text))
            return false;
    } else if (length >= clientStringInlineCapacity) {
        // An inline text this long would run into the length and capacity words and past the object
        // (the NUL takes the last of the 16 bytes).
        return false;
    }
    CopyClientTextBytes(text, out, length);
    out[length] = '\0';
    return true;
}
