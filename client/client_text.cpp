/*
 * Puts the fault guard around both ways of reading client text; after a false result, out may hold
 * an unfinished copy.
 */
#include "client/client_text.h"

#include "core/fault_guard.h"

namespace {

bool CopyPlainText(uintptr_t text, char (&out)[32])
{
    uint32_t length = 0;
    // Stops at 31 characters to keep the last byte for the terminator, so longer text is cut, not
    // refused.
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
    bool copied = false;
    return Guarded([&] { copied = ReadClientStringUnguarded(object, out); }) && copied;
}

bool CopyClientText(uintptr_t text, char (&out)[32])
{
    if (!IsReadablePointer(text))
        return false;
    bool copied = false;
    return Guarded([&] { copied = CopyPlainText(text, out); }) && copied;
}
