#include "core/clipboard.h"

#include <cstring>

namespace {

constexpr size_t maxCopiedLength = 255;

// A movable block holding text and its NUL, as the clipboard takes it; nullptr when out of memory.
HGLOBAL MakeTextBlock(const char* text)
{
    size_t length = std::strlen(text);
    if (length > maxCopiedLength)
        length = maxCopiedLength;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    if (block == nullptr)
        return nullptr;
    char* bytes = static_cast<char*>(GlobalLock(block));
    if (bytes == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, text, length);
    bytes[length] = '\0';
    GlobalUnlock(block);
    return block;
}

}  // namespace

bool CopyTextToClipboard(HWND owner, const char* text)
{
    if (owner == nullptr || text == nullptr)
        return false;
    HGLOBAL block = MakeTextBlock(text);
    if (block == nullptr)
        return false;
    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return false;
    }
    // Once SetClipboardData takes the block, the system owns it.
    const bool copied = EmptyClipboard() && SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    if (!copied)
        GlobalFree(block);
    return copied;
}
