#include "core/clipboard.h"

#include "core/ansi_chars.h"
#include "core/text_encoding.h"

#include <cstring>

namespace {

constexpr int32_t maxCopiedLength = 255;

// A movable block holding `size` bytes copied from `data`, as the clipboard takes it; nullptr
// when out of memory.
HGLOBAL MakeBlock(const void* data, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr)
        return nullptr;
    void* bytes = GlobalLock(block);
    if (bytes == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, data, size);
    GlobalUnlock(block);
    return block;
}

// Hands a block to the open clipboard; once SetClipboardData takes it, the system owns it.
bool GiveBlock(UINT format, HGLOBAL block)
{
    if (block == nullptr)
        return false;
    if (SetClipboardData(format, block) != nullptr)
        return true;
    GlobalFree(block);
    return false;
}

}  // namespace

bool CopyTextToClipboard(HWND owner, const char* text)
{
    if (owner == nullptr || text == nullptr)
        return false;
    char ansi[maxCopiedLength + 1];
    CopyAnsiText(ansi, sizeof ansi, text);
    wchar_t wide[maxCopiedLength + 1];
    const int32_t wideCount = WidenText(CP_ACP, ansi, wide, maxCopiedLength + 1);
    if (!OpenClipboard(owner))
        return false;
    bool copied = EmptyClipboard() && GiveBlock(CF_TEXT, MakeBlock(ansi, std::strlen(ansi) + 1));
    // A text the code page does not read (no player's name) goes as CF_TEXT alone, as before.
    if (copied && wideCount > 0)
        copied = GiveBlock(CF_UNICODETEXT, MakeBlock(wide, static_cast<size_t>(wideCount) * sizeof(wchar_t)));
    CloseClipboard();
    return copied;
}
