/*
 * Builds the text of flat JSON records. The EventFields methods append a key and a value to one
 * string and return the object, so calls can be chained. Hex goes through Str, as does Float for
 * values that are not finite, so those arrive quoted.
 */
#include "sim/common/event_fields.h"

#include <cmath>
#include <cstdio>

namespace {

void AppendKey(std::string& out, const char* key)
{
    // Empty text marks the first field, which gets no leading comma.
    if (!out.empty())
        out += ',';
    AppendJsonString(out, key);
    out += ':';
}

}  // namespace

void AppendJsonString(std::string& out, const char* value)
{
    out += '"';
    // Unsigned bytes matter here: as a negative char, 0xE9 would be printed as ffffffe9.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(value); *c; ++c) {
        if (*c == '"' || *c == '\\') {
            out += '\\';
            out += static_cast<char>(*c);
        } else if (*c < 0x20 || *c >= 0x7F) {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\u%04x", *c);
            out += escaped;
        } else {
            out += static_cast<char>(*c);
        }
    }
    out += '"';
}

std::string HexBytes(const void* bytes, uint32_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    for (uint32_t i = 0; i < size; ++i) {
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

EventFields& EventFields::Int(const char* key, int64_t value)
{
    AppendKey(text, key);
    text += std::to_string(value);
    return *this;
}

EventFields& EventFields::Bool(const char* key, bool value)
{
    AppendKey(text, key);
    text += value ? "true" : "false";
    return *this;
}

EventFields& EventFields::Hex(const char* key, uint64_t value)
{
    char buffer[24];
    snprintf(buffer, sizeof buffer, "0x%llX", static_cast<unsigned long long>(value));
    return Str(key, buffer);
}

EventFields& EventFields::Float(const char* key, double value)
{
    // JSON has no NaN or infinity: those become strings.
    if (!std::isfinite(value))
        return Str(key, std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf");
    char buffer[330];  // the largest double has 309 digits before the point
    snprintf(buffer, sizeof buffer, "%.3f", value);
    AppendKey(text, key);
    text += buffer;
    return *this;
}

EventFields& EventFields::Str(const char* key, const char* value)
{
    AppendKey(text, key);
    // A null value is written as an empty string, so the key still appears.
    AppendJsonString(text, value ? value : "");
    return *this;
}
