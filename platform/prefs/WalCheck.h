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
    int frames = 0;      // frames of the current log generation whose checksums hold
};

// A missing or empty log is sound. So is a log that ends in a frame cut short (a write
// interrupted by a kill) or in frames of an older generation (salts differ: left over after the
// log restarted). A bad header, or a frame of the current generation whose checksum fails,
// is damage.
WalCheck CheckWal(const std::string& walPath);

}  // namespace Platform
