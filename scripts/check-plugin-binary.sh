#!/usr/bin/env bash
# Checks what players get: a PE32 i386 DLL that imports only system DLLs (no C++ runtime DLLs,
# no D3DX) and exports only the family identity function.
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
exports=$($objdump -p "$asi" | sed -n 's/^\s*\[\s*[0-9]*\] //p')
for name in $exports; do
  [ "$name" = "Zavrin_GetModInfo" ] || { echo "unexpected export: $name"; fail=1; }
done
[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
