// Numbers read from text someone else wrote: the settings file, the family's shared variables.
#pragma once

// The decimal integer at the start of text: optional white space and sign, then digits up to the
// first other character; saturates instead of overflowing. False when no digit follows.
bool ParseLeadingInteger(const char* text, int& out);
