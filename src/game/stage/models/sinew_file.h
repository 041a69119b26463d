#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/foundation/non_copyable.h"
#include "engine/foundation/ref.h"
#include "engine/foundation/string.h"
#include "game/services/engine_names.h"
#include "game/stage/models/sinew_fwd.h"

namespace tavrolo {

class AnimationData;
class BlendGraphData;
class MeshData;
class ModelData;

/// What every shared .snw file has, whatever its root object.
class SinewFileBase : public ReferenceCounted, NonCopyable {
public:
    const String& GetName() const { return name; }

    int GetSectionCount() const;
    void DumpSections() const;

protected:
    explicit SinewFileBase(String name) : name(std::move(name)) {}

    /// Null until it has been read.
    std::unique_ptr<sinew::sinew_file, SinewDeleter> file;

private:
    String name;
};

/// A file of models, meshes and animations from the `SinewResourceManager`. It lives as long as its references and the
/// handles into it. Until it has been read it is empty, and an index out of range gives an empty handle.
class SinewFile : public SinewFileBase {
public:
    explicit SinewFile(String name) : SinewFileBase(std::move(name)) {}
    ~SinewFile() override;

    bool IsLoaded() const { return info.load() != nullptr; }

    int GetModelCount() const;
    int GetMeshCount() const;
    int GetAnimationCount() const;

    ModelData GetModelData(int index);
    MeshData GetMeshData(int index);
    AnimationData GetAnimationData(int index);

private:
    friend class SinewResourceManager;

    std::mutex reading;
    std::atomic<const sinew::sinew_file_info*> info = nullptr;
};

/// A handle to one object in a file, which it keeps alive. It is false when empty, and only that may then be asked.
template <class File, class T>
class SinewResource {
public:
    SinewResource() = default;
    SinewResource(const T* object, File* owner) : object(object), owner(object ? owner : nullptr) {}

    explicit operator bool() const { return object != nullptr; }

    const T& Get() const { return *object; }
    File* GetFile() const { return owner.Get(); }

private:
    const T* object = nullptr;
    Ref<File> owner;
};

class AnimationData : public SinewResource<SinewFile, sinew::sinew_animation> {
public:
    using SinewResource::SinewResource;

    /// In seconds.
    float GetDuration() const;
};

using MorphTargetData = SinewResource<SinewFile, sinew::sinew_morph_target>;

/// A file of blend graphs from the `SinewResourceManager`, named by the path it was read from. It is read whole when
/// it is made, and lives as long as its references and the handles into it; going, it releases what the manager keeps
/// alive on behalf of each of its graphs.
class BlendGraphFile : public SinewFileBase {
public:
    BlendGraphFile(String path, std::unique_ptr<sinew::sinew_file, SinewDeleter> contents,
                   const sinew::sinew_dag2_info& info);
    ~BlendGraphFile() override;

    int GetBlendGraphCount() const;
    /// An index out of range, or a graph the file leaves out, gives an empty handle.
    BlendGraphData GetBlendGraphData(int index);

private:
    const sinew::sinew_dag2_info& info;
};

class BlendGraphData : public SinewResource<BlendGraphFile, sinew::sinew_dag2> {
public:
    using SinewResource::SinewResource;
};

}  // namespace tavrolo
