// What a copy of the simulated family module is, decided once from its own file name: a known
// sibling ("Arvelo.asi", "Hubrana.asi", ...) or a discovered family member whose name picks the
// shape of its identity record ("FamMore1.asi", "FamFault.asi", ...; see sim/README.md).
#pragma once

#include <windows.h>

enum class RecordShape {
    main,          // valid record, main section
    more,          // valid record, "More settings"
    fault,         // Zavrin_GetModInfo reads a no-access page
    raise,         // Zavrin_GetModInfo raises a C++ exception as a Microsoft build would
    version2,      // version 2
    emptyLabel,    // label ""
    noOpen,        // openSettings null
    noShort,       // shortLabel ""
    nullShort,     // shortLabel null
    noIcon,        // drawIcon null
    closeFault,    // openSettings and closeSettings fault
};

struct SiblingIdentity {
    char fileName[MAX_PATH];   // own file name without folder: "FamMore1.asi"
    char label[MAX_PATH];      // file name without its extension
    char shortLabel[8];
    RecordShape shape;
    bool knownSibling;         // named as one of the family's known siblings
    bool hubrana;              // the sibling that answers Zavrin_IsLowFps
};

// Reads the module's file name and classifies it; called at process attach.
void IdentifySibling(HMODULE self);
const SiblingIdentity& OwnIdentity();

// Case-insensitive prefix test of a file name.
bool NameStartsWith(const char* name, const char* prefix);
