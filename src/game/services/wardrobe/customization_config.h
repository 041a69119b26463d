#pragma once

#include <vector>

#include "engine/data/object/object.h"
#include "engine/foundation/math/color.h"
#include "game/services/engine_names.h"
#include "game/services/wardrobe/wardrobe_types.h"

namespace tavrolo {

/// What one slot offers to one gender: meshes, and for each mesh its colourings. An index out of range gives the first
/// entry, or a blank one where there is none.
class CustomizationConfig : public Object {
public:
    struct ColorConfig {
        void Serialize(Serializer& serializer);

        const String& GetTexture(Quality quality) const { return quality == Quality::High ? textureHigh : textureLow; }
        const ColorF& GetIconColor() const { return iconColor; }

        String textureHigh;
        String textureLow;
        /// Stands for this colouring on the customization screen.
        ColorF iconColor;
    };

    struct MeshConfig {
        void Serialize(Serializer& serializer);

        const String& GetMesh(Quality quality) const { return quality == Quality::High ? meshHigh : meshLow; }
        const std::vector<ColorConfig>& GetColorConfigs() const { return colorConfigs; }
        int GetColorConfigCount() const { return static_cast<int>(colorConfigs.size()); }
        const ColorConfig& GetColorConfig(int index) const;

        String meshHigh;
        String meshLow;
        std::vector<ColorConfig> colorConfigs;
    };

    void Serialize(Serializer& serializer) override;

    int GetMeshConfigCount() const { return static_cast<int>(meshConfigs.size()); }
    const MeshConfig& GetMeshConfig(int index) const;

    /// True when there is a mesh, and every mesh has a colouring.
    bool IsComplete() const;

    std::vector<MeshConfig> meshConfigs;
};

}  // namespace tavrolo
