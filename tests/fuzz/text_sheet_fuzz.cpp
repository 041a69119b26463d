// The sheets of localized texts, and the texts asked of them.

#include "engine/text/text_manager.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    fuzz::WriteFile("DvdPc/common/text/en/fuzz.csv", {data, size});
    orvandel::TextManager& texts = orvandel::TextManager::Instance();
    texts.SetLanguage("en", "[CP]/text/en/");
    if (!texts.LoadSheet("fuzz", "fuzz")) return 0;
    size_t length = 0;
    for (const int id : {-1, 0, 1, 9, 10000, 10001, 10002, 2147483647}) {
        for (int column = -1; column < 4; ++column) {
            if (texts.HasText(id, column)) length += texts.GetText(id, column).size();
        }
    }
    texts.UnloadSheet("fuzz");
    return length == 1;
}
