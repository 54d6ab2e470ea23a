// Wide text in the tests: what the plug-in draws is UTF-16, what the tests write and compare is
// UTF-8 (the source's own encoding), as the recording font records it.
#pragma once

#include <windows.h>

#include <string>

inline std::string Utf8(const wchar_t* text)
{
    if (text == nullptr)
        return "";
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(bytes > 0 ? static_cast<size_t>(bytes) : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

inline std::wstring Wide(const std::string& utf8)
{
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring out(units > 0 ? static_cast<size_t>(units) : 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &out[0], static_cast<int>(out.size()));
    out.resize(out.size() - 1);
    return out;
}
