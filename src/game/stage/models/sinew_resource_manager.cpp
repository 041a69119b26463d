#include "game/stage/models/sinew_resource_manager.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

#include "engine/data/files/file.h"
#include "engine/data/files/file_system.h"
#include "engine/foundation/log.h"
#include "sinew/sinew.h"

namespace tavrolo {
namespace {

// Sinew reads fastest from whole, aligned blocks.
constexpr size_t kBlockSize = 32;

struct BlockDelete {
    void operator()(std::byte* blocks) const { ::operator delete[](blocks, std::align_val_t{kBlockSize}); }
};

/// Through the file system, as every .snw file is read: the data root and the pack apply.
sinew::sinew_file* ReadThroughMemory(const String& path) {
    File input;
    if (!input.Open(path)) return nullptr;
    const uint64_t length = input.GetLength();
    if (length == 0 || length > INT32_MAX) return nullptr;
    const size_t rounded = (length + kBlockSize - 1) / kBlockSize * kBlockSize;
    const std::unique_ptr<std::byte[], BlockDelete> buffer(new (std::align_val_t{kBlockSize}) std::byte[rounded]);
    const bool whole = input.Read(buffer.get(), length) == length;
    input.Close();
    return whole ? sinew::ReadEntireFileFromMemory(static_cast<int32_t>(length), buffer.get()) : nullptr;
}

template <class Handle>
Handle FirstOf(const Ref<SinewFile>& file, Handle (SinewFile::*get)(int), const char* kind) {
    if (!file) return {};
    Handle handle = (*file.*get)(0);
    if (!handle) DebugPrint("Sinew file '%s' has no %s", file->GetName().CStr(), kind);
    return handle;
}

/// The file with the root that `getRoot` finds in it, or null after a report. A file with other sections than the
/// usual ones is reported, and used all the same.
template <class Root>
std::unique_ptr<sinew::sinew_file, SinewDeleter> ReadWithRoot(const String& path,
                                                              sinew::sinew_file* (*reader)(const String&),
                                                              Root* (*getRoot)(sinew::sinew_file*), const Root*& root) {
    std::unique_ptr<sinew::sinew_file, SinewDeleter> contents(reader(path));
    root = contents ? getRoot(contents.get()) : nullptr;
    if (!root) {
        DebugPrint("Could not load file '%s'", path.CStr());
        return nullptr;
    }
    if (contents->SectionCount != sinew::StandardSectionCount) {
        LoadStepHook("Sinew file '%s' does not have standard sections!", path.CStr());
    }
    return contents;
}

/// Each entry's index, name and reference count, between two rules.
template <class File>
void Dump(const std::vector<File*>& list, const char* format) {
    const std::string rule(43, '=');
    LoadStepHook("%s", rule.c_str());
    LoadStepHook("Dump Loaded Sinew Files:");
    for (size_t i = 0; i < list.size(); ++i) {
        LoadStepHook(format, static_cast<int>(i), list[i]->GetName().CStr(), list[i]->GetReferenceCount());
    }
    LoadStepHook("%s", rule.c_str());
}

}  // namespace

SinewResourceManager::~SinewResourceManager() {
    // While the list that their files leave still exists.
    dependencies.clear();
}

void SinewResourceManager::SetPathMapper(PathMapper mapper) {
    const std::lock_guard lock(mutex);
    pathMapper = std::move(mapper);
}

String SinewResourceManager::ResolvePath(std::string_view name) const {
    const std::lock_guard lock(mutex);
    if (!pathMapper) return name;
    const String mapped = pathMapper(name);
    return FileSystem::Instance().FileExists(mapped) ? mapped : String(name);
}

bool SinewResourceManager::FileExists(std::string_view name) const {
    return FileSystem::Instance().FileExists(ResolvePath(name));
}

Ref<SinewFile> SinewResourceManager::FindFile(std::string_view name) const {
    const std::lock_guard lock(mutex);
    for (SinewFile* listed : files) {
        if (listed->GetName() != name) continue;
        // One that is going has not yet left the list.
        if (Ref<SinewFile> file = Ref<SinewFile>::IfAlive(listed)) return file;
    }
    return nullptr;
}

Ref<SinewFile> SinewResourceManager::LoadFile(std::string_view name) {
    const Ref<SinewFile> file = RegisterFile(name);
    if (!file || file->IsLoaded()) return file;
    return ReadFile(ResolvePath(name), *file) ? file : nullptr;
}

ModelData SinewResourceManager::LoadModel(std::string_view name) {
    return FirstOf(LoadFile(name), &SinewFile::GetModelData, "model");
}

AnimationData SinewResourceManager::LoadAnimation(std::string_view name) {
    return FirstOf(LoadFile(name), &SinewFile::GetAnimationData, "animation");
}

Ref<SinewFile> SinewResourceManager::RegisterFile(std::string_view name) {
    const std::lock_guard lock(mutex);
    if (Ref<SinewFile> file = FindFile(name)) return file;
    if (!FileExists(name)) {
        DebugPrint("SinewResourceManager::LoadFile: File <%s> could not be found!", String(name).CStr());
        return nullptr;
    }
    auto file = MakeRef<SinewFile>(name);
    files.push_back(file.Get());
    return file;
}

bool SinewResourceManager::EnsureLoaded(SinewFile& file) {
    return file.IsLoaded() || ReadFile(ResolvePath(file.GetName()), file);
}

bool SinewResourceManager::ReadFileDirect(SinewFile& file) {
    return file.IsLoaded() || Read(ResolvePath(file.GetName()), file,
                                   [](const String& path) { return sinew::ReadEntireFile(path.CStr()); });
}

bool SinewResourceManager::ReadFile(const String& path, SinewFile& file) {
    return Read(path, file, ReadThroughMemory);
}

bool SinewResourceManager::Read(const String& path, SinewFile& file, Reader reader) {
    const std::lock_guard lock(file.reading);
    if (file.IsLoaded()) return true;

    const sinew::sinew_file_info* info;
    auto contents = ReadWithRoot(path, reader, sinew::GetFileInfo, info);
    if (!contents) return false;
    file.file = std::move(contents);
    file.info = info;
    return true;
}

Ref<BlendGraphFile> SinewResourceManager::LoadBlendGraph(std::string_view name) {
    const String path = ResolvePath(name);
    const std::lock_guard lock(mutex);
    for (BlendGraphFile* listed : blendGraphs) {
        if (listed->GetName() != path) continue;
        if (Ref<BlendGraphFile> file = Ref<BlendGraphFile>::IfAlive(listed)) return file;
    }

    const sinew::sinew_dag2_info* info;
    auto contents = ReadWithRoot(path, ReadThroughMemory, sinew::GetDag2Info, info);
    if (!contents) return nullptr;
    auto file = MakeRef<BlendGraphFile>(path, std::move(contents), *info);
    blendGraphs.push_back(file.Get());
    return file;
}

int SinewResourceManager::GetBlendGraphCount() const {
    const std::lock_guard lock(mutex);
    return static_cast<int>(blendGraphs.size());
}

void SinewResourceManager::DumpBlendGraphs() const {
    const std::lock_guard lock(mutex);
    Dump(blendGraphs, "[%d] %s [%d]\n");
}

bool SinewResourceManager::UnregisterBlendGraph(const BlendGraphFile* file) {
    const std::lock_guard lock(mutex);
    return std::erase(blendGraphs, file) > 0;
}

bool SinewResourceManager::UnregisterFile(const SinewFile* file) {
    const std::lock_guard lock(mutex);
    return std::erase(files, file) > 0;
}

void SinewResourceManager::AddDependencies(const void* key, std::vector<Ref<SinewFile>> needed) {
    const std::lock_guard lock(mutex);
    dependencies.push_back({key, std::move(needed)});
}

bool SinewResourceManager::HasDependencies(const void* key) const {
    const std::lock_guard lock(mutex);
    return std::ranges::find(dependencies, key, &Dependencies::key) != dependencies.end();
}

void SinewResourceManager::ReleaseDependencies(const void* key) {
    const std::lock_guard lock(mutex);
    const auto entry = std::ranges::find(dependencies, key, &Dependencies::key);
    if (entry != dependencies.end()) dependencies.erase(entry);
}

int SinewResourceManager::GetFileCount() const {
    const std::lock_guard lock(mutex);
    return static_cast<int>(files.size());
}

void SinewResourceManager::DumpFiles() const {
    const std::lock_guard lock(mutex);
    Dump(files, "[%d] %s (%d)\n");
}

}  // namespace tavrolo
