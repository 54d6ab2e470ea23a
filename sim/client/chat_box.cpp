#include "sim/client/chat_box.h"

#include "sim/client/client_calls.h"
#include "sim/common/event_sink.h"

#include <string>

namespace {

constexpr size_t maxChatLength = 128;  // what the client's input line holds

struct ChatBox {
    bool open;
    // The key that opened the box makes a character of its own (T: 't') right after: not text.
    bool dropOpeningCharacter;
    std::string text;
};

ChatBox chatBox;

void OpenChatBox(WPARAM key)
{
    chatBox.open = true;
    chatBox.dropOpeningCharacter = key == 'T';
    chatBox.text.clear();
    RecordSimEvent("chat_open", EventFields().Int("key", key));
}

void SubmitChatBox()
{
    chatBox.open = false;
    const std::string text = chatBox.text;
    chatBox.text.clear();
    RecordSimEvent("chat_submit", EventFields().Str("text", text));
    RunChatText(text.c_str());
}

void CloseChatBox()
{
    chatBox.open = false;
    chatBox.text.clear();
    RecordSimEvent("chat_close");
}

void HandleChatKey(WPARAM key, bool firstPress)
{
    if (!chatBox.open) {
        if ((key == 'T' || key == VK_F6) && firstPress)
            OpenChatBox(key);
        return;
    }
    if (key == VK_BACK && !chatBox.text.empty())
        chatBox.text.pop_back();
    else if (key == VK_RETURN)
        SubmitChatBox();
    else if (key == VK_ESCAPE)
        CloseChatBox();
}

// Control characters are recorded, not kept: Backspace's own (8) comes after its key has
// already taken the last character out. A full line keeps nothing more.
void HandleChatCharacter(WPARAM code)
{
    const bool kept = code >= 0x20 && code < 0x100 && code != 0x7F && chatBox.text.size() < maxChatLength;
    RecordSimEvent("chat_char", EventFields().Int("char", code).Bool("kept", kept));
    if (kept)
        chatBox.text += static_cast<char>(code);
}

}  // namespace

void HandleChatBoxMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_CHAR)
        return;
    // TranslateMessage posts the opening key's character, so it is the very next of these.
    const bool openingCharacter =
        chatBox.dropOpeningCharacter && message == WM_CHAR && (wParam == 't' || wParam == 'T');
    chatBox.dropOpeningCharacter = false;
    if (message == WM_KEYDOWN)
        HandleChatKey(wParam, (lParam & (1 << 30)) == 0);
    else if (message == WM_CHAR && chatBox.open && !openingCharacter)
        HandleChatCharacter(wParam);
}
