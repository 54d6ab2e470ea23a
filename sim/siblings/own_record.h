// The module's own identity record (see own_record.cpp).
#pragma once

void BuildOwnRecord();  // at process attach, after IdentifySibling
