/*
 * Finds the D3DX font and sprite creation functions at run time and remembers the font one,
 * whether found or not. The sprite function is taken from the module that holds the remembered
 * font function, so both come from the same runtime.
 */
#include "render/d3dx_runtime.h"

#include <cstdio>

namespace {

bool lookupDone;
CreateFontFunction createFont;

}  // namespace

CreateFontFunction FindCreateFontFunction(LoadModuleFunction load)
{
    for (int version = newestD3dxVersion; version >= oldestD3dxVersion; --version) {
        char name[32];
        std::snprintf(name, sizeof name, "d3dx9_%d.dll", version);
        HMODULE module = load(name);
        if (module == nullptr)
            continue;
        if (FARPROC found = GetProcAddress(module, "D3DXCreateFontA"))
            return reinterpret_cast<CreateFontFunction>(found);
        FreeLibrary(module);  // not a D3DX runtime after all
    }
    return nullptr;
}

CreateFontFunction GetCreateFontFunction()
{
    if (!lookupDone) {
        lookupDone = true;
        createFont = FindCreateFontFunction(LoadLibraryA);
    }
    return createFont;
}

CreateSpriteFunction GetCreateSpriteFunction()
{
    CreateFontFunction font = GetCreateFontFunction();
    HMODULE module = nullptr;
    // The unchanged-refcount flag means no reference is taken here, so none has to be released.
    if (font == nullptr
        || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               reinterpret_cast<LPCSTR>(font), &module))
        return nullptr;
    return reinterpret_cast<CreateSpriteFunction>(GetProcAddress(module, "D3DXCreateSprite"));
}

void OverrideCreateFontFunction(CreateFontFunction fn)
{
    lookupDone = true;
    createFont = fn;
}

void ForgetCreateFontFunction()
{
    // Only the remembered result is dropped; a runtime already loaded is not freed.
    lookupDone = false;
    createFont = nullptr;
}
