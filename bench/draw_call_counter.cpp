/*
 * Installs counting wrappers in a device's method table and keeps the running total.
 * CountDrawCalls saves each original entry before replacing it; from then on a draw call through
 * the table enters a wrapper, which adds one to the shared counter and forwards to the saved
 * entry. Readers take CountedDrawCalls before and after the work and subtract.
 */
#include "draw_call_counter.h"

#include <windows.h>

namespace {

// Slots of IDirect3DDevice9's method table, in the interface's declaration order.
constexpr int drawPrimitiveSlot = 81;
constexpr int drawIndexedPrimitiveSlot = 82;
constexpr int drawPrimitiveUpSlot = 83;
constexpr int drawIndexedPrimitiveUpSlot = 84;

using DrawPrimitiveFn = HRESULT(STDMETHODCALLTYPE*)(IDirect3DDevice9*, D3DPRIMITIVETYPE, UINT, UINT);
using DrawIndexedPrimitiveFn = HRESULT(STDMETHODCALLTYPE*)(IDirect3DDevice9*, D3DPRIMITIVETYPE, INT, UINT, UINT,
                                                            UINT, UINT);
using DrawPrimitiveUpFn = HRESULT(STDMETHODCALLTYPE*)(IDirect3DDevice9*, D3DPRIMITIVETYPE, UINT, const void*, UINT);
using DrawIndexedPrimitiveUpFn = HRESULT(STDMETHODCALLTYPE*)(IDirect3DDevice9*, D3DPRIMITIVETYPE, UINT, UINT, UINT,
                                                              const void*, D3DFORMAT, const void*, UINT);

volatile long drawCalls;
void** patchedTable;
DrawPrimitiveFn drawPrimitive;
DrawIndexedPrimitiveFn drawIndexedPrimitive;
DrawPrimitiveUpFn drawPrimitiveUp;
DrawIndexedPrimitiveUpFn drawIndexedPrimitiveUp;

// Callers reach the wrappers through the table as if they were the methods themselves, so each
// must keep the method's exact parameters, with the device first, and its calling convention; a
// mismatch would corrupt the arguments or the stack.
HRESULT STDMETHODCALLTYPE CountDrawPrimitive(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, UINT start, UINT count)
{
    ++drawCalls;
    return drawPrimitive(device, type, start, count);
}

HRESULT STDMETHODCALLTYPE CountDrawIndexedPrimitive(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, INT base,
                                                    UINT minIndex, UINT vertices, UINT start, UINT count)
{
    ++drawCalls;
    return drawIndexedPrimitive(device, type, base, minIndex, vertices, start, count);
}

HRESULT STDMETHODCALLTYPE CountDrawPrimitiveUp(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, UINT count,
                                               const void* data, UINT stride)
{
    ++drawCalls;
    return drawPrimitiveUp(device, type, count, data, stride);
}

HRESULT STDMETHODCALLTYPE CountDrawIndexedPrimitiveUp(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, UINT minIndex,
                                                      UINT vertices, UINT count, const void* indices,
                                                      D3DFORMAT format, const void* data, UINT stride)
{
    ++drawCalls;
    return drawIndexedPrimitiveUp(device, type, minIndex, vertices, count, indices, format, data, stride);
}

template <typename Fn, typename Wrapper>
void Redirect(void** table, int slot, Fn& original, Wrapper wrapper)
{
    // The original is saved before the slot changes, so a wrapper reached through the new entry
    // has a function to forward to.
    original = reinterpret_cast<Fn>(table[slot]);
    table[slot] = reinterpret_cast<void*>(wrapper);
}

}  // namespace

bool CountDrawCalls(IDirect3DDevice9* device)
{
    void** table = *reinterpret_cast<void***>(device);
    // A second install on the same table would save the wrappers as originals, and each would then
    // call itself without end.
    if (table == patchedTable)
        return true;
    DWORD protection = 0;
    // Slots 81 to 84 are adjacent, so one range of four pointers covers them; a failure here
    // leaves the table untouched.
    if (!VirtualProtect(table + drawPrimitiveSlot, 4 * sizeof(void*), PAGE_READWRITE, &protection))
        return false;
    Redirect(table, drawPrimitiveSlot, drawPrimitive, CountDrawPrimitive);
    Redirect(table, drawIndexedPrimitiveSlot, drawIndexedPrimitive, CountDrawIndexedPrimitive);
    Redirect(table, drawPrimitiveUpSlot, drawPrimitiveUp, CountDrawPrimitiveUp);
    Redirect(table, drawIndexedPrimitiveUpSlot, drawIndexedPrimitiveUp, CountDrawIndexedPrimitiveUp);
    // VirtualProtect needs somewhere to store the previous protection even when it is not wanted,
    // so the variable is reused.
    VirtualProtect(table + drawPrimitiveSlot, 4 * sizeof(void*), protection, &protection);
    patchedTable = table;
    return true;
}

long CountedDrawCalls() { return drawCalls; }
