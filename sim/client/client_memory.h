// Byte-level access to the client's objects. Their fields sit at byte offsets, many unaligned
// (0x3CD, 0xFDE, 0x2E, 0x22), so they are laid out with byte arithmetic, never with structs.
#pragma once

#include <cstdint>

void PutU16(uint8_t* object, uint32_t offset, uint16_t value);
void PutU32(uint8_t* object, uint32_t offset, uint32_t value);
void PutPointer(uint8_t* object, uint32_t offset, const void* pointer);
uint32_t GetU32(const uint8_t* object, uint32_t offset);
uint8_t* GetPointer(const uint8_t* object, uint32_t offset);

// Zeroed memory for a client object, from the process heap (inside the user address range).
uint8_t* AllocateObject(uint32_t size);
void FreeObject(void* object);
// Zeroed pages of their own, for an object whose tail a fault can make no-access.
uint8_t* AllocatePages(uint32_t size);

// The client's 24-byte string object: text inline while its capacity is below 16, otherwise on
// the heap with the pointer at byte 0; length at byte 16, capacity at byte 20.
constexpr uint32_t stringObjectSize = 24;
void WriteStringObject(uint8_t* object, const char* text);
void ReleaseStringObject(uint8_t* object);

// A committed page that faults on every access, for robustness tests.
uint8_t* NoAccessPage();
