// The typeface all text is drawn in, carried inside the plug-in (assets/typeface.S) and
// registered with the system from memory, privately to the game process.
#pragma once

#include <windows.h>

#include <cstdint>

extern "C" const unsigned char embeddedTypeface[];     // the OpenType file
extern "C" const unsigned char embeddedTypefaceEnd[];  // one past its last byte
extern "C" const char embeddedTypefaceLicence[];       // its licence text

constexpr const char* embeddedFaceName = "Inter";
constexpr const char* fallbackFaceName = "Segoe UI";

uint32_t EmbeddedTypefaceSize();

// Registers the embedded file with AddFontMemResourceEx, once per process: the first call
// decides, later calls do nothing (a failure is not retried). Never undone.
void RegisterEmbeddedTypeface();
// The registration returned a handle and reported at least one font.
bool IsTypefaceRegistered();

// Tests: register through fn from now on, as if no attempt had been made yet.
using AddFontFunction = HANDLE(WINAPI*)(PVOID data, DWORD size, PVOID reserved, DWORD* outCount);
void UseAddFontFunction(AddFontFunction fn);
