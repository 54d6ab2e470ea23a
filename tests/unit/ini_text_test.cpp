// The settings file's text as the plug-in reads and edits it: values found as the profile
// functions find them, and edits that change the one line they must and leave every other byte.
#include "core/ini_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

IniText Text(const std::string& text)
{
    IniText file;
    file.text = text;
    return file;
}

TEST(IniText, ValuesAreFoundAsTheProfileFunctionsFindThem)
{
    struct Case {
        const char* text;
        const char* found;  // nullptr: not there
    };
    const Case cases[] = {
        {"[Settings]\r\nmaxRows=9\r\n", "9"},
        {"[settings]\nMAXROWS = 9 \n", "9"},                       // any case, blanks around
        {"  [ Settings ]  \r\n\tmaxRows\t=\t\"9 \"\t\r\n", "9 "},  // quotes taken off
        {"[Settings]\r\nmaxRows='9'\r\n", "9"},
        {"[Settings]\r\nmaxRows=\"9'\r\n", "\"9'"},                // not a pair
        {"[Settings]\r\nmaxRows=9=10\r\n", "9=10"},
        {"[Settings]\r\nmaxRows=9\r\nmaxRows=10\r\n", "9"},        // the first one counts
        {"[Settings]\r\n[Settings]\r\nmaxRows=10\r\n", nullptr},    // the first section counts
        {"[Other]\r\nmaxRows=9\r\n[Settings]\r\nmaxRows=10", "10"},  // no break after the last line
        {"maxRows=9\r\n[Settings]\r\n", nullptr},                   // before any section
        {"[Settings]\r\n;maxRows=9\r\n", nullptr},
        {"[Settings]\r\nmaxRows\r\n", nullptr},
        {"[Settings\r\nmaxRows=9\r\n", nullptr},                    // no header without its ']'
        {"[Settings] ; mine\r\nmaxRows=9\r\n", "9"},
        {"[Settings]\r\nmaxRows=\r\n", ""},
    };
    for (const Case& c : cases) {
        const IniText file = Text(c.text);
        const char* value = nullptr;
        size_t length = 0;
        const bool found = FindIniValue(file, "Settings", "maxRows", value, length);
        EXPECT_EQ(found, c.found != nullptr) << c.text;
        if (found && c.found != nullptr) {
            EXPECT_EQ(std::string(value, length), c.found) << c.text;
        }
    }
}

TEST(IniText, AnEditChangesItsLineAndLeavesEveryOtherByte)
{
    struct Case {
        const char* before;
        const char* value;  // nullptr: the key taken out
        const char* after;
    };
    const Case cases[] = {
        {"", "9", "[Settings]\r\nmaxRows=9\r\n"},
        {"[Other]\nx=1", "9", "[Other]\nx=1\n[Settings]\nmaxRows=9\n"},     // the file's own line break
        {"; mine\r\n[Settings]\r\nMaxRows = 3 \r\nshowFps=1\r\n", "9",
         "; mine\r\n[Settings]\r\nMaxRows=9\r\nshowFps=1\r\n"},                 // the key keeps its spelling
        {"[Settings]\r\nshowFps=1\r\n; note\r\n\r\n[Other]\r\n", "9",
         "[Settings]\r\nshowFps=1\r\n; note\r\nmaxRows=9\r\n\r\n[Other]\r\n"},  // after the last line that is not blank
        {"[Settings]", "9", "[Settings]\r\nmaxRows=9\r\n"},
        {"[Settings]\r\nmaxRows=3\r\nx=1\r\nmaxRows=4\r\n", nullptr, "[Settings]\r\nx=1\r\n"},  // every one of them
        {"[Settings]\r\nx=1\r\n", nullptr, "[Settings]\r\nx=1\r\n"},
        {"[Settings]\r\nmaxRows=3\r\n", " 9", "[Settings]\r\nmaxRows=\" 9\"\r\n"},  // quoted, to read back as it is
        {"[Settings]\r\nmaxRows=3\r\n", "'9'", "[Settings]\r\nmaxRows=\"'9'\"\r\n"},
    };
    for (const Case& c : cases) {
        IniText file = Text(c.before);
        SetIniValue(file, "Settings", "maxRows", c.value);
        EXPECT_EQ(file.text, c.after) << c.before;
        const char* value = nullptr;
        size_t length = 0;
        if (c.value != nullptr && FindIniValue(file, "Settings", "maxRows", value, length)) {
            EXPECT_EQ(std::string(value, length), c.value) << "read back: " << c.before;
        }
    }

    IniText file = Text("[A]\r\nx=1\r\n[Friends]\r\n\r\n  \r\n[B]\r\n");
    RemoveEmptyIniSection(file, "Friends");
    EXPECT_EQ(file.text, "[A]\r\nx=1\r\n[B]\r\n");
    file = Text("[Friends]\r\n; mine\r\n");
    RemoveEmptyIniSection(file, "Friends");
    EXPECT_EQ(file.text, "[Friends]\r\n; mine\r\n");
}

}  // namespace
