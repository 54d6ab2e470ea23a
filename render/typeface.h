// The typeface all text is drawn in, carried inside the plug-in (assets/typeface.S) and
// registered with the system from memory, privately to the game process.
#pragma once

#include <windows.h>

#include <cstdint>

extern "C" const unsigned char embeddedTypeface[];     // the OpenType file of the Regular face
extern "C" const unsigned char embeddedTypefaceEnd[];  // one past its last byte
extern "C" const unsigned char embeddedSemiBoldTypeface[];     // the SemiBold face, weight 600
extern "C" const unsigned char embeddedSemiBoldTypefaceEnd[];
extern "C" const char embeddedTypefaceLicence[];       // its licence text

constexpr const char* embeddedFaceName = "Inter";
// GDI files a static face under its own legacy family name: the SemiBold one is asked for by it.
constexpr const char* embeddedSemiBoldFaceName = "Inter Semi Bold";
constexpr const char* fallbackFaceName = "Segoe UI";

uint32_t EmbeddedTypefaceSize();
uint32_t EmbeddedSemiBoldTypefaceSize();

// Registers the embedded files with AddFontMemResourceEx, Regular first, once per process: the
// first call decides, later calls do nothing (a failure is not retried). Never undone. Without
// the SemiBold face, weight-600 texts are emboldened from the Regular one by the system.
void RegisterEmbeddedTypeface();
// The Regular face's registration returned a handle and reported at least one font.
bool IsTypefaceRegistered();
bool IsSemiBoldTypefaceRegistered();

// Tests: register through fn from now on, as if no attempt had been made yet.
using AddFontFunction = HANDLE(WINAPI*)(PVOID data, DWORD size, PVOID reserved, DWORD* outCount);
void UseAddFontFunction(AddFontFunction fn);
