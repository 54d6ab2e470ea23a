#!/usr/bin/env python3
"""Opens the players' zip and checks what it holds: `scripts/check-package.py ZIP ASI LICENCE VERSION`.

- exactly Scoreboard.asi, README.txt and OFL.txt, in the zip named with the version;
- Scoreboard.asi byte for byte the plug-in the other tests ran against, and without debug
  sections or symbol table (an optimised, stripped image);
- README.txt: the players' readme with the version, the chat commands, every settings key and the
  section of each language, in UTF-8 with a byte order mark;
- OFL.txt: the typeface's licence."""
import os
import struct
import sys
import zipfile

SETTINGS_KEYS = ["enabled", "showFps", "sort", "playerColor", "maxRows", "scale", "opacity", "friendsFirst",
                 "readableColors", "friendAlerts", "language"]
# Each language's section for its players.
LANGUAGE_SECTIONS = ["## Русский", "## Українська", "## Español", "## Português (Brasil)", "## Polski",
                     "## Bahasa Indonesia", "## Türkçe"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what)


def pe_sections(image):
    """Section names and the COFF symbol table pointer of a PE image."""
    if image[:2] != b"MZ":
        return None, None
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        return None, None
    machine, count, _, symbols, _, optional_size, _ = struct.unpack_from("<HHIIIHH", image, pe + 4)
    table = pe + 24 + optional_size
    names = [image[table + 40 * i:table + 40 * i + 8].rstrip(b"\0").decode("latin-1") for i in range(count)]
    return names, symbols


def check_plugin(data, built):
    check(data == built, "Scoreboard.asi in the zip is the built and tested plug-in")
    names, symbols = pe_sections(data)
    check(names is not None, "Scoreboard.asi is a PE image")
    if names is None:
        return
    # The linker gives debug sections long names ("/4" into the string table, or ".debug_...").
    debug = [n for n in names if n.startswith(".debug") or n.startswith("/")]
    check(not debug, "no debug sections (found %s)" % debug)
    check(symbols == 0, "no symbol table")
    check(".text" in names and ".rdata" in names, "code and read-only data sections present")


def check_readme(data, version):
    check(data.startswith(b"\xef\xbb\xbf"), "README.txt starts with a UTF-8 byte order mark")
    text = data.decode("utf-8-sig")
    check("Version " + version in text, "README.txt names the version")
    for needle in ["/modtab", "/scoreboard", "[Settings]", "Scoreboard.ini"] + SETTINGS_KEYS + LANGUAGE_SECTIONS:
        check(needle in text, "README.txt mentions " + needle)
    check("\r\n" in text and "\n" not in text.replace("\r\n", ""), "README.txt has Windows line ends")
    check("## For developers" not in text and "make test" not in text, "README.txt holds the players' part only")


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    path, asi, licence, version = argv[1:]
    check(os.path.basename(path) == "Scoreboard-%s.zip" % version, "the zip is named with the version")
    with zipfile.ZipFile(path) as archive:
        check(archive.testzip() is None, "every entry reads back with its CRC")
        names = archive.namelist()
        check(names == ["Scoreboard.asi", "README.txt", "OFL.txt"], "entries are %s" % names)
        with open(asi, "rb") as f:
            built = f.read()
        if "Scoreboard.asi" in names:
            check_plugin(archive.read("Scoreboard.asi"), built)
        if "README.txt" in names:
            check_readme(archive.read("README.txt"), version)
        if "OFL.txt" in names:
            with open(licence, "rb") as f:
                expected = f.read().replace(b"\r\n", b"\n")
            check(archive.read("OFL.txt").replace(b"\r\n", b"\n") == expected, "OFL.txt is the typeface's licence")
    print("%d failed" % len(failures) if failures else "package: every check passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
