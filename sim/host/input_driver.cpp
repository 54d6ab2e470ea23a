#include "sim/host/input_driver.h"

#include "sim/common/event_sink.h"
#include "sim/host/scenario.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

void SendMouse(DWORD flags, DWORD data)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    SendInput(1, &input, sizeof input);
}

INPUT KeyInput(WORD virtualKey, bool down)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    return input;
}

// An ASCII character's key on the system's layout, with the shift, control and alt keys it needs
// held around it, as a player types it. False for other characters and those the layout has no
// key for: where Wine's Unix character set is ASCII (LC_ALL naming a locale glibc lacks),
// VkKeyScanA answers a Cyrillic letter with the key of '?'.
bool AddLayoutKeystroke(char c, std::vector<INPUT>& inputs)
{
    if (static_cast<unsigned char>(c) >= 0x80)
        return false;
    const SHORT scan = VkKeyScanA(c);
    if (scan == -1)
        return false;
    static const WORD modifiers[] = {VK_SHIFT, VK_CONTROL, VK_MENU};  // bits 1, 2, 4 of the high byte
    const int held = HIBYTE(scan);
    for (int i = 0; i < 3; ++i)
        if (held & (1 << i))
            inputs.push_back(KeyInput(modifiers[i], true));
    inputs.push_back(KeyInput(LOBYTE(scan), true));
    inputs.push_back(KeyInput(LOBYTE(scan), false));
    for (int i = 2; i >= 0; --i)
        if (held & (1 << i))
            inputs.push_back(KeyInput(modifiers[i], false));
    return true;
}

// A character the layout has no key for (Cyrillic on the US layout), as an input method sends
// it: the ANSI byte's UTF-16 unit, which reaches the window as VK_PACKET and then WM_CHAR.
void AddUnicodeKeystroke(char c, std::vector<INPUT>& inputs)
{
    wchar_t unit = 0;
    if (MultiByteToWideChar(CP_ACP, 0, &c, 1, &unit, 1) != 1)
        return;
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    inputs.push_back(input);
    input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    inputs.push_back(input);
}

}  // namespace

WORD VirtualKeyOf(const std::string& name)
{
    struct NamedKey {
        const char* name;
        WORD key;
    };
    static const NamedKey keys[] = {
        {"tab", VK_TAB}, {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"space", VK_SPACE},
        {"shift", VK_SHIFT}, {"control", VK_CONTROL}, {"f6", VK_F6}, {"f8", VK_F8},
        {"up", VK_UP}, {"down", VK_DOWN}, {"left", VK_LEFT}, {"right", VK_RIGHT},
        {"backspace", VK_BACK}, {"pageup", VK_PRIOR}, {"pagedown", VK_NEXT}, {"home", VK_HOME},
        {"end", VK_END},
    };
    for (const NamedKey& key : keys)
        if (name == key.name)
            return key.key;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
    if (name.size() >= 2 && name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12)
            return static_cast<WORD>(VK_F1 + n - 1);
    }
    int64_t code;
    if (ParseInteger(name, code) && code > 0 && code < 256)
        return static_cast<WORD>(code);
    return 0;
}

void SendKey(WORD virtualKey, bool down)
{
    INPUT input = KeyInput(virtualKey, down);
    SendInput(1, &input, sizeof input);
}

void TypeText(const std::string& text)
{
    for (const char c : text) {
        std::vector<INPUT> inputs;
        if (!AddLayoutKeystroke(c, inputs))
            AddUnicodeKeystroke(c, inputs);
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }
}

void MovePointerTo(HWND window, int x, int y)
{
    POINT point = {x, y};
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    const POINT now = PointerInClient(window);
    RecordSimEvent("pointer", EventFields().Int("x", x).Int("y", y).Int("actual_x", now.x)
                                  .Int("actual_y", now.y));
}

bool SendButton(const std::string& button, bool down)
{
    if (button == "left")
        SendMouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP, 0);
    else if (button == "right")
        SendMouse(down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP, 0);
    else
        return false;
    return true;
}

void SendWheel(int delta)
{
    SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta));
}

POINT PointerInClient(HWND window)
{
    POINT point = {};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}
