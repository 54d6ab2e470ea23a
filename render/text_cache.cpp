/*
 * Keeps measured widths and fitted texts in one fixed table where a key hashes to exactly one
 * slot. The key is the font pointer, the text, a maximum width and a rule; plain widths use -1 for
 * the last two, which no fit can share because negative widths are refused. A lookup compares the
 * full key before it answers, and storing overwrites whatever the slot held.
 */
#include "render/text_cache.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace {

constexpr int slotCount = 512;  // direct-mapped: a collision measures again, nothing worse

constexpr int widthRule = -1;

// A width entry has maxWidth -1, rule -1 and no fitted text.
struct Entry {
    ID3DXFont* font;
    float maxWidth;
    int rule;
    float width;
    wchar_t text[maxCachedTextLength + 1];
    wchar_t fitted[maxCachedTextLength + 1];
};

// Starts zeroed, and a blank entry has a null font, which Cacheable refuses, so it never matches a
// lookup.
Entry entries[slotCount];

// The text whole, as only texts that fit an entry are stored.
void CopyInto(wchar_t (&out)[maxCachedTextLength + 1], const wchar_t* text)
{
    std::memcpy(out, text, (std::wcslen(text) + 1) * sizeof(wchar_t));
}

// Keeps the copy into an entry within bounds: 63 units and the terminator fill its 64.
bool Cacheable(ID3DXFont* font, const wchar_t* text)
{
    return font != nullptr && text != nullptr && std::wcslen(text) <= static_cast<size_t>(maxCachedTextLength);
}

Entry& SlotOf(ID3DXFont* font, const wchar_t* text, float maxWidth, int rule)
{
    uint32_t hash = 2166136261u;
    auto mix = [&hash](uint32_t byte) { hash = (hash ^ byte) * 16777619u; };
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        mix(static_cast<uint32_t>(*c) & 0xFF);
        mix(static_cast<uint32_t>(*c) >> 8);
    }
    uint32_t words[3] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(font)), 0, static_cast<uint32_t>(rule)};
    // The bits of the float are hashed, not its value cast to an integer, so widths of 100.25 and
    // 100.75 give different words.
    std::memcpy(&words[1], &maxWidth, sizeof maxWidth);
    for (uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            mix((word >> shift) & 0xFF);
    return entries[hash % slotCount];
}

bool Matches(const Entry& entry, ID3DXFont* font, const wchar_t* text, float maxWidth, int rule)
{
    return entry.font == font && entry.maxWidth == maxWidth && entry.rule == rule && std::wcscmp(entry.text, text) == 0;
}

Entry* Store(ID3DXFont* font, const wchar_t* text, float maxWidth, int rule)
{
    if (!Cacheable(font, text))
        return nullptr;
    Entry& entry = SlotOf(font, text, maxWidth, rule);
    entry.font = font;
    entry.maxWidth = maxWidth;
    entry.rule = rule;
    CopyInto(entry.text, text);
    // Removes the fitted text of the slot's former key; a width entry leaves it empty.
    entry.fitted[0] = L'\0';
    return &entry;
}

}  // namespace

bool FindCachedWidth(ID3DXFont* font, const wchar_t* text, float& width)
{
    if (!Cacheable(font, text))
        return false;
    const Entry& entry = SlotOf(font, text, -1.0f, widthRule);
    if (!Matches(entry, font, text, -1.0f, widthRule))
        return false;
    width = entry.width;
    return true;
}

void RememberWidth(ID3DXFont* font, const wchar_t* text, float width)
{
    if (Entry* entry = Store(font, text, -1.0f, widthRule))
        entry->width = width;
}

bool FindCachedFit(ID3DXFont* font, const wchar_t* text, float maxWidth, int rule, wchar_t* out, int size)
{
    if (!Cacheable(font, text) || maxWidth < 0.0f)
        return false;
    const Entry& entry = SlotOf(font, text, maxWidth, rule);
    // The length can be taken before the match is known, as the fitted text is terminated in blank
    // and stored entries alike. A fit of 10 units needs a size of at least 11, for the terminator.
    const int32_t length = static_cast<int32_t>(std::wcslen(entry.fitted));  // at most 63
    if (!Matches(entry, font, text, maxWidth, rule) || length >= size)
        return false;
    std::memcpy(out, entry.fitted, (static_cast<size_t>(length) + 1) * sizeof(wchar_t));
    return true;
}

void RememberFit(ID3DXFont* font, const wchar_t* text, float maxWidth, int rule, const wchar_t* fitted)
{
    if (maxWidth < 0.0f || std::wcslen(fitted) > static_cast<size_t>(maxCachedTextLength))
        return;
    if (Entry* entry = Store(font, text, maxWidth, rule))
        CopyInto(entry->fitted, fitted);
}

void ForgetTextCache() { std::memset(entries, 0, sizeof entries); }
