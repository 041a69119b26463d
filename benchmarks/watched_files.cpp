#include "watched_files.h"

#include <atomic>
#include <memory>
#include <thread>

#include "engine/data/files/file_device.h"
#include "engine/data/files/file_system.h"

namespace bench {
namespace {

std::atomic<bool> watching = false;
std::atomic<int> asked = 0;
std::atomic<int> reads = 0;
const std::thread::id mainThread = std::this_thread::get_id();

bool Counts() {
    return watching && std::this_thread::get_id() == mainThread;
}

/// Set while a request is passed on, so that the file system's second round skips this device.
thread_local bool passingOn = false;

class PassingOn {
public:
    PassingOn() { passingOn = true; }
    ~PassingOn() { passingOn = false; }
    PassingOn(const PassingOn&) = delete;
    PassingOn& operator=(const PassingOn&) = delete;
};

class CountedFile final : public orvandel::FileImpl {
public:
    explicit CountedFile(std::unique_ptr<orvandel::FileImpl> file) : file(std::move(file)) {}

    uint64_t GetLength() const override { return file->GetLength(); }
    bool ReadAt(uint64_t offset, std::span<uint8_t> buffer) const override {
        if (Counts()) ++reads;
        return file->ReadAt(offset, buffer);
    }

private:
    std::unique_ptr<orvandel::FileImpl> file;
};

class WatchingDevice final : public orvandel::FileDevice {
public:
    std::optional<uint64_t> FindLength(const orvandel::String& path) const override {
        if (passingOn) return std::nullopt;
        if (Counts()) ++asked;
        const PassingOn guard;
        const orvandel::FileSystem& files = orvandel::FileSystem::Instance();
        if (!files.FileExists(path)) return std::nullopt;
        return files.FileLength(path);
    }

    std::unique_ptr<orvandel::FileImpl> Open(const orvandel::String& path) const override {
        const PassingOn guard;
        std::unique_ptr<orvandel::FileImpl> file = orvandel::FileSystem::Instance().Open(path);
        return file ? std::make_unique<CountedFile>(std::move(file)) : nullptr;
    }
};

}  // namespace

void WatchedFiles::Install() {
    constexpr int kFirstOfAll = 1 << 20;
    orvandel::FileSystem::Instance().AddDevice(std::make_unique<WatchingDevice>(), kFirstOfAll);
}

void WatchedFiles::Watch(bool on) {
    watching = on;
}

int WatchedFiles::Asked() {
    return asked;
}

int WatchedFiles::Reads() {
    return reads;
}

}  // namespace bench
