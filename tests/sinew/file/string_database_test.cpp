#include "sinew/file/string_database.h"

#include <gmock/gmock.h>

#include "sinew/log_capture.h"

namespace sinew {
namespace {

StringPtr Index(uintptr_t index) {
    return reinterpret_cast<const char*>(index);
}

TEST(StringDatabase, RemapsEveryStringOnceOrNotAtAll) {
    StringPtr strings[] = {"Name", "Next", "hip", "knee"};
    sinew_string_database database = {{4, strings}};
    GenerateStringDatabaseCRC(database);

    // Two nodes in a ring, with their type, as one loaded section.
    struct Node {
        StringPtr name;
        Ptr<Node> next;
    };
    struct {
        TypeDefinition type[3];
        Node nodes[2];
    } data = {{member::String(Index(0)), member::Reference(Index(1), data.type), member::End()},
              {{Index(2), &data.nodes[1]}, {Index(4), &data.nodes[0]}}};
    FileHeader header = {.RootObject = {0, sizeof data.type}, .StringDatabaseCRC = database.DatabaseCRC};
    void* sections[] = {&data};
    sinew_file file = {.Header = &header, .SectionCount = 1, .Sections = sections, .TreeIsChecked = true};

    LogCapture log;
    EXPECT_FALSE(RemapFileStrings(&file, database));
    EXPECT_THAT(log.messages, testing::ElementsAre(testing::HasSubstr("Out of range string index")));

    data.nodes[1].name = Index(3);
    ASSERT_TRUE(RemapFileStrings(&file, database));
    EXPECT_STREQ(data.type[1].Name, "Next");
    EXPECT_STREQ(data.nodes[0].name, "hip");
    EXPECT_STREQ(data.nodes[1].name, "knee");
    EXPECT_FALSE(RemapFileStrings(&file, database));
}

}  // namespace
}  // namespace sinew
