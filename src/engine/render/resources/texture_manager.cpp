#include "engine/render/resources/texture_manager.h"

#include "engine/data/files/file_system.h"
#include "engine/data/image/tga.h"
#include "engine/foundation/log.h"
#include "engine/render/device/render_device.h"

namespace orvandel {
namespace {

Image MakeMissingImage() {
    constexpr int kSize = 32;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) image.SetPixel(x, y, Color32(0, 255, 255));
    }
    return image;
}

Ref<Texture> AsTexture(const Ref<CachedResource>& resource) {
    return static_cast<Texture*>(resource.Get());
}

}  // namespace

TextureManager::~TextureManager() {
    // What the last draw used is no leak.
    if (RenderDevice* device = RenderDevice::Existing()) device->ReleaseTextures();
}

Ref<Texture> TextureManager::LoadTexture(std::string_view path, TextureLoad option) {
    Ref<Texture> texture = CreateTextureStub(path, option);
    return texture && LoadTextureStub(*texture) ? texture : nullptr;
}

Ref<Texture> TextureManager::LoadTextureOrMissing(std::string_view path, TextureLoad option) {
    if (Ref<Texture> texture = LoadTexture(path, option)) return texture;
    DebugPrint("Couldn't load texture '%s'!", String(path).CStr());
    return LoadTexture(kMissingTexture);
}

Ref<Texture> TextureManager::CreateTextureStub(std::string_view path, TextureLoad option) {
    const String name = FileSystem::Instance().ResolvePath(path);
    if (const auto known = cache.Find(name)) return AsTexture(known);
    if (name == kMissingTexture) return AsTexture(cache.Add(name, MakeRef<Texture>(MakeMissingImage())));

    String file = FindFile(path);
    if (file.empty()) return nullptr;
    const auto stub = MakeRef<Texture>(0, 0, Texture::Options{.mipmaps = option == TextureLoad::Mipmapped});
    stub->source.file = std::move(file);
    return AsTexture(cache.Add(name, stub));
}

bool TextureManager::LoadTextureStub(Texture& stub) {
    Texture::Source& source = stub.source;
    std::call_once(source.reading, [&] {
        if (source.file.empty()) return;
        const std::optional<Image> image = LoadTga(source.file);
        source.readable = image.has_value();
        image ? stub.SetImage(*image) : stub.SetImage(MakeMissingImage());
        hasNewTextures = true;
    });
    return source.readable;
}

void TextureManager::SetPathMapper(PathMapper mapper) {
    const std::lock_guard lock(mapperMutex);
    pathMapper = std::move(mapper);
}

void TextureManager::UploadNewTextures() {
    if (!hasNewTextures.exchange(false)) return;
    for (const Ref<CachedResource>& resource : cache.All()) RenderDevice::Instance().Upload(*AsTexture(resource));
}

String TextureManager::FindFile(std::string_view path) const {
    const FileSystem& files = FileSystem::Instance();
    std::unique_lock lock(mapperMutex);
    const String preferred = pathMapper ? pathMapper(path) : String();
    lock.unlock();

    // Resolved now: a shortcut may point elsewhere by the time a stub is read.
    if (!preferred.empty() && files.FileExists(preferred)) return files.ResolvePath(preferred);
    return files.FileExists(path) ? files.ResolvePath(path) : String();
}

}  // namespace orvandel
