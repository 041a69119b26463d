// Cast files, filled into the game's own classes: every class that a cast may name is registered, as in the game.

#include "engine/data/cast/cast.h"
#include "fuzz/fuzz_engine.h"
#include "game/app/register_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        fuzz::StartEngine();
        tavrolo::RegisterGameClasses();
        tavrolo::CreateGameSingletons();
        return true;
    }();
    (void)registered;

    const auto document = orvandel::DecodeCast({data, size}, "fuzz.bin");
    if (!document) return 0;
    orvandel::Cast cast("fuzz");
    cast.Fill(*document, "fuzz.bin");
    // Saving walks the members that loading made.
    cast.ToDocument();
    return 0;
}
