// The client's bit streams and its network interface. A request handed to entry 25 of the
// interface's function table is recorded with its payload instead of going to a server.
#pragma once

#include <cstdint>

// The network interface object: its first field points to the function table.
uint8_t* CreateNetInterface();

// Bit-stream functions (thiscall), reached by the calls in the client's request code.
void __attribute__((thiscall)) InitBitStream(void* stream) __asm__("sim_bitstream_init");
void __attribute__((thiscall)) WriteBits(void* stream, const uint8_t* data, int32_t bitCount,
                                         uint32_t rightAligned) __asm__("sim_bitstream_write_bits");
void __attribute__((thiscall)) FreeBitStream(void* stream) __asm__("sim_bitstream_free");
