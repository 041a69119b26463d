#include "support/engine_test.h"

#include <utility>

#include "engine/data/files/data_file_system.h"
#include "engine/data/files/file_system.h"
#include "engine/data/image/tga.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"

using namespace orvandel;

void EngineTest::StartEngine(const EngineOptions& options) {
    driver.reset();
    // Stopping an earlier engine took the file system, and so its root, along.
    FileSystem::Instance().SetRoot(PathOf(""));
    driver.emplace(std::make_unique<BareApplication>(), options);
    if (!options.bakedData) return;

    FileSystem::Instance().AddDevice(std::make_unique<DataFileDevice>(), 1);
    DataFileSystem::Instance().Initialize();
    EXPECT_TRUE(DataFileSystem::Instance().Open("[PP]/data/data.dat")) << "build the target `bake` first";
}

Image EngineTest::Draw(const std::function<void()>& draw) {
    const auto before = std::exchange(Application().onRender, [&] {
        RenderDevice& device = RenderDevice::Instance();
        device.GetMainWindow().Bind();
        device.Clear(ClearFlags::All);
        const OrthogonalCamera screen;
        const ScopedCamera camera(screen);
        draw();
    });
    Image image = driver->Capture();
    Application().onRender = before;
    return image;
}

Image EngineTest::Screenshot(std::string_view name, const std::function<void()>& draw) {
    Image image = Draw(draw);
    SaveScreenshot(name, image);
    return image;
}

void EngineTest::WriteImage(std::string_view relative, const Image& image) const {
    WriteFile(relative, EncodeTga(image));
}

Image SolidImage(int width, int height, Color32 color) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, color);
    }
    return image;
}
