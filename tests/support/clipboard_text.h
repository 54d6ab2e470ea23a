// What another program pastes: the clipboard's text in one format (CF_TEXT as char,
// CF_UNICODETEXT as wchar_t); "(none)" without that format, "(not opened)" when it is held.
#pragma once

#include <windows.h>

#include <string>

template <typename Char>
std::basic_string<Char> ReadClipboardText(UINT format)
{
    const auto words = [](const char* text) { return std::basic_string<Char>(text, text + std::char_traits<char>::length(text)); };
    if (!OpenClipboard(nullptr))
        return words("(not opened)");
    std::basic_string<Char> text = words("(none)");
    if (HANDLE data = GetClipboardData(format)) {
        if (const Char* chars = static_cast<const Char*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}
