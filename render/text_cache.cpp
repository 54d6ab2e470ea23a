/*
 * Keeps text measurements in one fixed table, so a repeated request costs a hash and a comparison.
 * The Find and Remember functions all derive a slot from the font, text, maximum width and rule;
 * Store overwrites whatever sat there, and a lookup succeeds only when the entire key matches.
 * Plain widths and fitted texts share the slots, told apart by the negative maxWidth that the fit
 * functions refuse.
 */
#include "render/text_cache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int slotCount = 512;  // direct-mapped: a collision measures again, nothing worse

constexpr int widthRule = -1;

// A width entry has maxWidth -1, rule -1 and no fitted text.
struct Entry {
    // Compared by address only. Null marks an unused slot, which no request matches because
    // Cacheable refuses a null font.
    ID3DXFont* font;
    float maxWidth;
    int rule;
    float width;
    char text[maxCachedTextLength + 1];
    char fitted[maxCachedTextLength + 1];
};

Entry entries[slotCount];

bool Cacheable(ID3DXFont* font, const char* text)
{
    return font != nullptr && text != nullptr && std::strlen(text) <= static_cast<size_t>(maxCachedTextLength);
}

Entry& SlotOf(ID3DXFont* font, const char* text, float maxWidth, int rule)
{
    uint32_t hash = 2166136261u;
    auto mix = [&hash](uint32_t byte) { hash = (hash ^ byte) * 16777619u; };
    for (const char* c = text; *c != '\0'; ++c)
        mix(static_cast<unsigned char>(*c));
    uint32_t words[3] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(font)), 0, static_cast<uint32_t>(rule)};
    std::memcpy(&words[1], &maxWidth, sizeof maxWidth);
    for (uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            mix((word >> shift) & 0xFF);
    return entries[hash % slotCount];
}

bool Matches(const Entry& entry, ID3DXFont* font, const char* text, float maxWidth, int rule)
{
    return entry.font == font && entry.maxWidth == maxWidth && entry.rule == rule && std::strcmp(entry.text, text) == 0;
}

Entry* Store(ID3DXFont* font, const char* text, float maxWidth, int rule)
{
    if (!Cacheable(font, text))
        return nullptr;
    Entry& entry = SlotOf(font, text, maxWidth, rule);
    entry.font = font;
    entry.maxWidth = maxWidth;
    entry.rule = rule;
    std::snprintf(entry.text, sizeof entry.text, "%s", text);
    // Drops the fitted text of the slot's former key; RememberFit writes its own afterwards.
    entry.fitted[0] = '\0';
    return &entry;
}

}  // namespace

bool FindCachedWidth(ID3DXFont* font, const char* text, float& width)
{
    if (!Cacheable(font, text))
        return false;
    const Entry& entry = SlotOf(font, text, -1.0f, widthRule);
    if (!Matches(entry, font, text, -1.0f, widthRule))
        return false;
    width = entry.width;
    return true;
}

void RememberWidth(ID3DXFont* font, const char* text, float width)
{
    if (Entry* entry = Store(font, text, -1.0f, widthRule))
        entry->width = width;
}

bool FindCachedFit(ID3DXFont* font, const char* text, float maxWidth, int rule, char* out, int size)
{
    if (!Cacheable(font, text) || maxWidth < 0.0f)
        return false;
    const Entry& entry = SlotOf(font, text, maxWidth, rule);
    // The terminator needs room too: a fitted text of 10 characters is refused at size 10 and
    // copied at size 11.
    if (!Matches(entry, font, text, maxWidth, rule) || static_cast<int>(std::strlen(entry.fitted)) >= size)
        return false;
    std::memcpy(out, entry.fitted, std::strlen(entry.fitted) + 1);
    return true;
}

void RememberFit(ID3DXFont* font, const char* text, float maxWidth, int rule, const char* fitted)
{
    if (maxWidth < 0.0f || std::strlen(fitted) > static_cast<size_t>(maxCachedTextLength))
        return;
    if (Entry* entry = Store(font, text, maxWidth, rule))
        std::snprintf(entry->fitted, sizeof entry->fitted, "%s", fitted);
}

void ForgetTextCache() { std::memset(entries, 0, sizeof entries); }
