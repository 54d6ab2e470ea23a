#include "render/typeface.h"

namespace {

bool registrationAttempted;  // set before the first attempt; shared by both font sets
bool typefaceRegistered;
AddFontFunction addFont = AddFontMemResourceEx;

}  // namespace

uint32_t EmbeddedTypefaceSize() { return static_cast<uint32_t>(embeddedTypefaceEnd - embeddedTypeface); }

void RegisterEmbeddedTypeface()
{
    if (registrationAttempted)
        return;
    registrationAttempted = true;
    DWORD count = 0;
    // The handle is not kept: the typeface stays registered until the game process ends.
    HANDLE handle = addFont(const_cast<unsigned char*>(embeddedTypeface), EmbeddedTypefaceSize(), nullptr, &count);
    typefaceRegistered = handle != nullptr && count > 0;
}

bool IsTypefaceRegistered() { return typefaceRegistered; }

void UseAddFontFunction(AddFontFunction fn)
{
    addFont = fn;
    registrationAttempted = false;
    typefaceRegistered = false;
}
