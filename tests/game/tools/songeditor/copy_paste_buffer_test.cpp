#include "game/tools/songeditor/copy_paste_buffer.h"

#include <set>

#include "game/tools/songeditor/editor_fixture.h"
#include "game/tools/songeditor/event_strip.h"

namespace tavrolo {
namespace {

using CopyPasteBufferTest = EditorTest;
using testing::ElementsAre;

std::vector<float> SongTimes() {
    std::vector<float> times;
    for (const SongEvent* event : Song::Instance().GetEvents()) times.push_back(event->time);
    return times;
}

TEST_F(CopyPasteBufferTest, PastesTheCopiedBlockFromItsEarliestStartAtTheCursorAsOftenAsAsked) {
    AddStep(1, 0.5f, 1);
    AddStep(2);
    Rebuild();
    Drag(TrackPoint(0.5f), TrackPoint(3));
    Tap(Key::C, {Key::LeftControl});
    ASSERT_EQ(Track().GetClipboard().GetEvents().size(), 2u);

    MoveTo(TrackPoint(6));
    Tap(Key::V, {Key::LeftControl});
    Tap(Key::V, {Key::LeftControl});
    EXPECT_THAT(SongTimes(), ElementsAre(1, 2, 6, 6, 7, 7));
    EXPECT_EQ(TheSong().GetEvent(2)->track, 1);
    EXPECT_EQ(Track().GetStrips().size(), 6u);
    EXPECT_TRUE(Track().GetSelection().empty());
    std::set<String> names;
    for (const SongEvent* event : TheSong().GetEvents()) names.insert(event->GetName());
    EXPECT_EQ(names.size(), 6u);
}

TEST_F(CopyPasteBufferTest, CutMovesTheSelectionToTheClipboardAndNeedsOne) {
    AddStep(1);
    AddStep(2);
    Rebuild();
    Click(TrackPoint(2.25f));
    Tap(Key::X, {Key::LeftControl});
    EXPECT_THAT(SongTimes(), ElementsAre(1));
    ASSERT_EQ(Track().GetClipboard().GetEvents().size(), 1u);

    // Nothing is selected now: another cut keeps the clipboard and the song, and pasting nothing leaves the strips.
    Tap(Key::X, {Key::LeftControl});
    EXPECT_EQ(Track().GetClipboard().GetEvents().size(), 1u);
    EXPECT_THAT(SongTimes(), ElementsAre(1));
    Track().GetClipboard().Clear();
    const EventStrip* strip = Track().GetStrips().front().get();
    Tap(Key::V, {Key::LeftControl});
    EXPECT_EQ(Track().GetStrips().front().get(), strip);
}

}  // namespace
}  // namespace tavrolo
