#pragma once

#include <atomic>
#include <mutex>
#include <string_view>

#include "engine/foundation/delegate.h"
#include "engine/foundation/singleton.h"
#include "engine/render/resources/texture.h"

namespace orvandel {

/// Whoever loads a name first decides. Ramps and look-up tables want `Plain`.
enum class TextureLoad { Plain = 0, Mipmapped = 2 };

/// Loads TGA pictures and shares them by name: any spelling of one path gives one texture, which lives as long as its
/// references. Any thread may call. Textures that outlive the manager are reported.
class TextureManager : public Singleton<TextureManager> {
public:
    /// Built in, and pure cyan.
    static constexpr std::string_view kMissingTexture = "missing_texture";

    using PathMapper = Delegate<String, const String&>;

    ~TextureManager();

    /// Null for a missing file, silently, since some callers only probe. A damaged file is reported and gives null too.
    Ref<Texture> LoadTexture(std::string_view path, TextureLoad option = TextureLoad::Mipmapped);

    /// Never null: reports a picture that cannot be loaded and gives "missing_texture" in its place.
    Ref<Texture> LoadTextureOrMissing(std::string_view path, TextureLoad option = TextureLoad::Mipmapped);

    /// Loading in two steps. The stub is null for a missing file, and has no size until it is loaded.
    Ref<Texture> CreateTextureStub(std::string_view path, TextureLoad option = TextureLoad::Mipmapped);

    /// Reads the stub's file, unless that has been done. If it cannot, the stub turns cyan and the result is false.
    bool LoadTextureStub(Texture& stub);

    /// An unnamed, transparent texture to fill with `Texture::SetImage` or `RenderTarget::ReadBack`.
    Ref<Texture> CreateTexture(int width, int height) { return MakeRef<Texture>(width, height); }

    /// The mapper names a file to prefer to the one asked for, if it exists. An empty delegate removes it.
    void SetPathMapper(PathMapper mapper);

    /// How many named textures are alive.
    size_t GetTextureCount() const { return cache.All().size(); }

    /// Uploads what has been loaded since the last call, so that the cost falls in the load and not in the middle of a
    /// song, when a texture first comes into view. Main thread only.
    void UploadNewTextures();

private:
    /// Empty when there is no such file.
    String FindFile(std::string_view path) const;

    ResourceCache cache{"Texture"};
    std::atomic<bool> hasNewTextures = false;
    mutable std::mutex mapperMutex;
    PathMapper pathMapper;
};

}  // namespace orvandel
