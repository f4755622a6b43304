#pragma once
// Files that hold the player's data (the saved game, analytics, backups, exports) are the
// player's alone: made 0600 in folders made 0700, whatever the umask says. Writing one in
// place never goes through a link or over something that is not a plain file.
#include <string>

namespace Platform::Files {

// Makes `dir` and its missing parents, each one made here 0700 (folders that exist are left
// as they are). False, with the reason, when it cannot or when `dir` is not a folder.
bool MakePrivateFolders(const std::string& dir, std::string& error);

// Makes an empty `path` with mode 0600 when nothing is there (never through a link), so a
// program that then opens it (SQLite) keeps that mode for it and the files beside it. A
// regular file already there loses its group and other permission bits.
void PreparePrivateFile(const std::string& path);

// What is at `path` when it is not a regular file: "a folder", "a device", "a pipe", "a
// socket", "a link to nothing" or "not a regular file"; empty for a regular file (a link to
// one counts as one) or for nothing at all.
std::string OddKind(const std::string& path);

// Replaces `path` by `text`: written to a new 0600 file beside it (never through a link),
// flushed to the disk, then renamed over it. `path` must be a new name or a regular file: a
// link, a folder, a device or a pipe there is refused and left untouched. The folder is made
// (private) when missing. False with the reason when anything fails; no half file is left.
bool ReplacePrivateFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace Platform::Files
