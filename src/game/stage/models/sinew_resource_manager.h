#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "engine/foundation/delegate.h"
#include "engine/foundation/singleton.h"
#include "game/stage/models/model_data.h"

namespace tavrolo {

/// Reads each .snw file once and shares it by name, without owning it. Any thread may call. A file that is missing or
/// damaged is reported and gives null; ask `FileExists` first about one that is optional.
class SinewResourceManager : public Singleton<SinewResourceManager> {
public:
    using PathMapper = Delegate<String, const String&>;

    ~SinewResourceManager();

    /// The mapper names a file to prefer to the one asked for, if it exists. An empty delegate removes it.
    void SetPathMapper(PathMapper mapper);
    String ResolvePath(std::string_view name) const;
    bool FileExists(std::string_view name) const;

    /// The file of that name that is listed and alive, the first if there are several; null when there is none.
    Ref<SinewFile> FindFile(std::string_view name) const;
    Ref<SinewFile> LoadFile(std::string_view name);

    /// The first model or animation of a file. Reported and empty when there is none.
    ModelData LoadModel(std::string_view name);
    AnimationData LoadAnimation(std::string_view name);

    /// Loading in two steps, of which only the second is slow. `ReadFileDirect` has Sinew read the file piece by piece.
    Ref<SinewFile> RegisterFile(std::string_view name);
    bool EnsureLoaded(SinewFile& file);
    bool ReadFileDirect(SinewFile& file);
    /// Reads the file at `path` into `file`, unless that has been read. False, after a report, when it cannot be.
    bool ReadFile(const String& path, SinewFile& file);

    /// Keeps files alive on behalf of the object at `key`.
    void AddDependencies(const void* key, std::vector<Ref<SinewFile>> files);
    bool HasDependencies(const void* key) const;
    void ReleaseDependencies(const void* key);

    int GetFileCount() const;
    void DumpFiles() const;

    /// A file of blend graphs, shared by the path it resolves to. Reported and null when it is missing or holds no
    /// graphs.
    Ref<BlendGraphFile> LoadBlendGraph(std::string_view name);
    int GetBlendGraphCount() const;
    void DumpBlendGraphs() const;

private:
    friend class BlendGraphFile;
    friend class SinewFile;

    struct Dependencies {
        const void* key;
        std::vector<Ref<SinewFile>> files;
    };

    using Reader = sinew::sinew_file* (*)(const String& path);

    bool Read(const String& path, SinewFile& file, Reader reader);
    bool UnregisterFile(const SinewFile* file);
    bool UnregisterBlendGraph(const BlendGraphFile* file);

    /// Recursive, since a file that is released under it unregisters itself.
    mutable std::recursive_mutex mutex;
    std::vector<SinewFile*> files;
    std::vector<BlendGraphFile*> blendGraphs;
    std::vector<Dependencies> dependencies;
    PathMapper pathMapper;
};

}  // namespace tavrolo
