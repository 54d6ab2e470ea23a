#!/usr/bin/env bash
# Checks what players get: a PE32 i386 DLL that imports only system DLLs (no C++ runtime DLLs,
# no D3DX) and exports the family identity function, undecorated, and nothing else.
set -u
asi=$1
fail=0
objdump=i686-w64-mingw32-objdump
headers=$($objdump -f "$asi") || { echo "cannot read $asi"; exit 1; }
echo "$headers" | grep -q "file format pei-i386" || { echo "not a PE32 i386 image"; fail=1; }
$objdump -p "$asi" | grep -Eq "^\s+DLL$|DLL\b" || { echo "not a DLL"; fail=1; }

allowed='^(KERNEL32|USER32|GDI32|ADVAPI32|msvcrt|d3d9|ntdll|SHELL32|OLE32|WINMM)\.dll$'
imports=$($objdump -p "$asi" | sed -n 's/^\s*DLL Name: //p')
echo "imports: $(echo $imports)"
for dll in $imports; do
  echo "$dll" | grep -Eiq "$allowed" || { echo "unexpected import: $dll"; fail=1; }
done
exports=$($objdump -p "$asi" | awk '/Ordinal\/Name Pointer/ {table=1; next} table && /^[ \t]*$/ {table=0}
  table && match($0, /^[ \t]*\[ *[0-9]+\] /) {print substr($0, RLENGTH + 1)}')
echo "exports: $(echo $exports)"
[ "$(echo $exports)" = "Zavrin_GetModInfo" ] || { echo "the one export must be Zavrin_GetModInfo"; fail=1; }
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
