/*
 * Classifies the module by its own file name and keeps the result in one object that OwnIdentity
 * hands out by reference. IdentifySibling takes the path from Windows, strips folder and
 * extension, then derives the short label, the known-sibling flags and the record shape from what
 * is left. Known siblings are matched by whole name, record shapes by prefix only.
 */
#include "sim/siblings/sibling_identity.h"

#include <cstdio>
#include <cstring>

namespace {

// Zeroed until IdentifySibling runs: the names are empty and the shape is RecordShape::main, the
// first enumerator.
SiblingIdentity identity;

// Every module name under which the plug-in looks for a known sibling, without ".asi".
const char* const knownSiblingNames[] = {
    "Arvelo", "Tovinar", "Velocan", "Cartolo", "sentrel", "sx", "sentrelo", "hypersx",
    "Parlane", "Verdane", "Beaconry", "Lumora", "Edgeloft", "Harmtell", "Hubrana",
};

struct ShapePrefix {
    const char* prefix;
    RecordShape shape;
};

// Longer names that share a start are not an issue: no prefix here starts another one.
const ShapePrefix shapePrefixes[] = {
    {"FamMore", RecordShape::more},          {"FamFault", RecordShape::fault},
    {"FamThrow", RecordShape::raise},        {"FamV2", RecordShape::version2},
    {"FamEmpty", RecordShape::emptyLabel},   {"FamNoOpen", RecordShape::noOpen},
    {"FamNoShort", RecordShape::noShort},    {"FamNullShort", RecordShape::nullShort},
    {"FamNoIcon", RecordShape::noIcon},      {"FamCloseFault", RecordShape::closeFault},
};

RecordShape ShapeOf(const char* fileName)
{
    for (const ShapePrefix& entry : shapePrefixes)
        if (NameStartsWith(fileName, entry.prefix))
            return entry.shape;
    return RecordShape::main;  // FamMain*, any other Fam* and any other name
}

bool IsKnownSiblingName(const char* label)
{
    // The whole label has to match, ignoring case: "arvelo" is known, "Arvelo1" is not.
    for (const char* known : knownSiblingNames)
        if (_stricmp(label, known) == 0)
            return true;
    return false;
}

// "FamMore1" -> "More1", "Arvelo" -> "Arvelo": at most six characters.
void MakeShortLabel(const char* label, char* out, size_t size)
{
    // A match means at least three characters, so label[3] can be read; a label of just "Fam" is
    // kept whole. "FamNullShort1" becomes "NullSh", which fits the 8-byte field with its
    // terminator.
    const char* start = NameStartsWith(label, "Fam") && label[3] != '\0' ? label + 3 : label;
    snprintf(out, size, "%.6s", start);
}

const char* FileNameOf(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c != '\0'; ++c)
        if (*c == '\\' || *c == '/')
            name = c + 1;
    return name;
}

}  // namespace

bool NameStartsWith(const char* name, const char* prefix)
{
    // A name shorter than the prefix does not match, because its terminator differs from the
    // prefix's next character.
    return _strnicmp(name, prefix, strlen(prefix)) == 0;
}

void IdentifySibling(HMODULE self)
{
    char path[MAX_PATH] = {};
    // One byte less than the buffer is offered, so the zeroed last byte ends the string even when
    // the path is cut.
    GetModuleFileNameA(self, path, MAX_PATH - 1);
    const char* name = FileNameOf(path);
    snprintf(identity.fileName, sizeof identity.fileName, "%s", name);
    snprintf(identity.label, sizeof identity.label, "%s", name);
    // Only the last dot counts: "Arvelo.v2.asi" gives "Arvelo.v2". The extension has to go before
    // the steps below, since "Arvelo.asi" would equal no known name.
    if (char* dot = strrchr(identity.label, '.'))
        *dot = '\0';
    MakeShortLabel(identity.label, identity.shortLabel, sizeof identity.shortLabel);
    identity.knownSibling = IsKnownSiblingName(identity.label);
    identity.hubrana = _stricmp(identity.label, "Hubrana") == 0;
    identity.shape = identity.knownSibling ? RecordShape::main : ShapeOf(identity.fileName);
}

const SiblingIdentity& OwnIdentity() { return identity; }
