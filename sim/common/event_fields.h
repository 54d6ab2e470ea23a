// The fields of one event-log record, written as the inside of a JSON object:
// "name":"modtab","this_ok":true. Records are flat: no nested objects or arrays.
#pragma once

#include <cstdint>
#include <string>

struct EventFields {
    std::string text;

    EventFields& Int(const char* key, int64_t value);
    EventFields& Bool(const char* key, bool value);
    EventFields& Hex(const char* key, uint64_t value);  // "0x1A2B", a string
    EventFields& Float(const char* key, double value);  // 3 decimals: 200.000, -1.000, 0.500
    EventFields& Str(const char* key, const char* value);
    EventFields& Str(const char* key, const std::string& value) { return Str(key, value.c_str()); }
};

// Appends value to out as a JSON string literal (quotes and escapes included).
void AppendJsonString(std::string& out, const char* value);
// Lower-case hex of size bytes, two digits each.
std::string HexBytes(const void* bytes, uint32_t size);
