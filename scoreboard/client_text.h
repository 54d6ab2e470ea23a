// Text held by the client: its 24-byte string objects and the plain strings its name methods return.
#pragma once

#include <cstdint>

// Copies the text of the client string object at `object` into out, NUL-terminated. False for an
// unreadable object, an empty or over-long text, or a fault while reading.
bool ReadClientString(uintptr_t object, char (&out)[32]);

// Copies at most 31 characters of the NUL-terminated text at `text`. False for a null or
// unreadable pointer, an empty text, or a fault while reading.
bool CopyClientText(uintptr_t text, char (&out)[32]);
