#!/usr/bin/env python3
"""Builds the players' zip: `scripts/package.py ASI README LICENCE VERSION OUT.zip`.

The zip holds Scoreboard.asi as built (the file the tests ran against), README.txt (the players'
part of README.md: its title, its "Version" line and the sections above the developers' heading,
with Windows line ends, in UTF-8 with a byte order mark) and OFL.txt (the embedded typeface's licence). Entries carry a fixed date
so that the same inputs give the same zip. A README.md whose "Version" line is not the build's
version is refused: the README names the version the plug-in and its zip carry."""
import sys
import zipfile

DEVELOPERS_HEADING = "## For developers"
FIXED_DATE = (2026, 1, 1, 0, 0, 0)


def readme_version(source):
    """The version README.md names on its "Version X.Y.Z" line above the first section."""
    for line in source:
        if line.startswith("## "):
            break
        if line.startswith("Version "):
            return line[len("Version "):].strip()
    return None


def players_readme(path, version):
    """The title and the version, then the sections from the first one up to the developers'
    heading (the build commands and screenshots at the top are for the repository)."""
    with open(path, encoding="utf-8") as f:
        source = [line.rstrip("\n") for line in f]
    named = readme_version(source)
    if named != version:
        sys.exit("package: README.md names version %s, the build is %s (CMakeLists.txt)" % (named, version))
    lines = [source[0], "", "Version " + version, ""]
    taking = False
    for line in source[1:]:
        if line.startswith(DEVELOPERS_HEADING):
            break
        taking = taking or line.startswith("## ")
        if taking:
            lines.append(line)
    while lines and not lines[-1].strip():
        lines.pop()
    # With its mark, every Notepad reads the eight languages as UTF-8 (an old one would take the
    # bytes for the ANSI code page).
    return ("\r\n".join(lines) + "\r\n").encode("utf-8-sig")


def add(archive, name, data):
    info = zipfile.ZipInfo(name, FIXED_DATE)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    archive.writestr(info, data)


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    asi, readme, licence, version, out = argv[1:]
    with open(asi, "rb") as f:
        plugin = f.read()
    with open(licence, "rb") as f:
        licence_text = f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    with zipfile.ZipFile(out, "w") as archive:
        add(archive, "Scoreboard.asi", plugin)
        add(archive, "README.txt", players_readme(readme, version))
        add(archive, "OFL.txt", licence_text)
    print(out)


if __name__ == "__main__":
    main(sys.argv)
