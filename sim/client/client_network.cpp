/*
 * Packs bits into caller-owned stream buffers and records what is sent instead of transmitting it.
 * A stream goes through InitBitStream, any number of WriteBits calls, a send through the
 * interface's function table, and FreeBitStream. The tag set at the start and cleared at the end
 * lets the send tell whether the stream was live.
 */
#include "sim/client/client_network.h"

#include "sim/client/client_faults.h"
#include "sim/client/client_memory.h"
#include "sim/client/client_world.h"
#include "sim/common/event_sink.h"

#include <cstring>

namespace {

// A bit stream lives in a 320-byte buffer of its caller:
//   +0 bits written, +4 capacity in bits, +8 data pointer, +12 tag, +16 the data itself.
constexpr uint32_t bitsUsedOffset = 0;
constexpr uint32_t capacityOffset = 4;
constexpr uint32_t dataOffset = 8;
constexpr uint32_t tagOffset = 12;
constexpr uint32_t inlineDataOffset = 16;
constexpr uint32_t inlineDataBytes = 256;
constexpr uint32_t streamTag = 0x52545342;  // "BSTR"

constexpr int interfaceEntryCount = 40;
constexpr int sendEntry = 25;

bool IsLiveStream(const uint8_t* stream) { return GetU32(stream, tagOffset) == streamTag; }

// Adds one bit, highest bit of each byte first: bit 10 lands in byte 1 under mask 0x20. Only ones
// are written, so the data must start zeroed. A full stream drops the bit and keeps its count.
void AppendBit(uint8_t* stream, bool bit)
{
    const uint32_t used = GetU32(stream, bitsUsedOffset);
    if (used >= GetU32(stream, capacityOffset))
        return;
    uint8_t* data = GetPointer(stream, dataOffset);
    if (bit)
        data[used / 8] |= static_cast<uint8_t>(0x80 >> (used % 8));
    PutU32(stream, bitsUsedOffset, used + 1);
}

// int __thiscall Send(interface, int* requestId, stream, priority, reliability, channel, shift)
int32_t __attribute__((thiscall)) SendRequest(void* netInterface, const int32_t* requestId,
                                              void* stream, int32_t priority, int32_t reliability,
                                              int32_t channel, uint32_t shiftTimestamp)
{
    FaultIfArmed(faultSend, -1);
    const uint8_t* bits = static_cast<const uint8_t*>(stream);
    const uint32_t used = GetU32(bits, bitsUsedOffset);
    EventFields fields;
    // The byte count rounds up, so 33 bits are logged as 5 bytes. Only the low byte of the
    // timestamp flag counts, as a one-byte flag passed in a 32-bit slot may carry leftovers above
    // it.
    fields.Int("request", *requestId).Int("bits", used)
        .Str("payload", HexBytes(GetPointer(bits, dataOffset), (used + 7) / 8))
        .Int("priority", priority).Int("reliability", reliability).Int("channel", channel)
        .Int("shift_timestamp", shiftTimestamp & 0xFF)
        .Bool("stream_ok", IsLiveStream(bits))
        .Bool("this_ok", netInterface == clientWorld.netInterface);
    RecordSimEvent("request", fields);
    return 1;
}

void __attribute__((thiscall)) UnexpectedEntry(void* netInterface)
{
    RecordSimEvent("net_interface_call",
                   EventFields().Bool("this_ok", netInterface == clientWorld.netInterface));
}

}  // namespace

uint8_t* CreateNetInterface()
{
    void** table = reinterpret_cast<void**>(AllocateObject(4 * interfaceEntryCount));
    // Every entry gets a handler first, so a call through a wrong index is recorded instead of
    // jumping to null.
    for (int i = 0; i < interfaceEntryCount; ++i)
        table[i] = reinterpret_cast<void*>(&UnexpectedEntry);
    table[sendEntry] = reinterpret_cast<void*>(&SendRequest);
    uint8_t* netInterface = AllocateObject(0x40);
    PutPointer(netInterface, 0, table);
    return netInterface;
}

void InitBitStream(void* stream)
{
    uint8_t* bytes = static_cast<uint8_t*>(stream);
    memset(bytes, 0, inlineDataOffset + inlineDataBytes);
    PutU32(bytes, capacityOffset, inlineDataBytes * 8);
    // The data pointer leads into the same buffer, so a stream must not be copied or moved after
    // this. Capacity is 256 * 8 = 2048 bits.
    PutPointer(bytes, dataOffset, bytes + inlineDataOffset);
    PutU32(bytes, tagOffset, streamTag);
}

// Bits go out most significant first. With rightAligned, the last partial byte of the data
// contributes its low bits, as a number written with fewer bits than its type has.
void WriteBits(void* stream, const uint8_t* data, int32_t bitCount, uint32_t rightAligned)
{
    uint8_t* bytes = static_cast<uint8_t*>(stream);
    for (int32_t i = 0; i < bitCount; ++i) {
        const int32_t byteIndex = i / 8;
        // For 12 bits, byte 0 supplies 8 and byte 1 the remaining 4.
        const int32_t bitsInThisByte = (byteIndex == bitCount / 8) ? bitCount % 8 : 8;
        int32_t bitIndex = i % 8;
        // Skips the unused high bits of a partial byte. The value 5 written in 3 bits starts at
        // index 5 and yields 1, 0, 1; without the skip it would yield three zeros.
        if ((rightAligned & 0xFF) && bitsInThisByte < 8)
            bitIndex += 8 - bitsInThisByte;
        AppendBit(bytes, (data[byteIndex] >> (7 - bitIndex)) & 1);
    }
}

// The stream owns no heap memory, so clearing the tag is enough. A later send of it is logged with
// stream_ok false.
void FreeBitStream(void* stream)
{
    PutU32(static_cast<uint8_t*>(stream), tagOffset, 0);
}
