#pragma once

/// Interns strings, so that equal ones share an address. The table owns its copies, which never move and go when it
/// does. Operations give null when memory runs out.

#include <cstdint>

namespace sinew {

struct StringTable;

StringTable* NewStringTable();
void FreeStringTable(StringTable* table);

/// Null maps to the empty string.
const char* MapString(StringTable* table, const char* string);

/// Terminated text that the table owns but does not intern.
char* PushStringBytes(StringTable* table, int32_t length, const void* source);
char* PushString(StringTable* table, const char* string);
char* PushStringRange(StringTable* table, const char* start, const char* end);
char* PushStringSpace(StringTable* table, int32_t length);

}  // namespace sinew
