// A value of an INI file as it lies on disk, read by the test itself: the first "KEY=VALUE" line
// of the section, `fallback` without one. (The system's profile functions keep a file they read in
// memory while its modification time looks the same, and would miss a write made within the
// same tick of the clock.)
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline std::string IniFileValue(const std::string& path, const std::string& section, const std::string& key,
                                const std::string& fallback = "(absent)")
{
    std::ifstream in(path, std::ios::binary);
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[' && line.back() == ']')
            current = line.substr(1, line.size() - 2);
        else if (current == section && line.compare(0, key.size() + 1, key + "=") == 0)
            return line.substr(key.size() + 1);
    }
    return fallback;
}
