/*
 * Reads and writes 16-bit, 32-bit and pointer fields at any byte offset, and manages the memory
 * and string objects built from them. Pointers are stored as 32-bit values, so they survive the
 * round trip only in a 32-bit process.
 */
#include "sim/client/client_memory.h"

#include <windows.h>

#include <cstring>

void PutU16(uint8_t* object, uint32_t offset, uint16_t value) { memcpy(object + offset, &value, 2); }
void PutU32(uint8_t* object, uint32_t offset, uint32_t value) { memcpy(object + offset, &value, 4); }

void PutPointer(uint8_t* object, uint32_t offset, const void* pointer)
{
    PutU32(object, offset, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)));
}

uint32_t GetU32(const uint8_t* object, uint32_t offset)
{
    uint32_t value;
    memcpy(&value, object + offset, 4);
    return value;
}

uint8_t* GetPointer(const uint8_t* object, uint32_t offset)
{
    return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(GetU32(object, offset)));
}

uint8_t* AllocateObject(uint32_t size)
{
    return static_cast<uint8_t*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size));
}

uint8_t* AllocatePages(uint32_t size)
{
    return static_cast<uint8_t*>(VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

void FreeObject(void* object)
{
    if (object != nullptr)
        HeapFree(GetProcessHeap(), 0, object);
}

// The object must be zeroed or hold an earlier string, because the release reads its capacity
// first. Text of 15 characters stays inline; 16 go to a 32-byte heap block with capacity 31, and
// 40 to a 41-byte block with capacity 40.
void WriteStringObject(uint8_t* object, const char* text)
{
    ReleaseStringObject(object);
    const uint32_t length = static_cast<uint32_t>(strlen(text));
    if (length < 16) {
        memcpy(object, text, length + 1);
        PutU32(object, 20, 15);
    } else {
        const uint32_t capacity = length < 31 ? 31 : length;
        uint8_t* heapText = AllocateObject(capacity + 1);
        memcpy(heapText, text, length + 1);
        PutPointer(object, 0, heapText);
        PutU32(object, 20, capacity);
    }
    PutU32(object, 16, length);
}

// Zeroing also resets the capacity, so a second release frees nothing.
void ReleaseStringObject(uint8_t* object)
{
    if (GetU32(object, 20) >= 16)
        FreeObject(GetPointer(object, 0));
    memset(object, 0, stringObjectSize);
}

uint8_t* NoAccessPage()
{
    // Allocated on the first call and shared by all later ones.
    static uint8_t* page = static_cast<uint8_t*>(
        VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS));
    return page;
}
