// A copied name on the clipboard, as other programs paste it: as CF_TEXT in the ANSI code page
// and as CF_UNICODETEXT made from that code page. The Cyrillic case runs in a process of code
// page 1251 (ctest unit_code_page_1251, LC_ALL=ru_RU.CP1251); elsewhere it is skipped.
#include "core/clipboard.h"

#include "support/clipboard_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class ClipboardWindow {
public:
    ClipboardWindow()
        : window(CreateWindowExA(0, "STATIC", "clipboard test", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr))
    {
    }
    ~ClipboardWindow() { DestroyWindow(window); }
    HWND window;
};

std::string ReadAnsi() { return ReadClipboardText<char>(CF_TEXT); }
std::wstring ReadUnicode() { return ReadClipboardText<wchar_t>(CF_UNICODETEXT); }

// On Windows the system notes the locale of the keyboard layout active when the clipboard closes
// (CF_LOCALE), and makes a missing CF_UNICODETEXT from CF_TEXT through that locale's code page.
// Wine notes the user's locale instead, whatever the layout; so the English layout's locale is put
// there as Windows would have put it. (A player on a Russian system plays with the English layout
// on, for the game's keys.)
void CloseAsUnderTheEnglishLayout()
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL locale = GlobalAlloc(GMEM_MOVEABLE, sizeof(LCID));
    ASSERT_NE(locale, nullptr);
    *static_cast<LCID*>(GlobalLock(locale)) = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    GlobalUnlock(locale);
    EXPECT_NE(SetClipboardData(CF_LOCALE, locale), nullptr);
    CloseClipboard();
}

std::string Codes(const std::wstring& text)
{
    std::string codes;
    for (wchar_t c : text) {
        char code[8];
        std::snprintf(code, sizeof code, "%04X ", static_cast<unsigned>(c));
        codes += code;
    }
    return codes;
}

TEST(Clipboard, ANameGoesOnInTheAnsiCodePageAndInUnicode)
{
    // "José" in the code page of this process: é in 1252, й in 1251.
    const wchar_t* unicode = GetACP() == 1252 ? L"Jos\u00E9" : GetACP() == 1251 ? L"Jos\u0439" : nullptr;
    if (unicode == nullptr)
        GTEST_SKIP() << "code page " << GetACP();
    ClipboardWindow owner;
    ASSERT_TRUE(CopyTextToClipboard(owner.window, "Jos\xE9"));
    EXPECT_EQ(ReadAnsi(), "Jos\xE9");
    EXPECT_EQ(Codes(ReadUnicode()), Codes(unicode));

    const std::string longText(300, 'x');
    ASSERT_TRUE(CopyTextToClipboard(owner.window, longText.c_str()));
    EXPECT_EQ(ReadAnsi(), std::string(255, 'x'));
    EXPECT_EQ(ReadUnicode(), std::wstring(255, L'x'));
    EXPECT_FALSE(CopyTextToClipboard(nullptr, "Jos\xE9")) << "no owner: the system would drop the text";
}

TEST(ClipboardInCodePage1251, ACyrillicNamePastesAsShownWithTheEnglishLayout)
{
    if (GetACP() != 1251)
        GTEST_SKIP() << "run in code page 1251 by ctest unit_code_page_1251";
    ClipboardWindow owner;
    const char name[] = "\xDF\xF0\xEE\xF1\xEB\xE0\xE2_77";  // "Ярослав_77"
    ASSERT_TRUE(CopyTextToClipboard(owner.window, name));
    CloseAsUnderTheEnglishLayout();
    EXPECT_EQ(Codes(ReadUnicode()), Codes(L"\u042F\u0440\u043E\u0441\u043B\u0430\u0432_77"))
        << "not \"\u00DF\u00F0\u00EE\u00F1\u00EB\u00E0\u00E2_77\"";
    EXPECT_EQ(ReadAnsi(), name);
}

}  // namespace
