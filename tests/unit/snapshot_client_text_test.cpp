/*
 * Checks how client texts are copied into 32-byte buffers when the source may be short, too long,
 * inline, on the heap or unreadable. FillStringObject builds a string object in local memory from
 * a text pointer, a length and a capacity, and ReadClientString must then either return true with
 * the copied text or return false. CopyClientText is held to the same contract for plain
 * NUL-terminated texts. Faults come from a pair of pages whose second one is inaccessible, so
 * objects and texts can be placed right up against the border.
 */
#include "fakes/fake_player_pool.h"
#include "client/client_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Two pages: the first readable, the second faulting on any access.
struct PageWithNoAccessTail {
    // Both pages belong to one reservation, so the page at base + 0x1000 directly follows the
    // readable one.
    uintptr_t base = reinterpret_cast<uintptr_t>(VirtualAlloc(nullptr, 0x2000, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    PageWithNoAccessTail()
    {
        // VirtualProtect fails if it has nowhere to store the old protection, so the variable is
        // needed although nothing reads it.
        DWORD old;
        VirtualProtect(reinterpret_cast<void*>(base + 0x1000), 0x1000, PAGE_NOACCESS, &old);
    }
    // MEM_RELEASE demands a size of 0 and the address VirtualAlloc returned; it frees both pages
    // at once.
    ~PageWithNoAccessTail() { VirtualFree(reinterpret_cast<void*>(base), 0, MEM_RELEASE); }
    uintptr_t noAccess() const { return base + 0x1000; }
};

struct alignas(4) StringObject {
    unsigned char bytes[24];
    uintptr_t address() const { return reinterpret_cast<uintptr_t>(bytes); }
};

// These have static storage, so the c_str() pointers held in the case tables stay valid.
const std::string len15(15, 'f'), len16(16, 's'), len20(20, 't'), len28(28, 'e'), len29(29, 'n'), len31(31, 'o');

struct StringCase {
    const char* why;
    const char* text;
    uint32_t length;
    uint32_t capacity;  // below 16: inline
    const char* expected;  // nullptr: refused
};

TEST(ReadClientString, CopiesInlineAndHeapTextsWithinTheirLimits)
{
    const StringCase cases[] = {
        {"short inline name", "Ann", 3, 15, "Ann"},
        {"inline, the longest that fits", len15.c_str(), 15, 15, len15.c_str()},
        {"inline copy stops at the length", "abcdef", 3, 15, "abc"},
        {"inline text of 16 would run into the length word", len16.c_str(), 16, 15, nullptr},
        {"inline text of 20 would run past the object", len20.c_str(), 20, 15, nullptr},
        {"inline text of 28 likewise", len28.c_str(), 28, 0, nullptr},
        {"capacity 16 means the text is on the heap", len16.c_str(), 16, 16, len16.c_str()},
        {"heap, 28 characters", len28.c_str(), 28, 31, len28.c_str()},
        {"heap, 29 characters are refused", len29.c_str(), 29, 31, nullptr},
        {"heap, 31 characters are refused", len31.c_str(), 31, 31, nullptr},
        {"heap copy stops at the length", "abcdefgh", 5, 31, "abcde"},
        {"empty", "", 0, 15, nullptr},
        {"empty on the heap", "x", 0, 31, nullptr},
    };
    for (const StringCase& c : cases) {
        StringObject object{};
        FillStringObject(object.address(), c.text, c.length, c.capacity);
        // The filler makes a missing terminator visible: the comparison would run on into '#',
        // where a zeroed buffer would hide the mistake.
        char out[32];
        std::memset(out, '#', sizeof out);
        bool read = ReadClientString(object.address(), out);
        if (c.expected == nullptr) {
            EXPECT_FALSE(read) << c.why;
        } else {
            ASSERT_TRUE(read) << c.why;
            EXPECT_STREQ(out, c.expected) << c.why;
        }
    }
}

TEST(ReadClientString, RefusesUnreadableObjectsAndTextPointers)
{
    PageWithNoAccessTail pages;
    char out[32];
    EXPECT_FALSE(ReadClientString(0, out));
    EXPECT_FALSE(ReadClientString(0xFFFF, out)) << "below the user address range";
    EXPECT_FALSE(ReadClientString(0x7FFF0000, out)) << "above it";
    EXPECT_FALSE(ReadClientString(pages.noAccess(), out)) << "the object faults";

    // Length 8 with capacity 31 is acceptable in itself, so only the text pointer can cause the
    // refusal.
    const uintptr_t badTexts[] = {0, 0x1000, 0x7FFF0000, pages.noAccess()};
    for (uintptr_t text : badTexts) {
        StringObject object{};
        FillStringObject(object.address(), reinterpret_cast<const char*>(text), 8, 31);
        EXPECT_FALSE(ReadClientString(object.address(), out)) << std::hex << text;
    }

    // An object whose length word lies on the faulting page.
    uintptr_t straddling = pages.noAccess() - 16;
    // The length word is at offset 16, so the 16 inline bytes are still readable and the first
    // byte of the length is not.
    std::memcpy(reinterpret_cast<void*>(straddling), "abc", 4);
    EXPECT_FALSE(ReadClientString(straddling, out));
}

// The text is copied a word at a time: a name that ends where a faulting page begins must still be
// read whole, whatever its length, and nothing past it touched.
TEST(ReadClientString, ReadsATextEndingAtAFaultingPage)
{
    PageWithNoAccessTail pages;
    for (uint32_t length = 1; length <= 28; ++length) {
        // The start takes every alignment. With length 5 the text begins 5 bytes before the
        // border, and a second whole word read from its fifth byte would touch three bytes of the
        // closed page.
        uintptr_t text = pages.noAccess() - length;
        std::string expected;
        for (uint32_t i = 0; i < length; ++i)
            expected += static_cast<char>('a' + i % 26);
        std::memcpy(reinterpret_cast<void*>(text), expected.data(), length);
        StringObject object{};
        FillStringObject(object.address(), reinterpret_cast<const char*>(text), length, 31);
        char out[32];
        std::memset(out, '#', sizeof out);
        ASSERT_TRUE(ReadClientString(object.address(), out)) << length;
        EXPECT_EQ(std::string(out), expected) << length;
    }
    // A length word that claims one byte more reaches into the page: refused, not a crash.
    StringObject object{};
    FillStringObject(object.address(), reinterpret_cast<const char*>(pages.noAccess() - 8), 9, 31);
    char out[32];
    EXPECT_FALSE(ReadClientString(object.address(), out));
}

TEST(CopyClientText, KeepsAtMost31CharactersOfANonEmptyText)
{
    char out[32];
    ASSERT_TRUE(CopyClientText(reinterpret_cast<uintptr_t>("Carl"), out));
    EXPECT_STREQ(out, "Carl");
    ASSERT_TRUE(CopyClientText(reinterpret_cast<uintptr_t>(len31.c_str()), out));
    EXPECT_STREQ(out, len31.c_str());
    std::string forty(40, 'w');
    // 31 characters and the terminator fill the buffer exactly; a longer text is cut, not refused.
    ASSERT_TRUE(CopyClientText(reinterpret_cast<uintptr_t>(forty.c_str()), out));
    EXPECT_EQ(std::string(out), forty.substr(0, 31));

    EXPECT_FALSE(CopyClientText(reinterpret_cast<uintptr_t>(""), out));
    EXPECT_FALSE(CopyClientText(0, out));
    EXPECT_FALSE(CopyClientText(0x1000, out));

    // A text without its NUL before a faulting page.
    PageWithNoAccessTail pages;
    std::memcpy(reinterpret_cast<void*>(pages.noAccess() - 3), "abc", 3);
    EXPECT_FALSE(CopyClientText(pages.noAccess() - 3, out));
}

}  // namespace
