#pragma once

#include <cstdint>

#include "sinew/file/file.h"
#include "sinew/types/type_table.h"

namespace sinew {

/// Strings that several files share. Such a file holds indices where its strings and member names would be, until
/// RemapFileStrings turns them into pointers; from then on the database must outlive it.
struct sinew_string_database {
    Array<StringPtr> Strings;
    uint32_t DatabaseCRC;
    Variant ExtendedData;
};

inline constexpr TypeDefinition StringDatabaseType[] = {
    member::Array("Strings", StringType),
    member::UInt32("DatabaseCRC"),
    member::Variant("ExtendedData"),
    member::End(),
};
static_assert(Describes<sinew_string_database>(StringDatabaseType));

sinew_string_database* GetStringDatabase(sinew_file* file);

/// Never stores 0, which in a file's header means that it needs no database.
void GenerateStringDatabaseCRC(sinew_string_database& database);

const char* GetStringFromDatabase(const sinew_string_database* database, uint32_t identifier);

/// Works once, and only with the database that the file was written against. Failure leaves the file as it was.
bool RemapFileStrings(sinew_file* file, const sinew_string_database& database);

}  // namespace sinew
