#include "engine/render/resources/texture.h"

#include "engine/data/image/image.h"

namespace orvandel {

Texture::Texture(const Image& image, Options options) : Texture(0, 0, options) {
    SetImage(image);
}

void Texture::SetImage(const Image& image) {
    const auto bytes = image.GetBytes();
    gpu.SetImage(image.GetWidth(), image.GetHeight(), {bytes.begin(), bytes.end()});
}

void Texture::SetAddressing(AddressMode u, AddressMode v) {
    addressU = u;
    addressV = v;
}

}  // namespace orvandel
