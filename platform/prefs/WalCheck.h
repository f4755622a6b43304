#pragma once
// Reads a SQLite write-ahead log beside a database and tells whether it is damaged, without
// opening it through SQLite. SQLite itself silently ignores a log whose header or frames fail
// their checksums, which would quietly roll the saved game back; we want to notice, keep a copy
// and say so.
#include <string>

namespace Platform {

struct WalCheck {
    bool damaged = false;
    std::string reason;  // what is wrong, when damaged
    int frames = 0;      // frames SQLite replays: the current generation's, up to its last commit
};

// A missing or empty log is sound. So is a log whose frames after the last commit are cut
// short or fail their checksum (a transaction interrupted by a kill, which SQLite ignores as
// it should), or belong to an older generation (salts differ: left over after the log
// restarted). A bad header is damage, and so is a frame of the current generation that fails
// its checksum with a commit of that generation after it: SQLite would drop that commit
// without a word. Something there that is not a regular file is damage too.
WalCheck CheckWal(const std::string& walPath);

}  // namespace Platform
