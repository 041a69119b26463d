#pragma once

#include "game/services/song/song_list.h"
#include "game/services/wardrobe/wardrobe.h"
#include "support/sandbox.h"

namespace tavrolo {

/// Eight meshes of three colours in every slot, and twenty songs whose crowns take 100, 200 and 300 points, times one
/// more than the control category.
class StockedServicesTest : public SandboxTest {
protected:
    StockedServicesTest() {
        for (const Gender gender : kGenders) {
            for (const Slot slot : kSlots) Stock(gender, slot, 8);
        }
        SongDescription song;
        song.pointsAndMedals = {{{100, 200, 300}, {200, 400, 600}, {300, 600, 900}}};
        SongList::Instance().GetSettings().songs.assign(20, song);
    }

    static void Stock(Gender gender, Slot slot, int meshCount) {
        CustomizationConfig::MeshConfig mesh;
        mesh.colorConfigs.resize(3);
        Wardrobe::Instance().GetConfig(gender, slot).meshConfigs.assign(meshCount, mesh);
    }
};

}  // namespace tavrolo
