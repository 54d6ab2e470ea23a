#include "render/typeface.h"

namespace {

bool registrationAttempted;  // set before the first attempt; shared by both font sets
bool typefaceRegistered;
bool semiBoldRegistered;
AddFontFunction addFont = AddFontMemResourceEx;

// The handle is not kept: the typeface stays registered until the game process ends.
bool RegisterFromMemory(const unsigned char* begin, uint32_t size)
{
    DWORD count = 0;
    HANDLE handle = addFont(const_cast<unsigned char*>(begin), size, nullptr, &count);
    return handle != nullptr && count > 0;
}

}  // namespace

uint32_t EmbeddedTypefaceSize() { return static_cast<uint32_t>(embeddedTypefaceEnd - embeddedTypeface); }

uint32_t EmbeddedSemiBoldTypefaceSize()
{
    return static_cast<uint32_t>(embeddedSemiBoldTypefaceEnd - embeddedSemiBoldTypeface);
}

void RegisterEmbeddedTypeface()
{
    if (registrationAttempted)
        return;
    registrationAttempted = true;
    typefaceRegistered = RegisterFromMemory(embeddedTypeface, EmbeddedTypefaceSize());
    // The SemiBold face alone would make every text semibold: only beside the Regular one.
    semiBoldRegistered =
        typefaceRegistered && RegisterFromMemory(embeddedSemiBoldTypeface, EmbeddedSemiBoldTypefaceSize());
}

bool IsTypefaceRegistered() { return typefaceRegistered; }
bool IsSemiBoldTypefaceRegistered() { return semiBoldRegistered; }

void UseAddFontFunction(AddFontFunction fn)
{
    addFont = fn;
    registrationAttempted = false;
    typefaceRegistered = false;
    semiBoldRegistered = false;
}
