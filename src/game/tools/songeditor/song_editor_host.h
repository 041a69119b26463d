#pragma once

#include "engine/foundation/singleton.h"
#include "game/dance/state/dance_tool.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Lays the song editor over a running dance. With the setting "Debug/SongEditor/enabled", the action
/// "tavrolo/song editor/activate" opens and closes it while the song is danced. Closing lets the song play on from
/// where the editor left it, with every event rewound to that time, so the edited steps are judged where they now lie.
class SongEditorHost final : public DanceTool, public Singleton<SongEditorHost> {
public:
    /// Takes itself off the dance again.
    ~SongEditorHost() override;

    void OnDanceStart() override;
    bool Update(float dt) override;
    void Render() override;
    void Close() override;
    void OnDanceEnd() override;

    bool IsOpen() const;

private:
    void Open();
    void CreateButtons();
    void UpdateButtons() const;
};

/// Installs the host in the dance and makes new events come from the editor's palette.
void RegisterSongEditorClasses();

}  // namespace tavrolo
