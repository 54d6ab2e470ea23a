#include "core/ascii_widening.h"

#include <windows.h>

#include <emmintrin.h>

#include <cstring>

namespace {

enum class Path { unknown, sse2, words };
Path path = Path::unknown;

// The field in two halves: a mask bit for each byte that is 0, and one for each above ASCII.
__attribute__((target("sse2"))) int32_t WidenWithSse2(const char (&name)[32], wchar_t (&out)[32])
{
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name + 16));
    const __m128i zero = _mm_setzero_si128();
    const uint32_t ends = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, zero))) |
                          static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(second, zero))) << 16;
    const uint32_t high =
        static_cast<uint32_t>(_mm_movemask_epi8(first)) | static_cast<uint32_t>(_mm_movemask_epi8(second)) << 16;
    if (ends == 0 || (high & ((ends & (0u - ends)) - 1u)) != 0)
        return -1;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(first, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(first, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpacklo_epi8(second, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 24), _mm_unpackhi_epi8(second, zero));
    return __builtin_ctz(ends);
}

// In words: `zero` has bit 7 of the lowest zero byte set (bits above it may be wrong, which does
// not matter), `high` bit 7 of every byte above ASCII. The word that holds the end is widened
// whole, its terminator with it.
int32_t WidenByWords(const char (&name)[32], wchar_t (&out)[32])
{
    for (int32_t i = 0; i < 32; i += 4) {
        uint32_t word = 0;
        std::memcpy(&word, name + i, sizeof word);
        const uint32_t zero = (word - 0x01010101u) & ~word & 0x80808080u;
        const uint32_t beforeEnd = zero == 0 ? 0xFFFFFFFFu : ((zero & (0u - zero)) >> 7) - 1u;
        if ((word & 0x80808080u & beforeEnd) != 0)
            return -1;
        const uint32_t low = (word & 0xFFu) | (word & 0xFF00u) << 8;
        const uint32_t upper = (word >> 16 & 0xFFu) | (word >> 8 & 0xFF0000u);
        std::memcpy(out + i, &low, sizeof low);
        std::memcpy(out + i + 2, &upper, sizeof upper);
        if (zero != 0)
            return i + __builtin_ctz(zero) / 8;
    }
    return -1;  // no terminator in the field
}

}  // namespace

int32_t WidenAsciiName(const char (&name)[32], wchar_t (&out)[32])
{
    if (path == Path::unknown)
        path = IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) ? Path::sse2 : Path::words;
    return path == Path::sse2 ? WidenWithSse2(name, out) : WidenByWords(name, out);
}

void WidenNamesWithoutSse2(bool without) { path = without ? Path::words : Path::unknown; }
