#pragma once

namespace bench {

/// Counts what the main thread asks of the game's files while a case watches: look-ups (each open starts with one)
/// and reads of files already open, the streams' among them. It is a file device asked before all others, which
/// passes every request on to the devices below it and wraps each file it opens, so it sees only files opened after
/// it was installed. Files are still served on every thread, watched or not.
class WatchedFiles {
public:
    /// Puts the device into the file system of the game now running; a game started later needs it again. The counts
    /// go on from game to game, so a case takes their differences.
    static void Install();

    static void Watch(bool on);
    static int Asked();
    static int Reads();
};

}  // namespace bench
