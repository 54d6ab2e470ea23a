// The refresh's fast path for names: a 32-byte name field of plain ASCII (most players' names)
// widened to UTF-16 without the system's conversion, sixteen bytes at a time where the processor
// has SSE2 (the plug-in is otherwise built for processors without it), a word at a time where it
// has not. core/ansi_chars.h's WidenAnsiName takes every other name to the system.
#pragma once

#include <cstdint>

// The name's length when it is terminated within the field and ASCII up to its terminator, all of
// it then in out (terminated; the units past it are whatever followed in the field); -1, out in
// any state, otherwise.
int32_t WidenAsciiName(const char (&name)[32], wchar_t (&out)[32]);

// Tests: widen as a processor without SSE2 does (true), or as this one can (false).
void WidenNamesWithoutSse2(bool without);
