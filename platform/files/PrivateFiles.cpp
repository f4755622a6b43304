/*
 * Creates folders and files with owner-only modes and swaps a file's contents in one step.
 * Replacing a file first refuses anything that is not a regular file, then makes the missing
 * folders, fills a temporary file in the same folder, and renames that over the target. Failures
 * come back as false with a sentence in the error argument, and the temporary file is unlinked on
 * each failure path after it was made.
 */
#include "platform/files/PrivateFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Platform::Files {
namespace fs = std::filesystem;

namespace {

std::string Reason(int err) {
    return std::strerror(err);
}

// Writes everything, through interruptions and short writes.
bool WriteAll(int fd, const char* data, size_t size) {
    // A write may take fewer bytes than asked: with 10 bytes left and 4 taken, the pointer moves
    // on 4 and the loop runs again for 6.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Renames onto a name that must not exist yet, failing (EEXIST) rather than replacing.
int RenameToNewName(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two codes mean the kernel or file system lacks the flag, so the link below is tried.
    // Another error, EEXIST above all, is a real answer and is returned with errno intact.
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // A hard link never replaces either; the file system may lack both.
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

bool MakePrivateFolders(const std::string& dir, std::string& error) {
    std::vector<fs::path> missing;
    std::error_code ec;
    // Climbs from the folder towards the root and stops at the first one that exists. With only
    // "a" present, "a/b/c" collects "a/b/c" and then "a/b"; the loop below goes backwards, so
    // parents are made first.
    for (fs::path p = fs::path(dir).lexically_normal(); !p.empty(); p = p.parent_path()) {
        const fs::file_status s = fs::status(p, ec);
        if (fs::is_directory(s)) break;
        if (fs::exists(s)) {
            error = "\"" + p.string() + "\" is not a folder";
            return false;
        }
        missing.push_back(p);
        // The root is its own parent; without this the climb would not end there.
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because another process may have made the folder since the climb. It
        // could also be a file, which the check after the loop catches.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make \"" + it->string() + "\": " + Reason(errno);
            return false;
        }
    }
    if (!fs::is_directory(dir, ec)) {
        error = "\"" + dir + "\" is not a folder";
        return false;
    }
    return true;
}

void PreparePrivateFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    struct stat st {};
    // Keeps just the owner's bits: 0644 becomes 0600.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
        ::chmod(path.c_str(), st.st_mode & 0700);
}

std::string OddKind(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    // The second call overwrites st with the link's target, so the tests below describe the
    // target: a link to a folder gives "a folder".
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) return "a link to nothing";
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISFIFO(st.st_mode)) return "a pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

bool ReplacePrivateFile(const std::string& path, const std::string& text, std::string& error) {
    const fs::path target(path);
    struct stat st {};
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // The link is named here because OddKind looks through links and would describe the target
        // instead.
        const std::string kind = S_ISLNK(st.st_mode) ? "a symbolic link" : OddKind(path);
        error = "\"" + path + "\" is " + kind + ", not a regular file; it is left as it is";
        return false;
    }
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!MakePrivateFolders(dir.string(), error)) return false;

    // mkstemp makes the file 0600 with O_EXCL: nothing already there is opened or followed.
    std::string tmp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        error = "cannot write in \"" + dir.string() + "\": " + Reason(errno);
        return false;
    }
    // The flush comes before the rename, so that the name does not come to point at data that is
    // not on the disk yet.
    const bool written = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    // Saved at once, since the close below may change errno. When the writing went well and the
    // close failed, errno itself holds the reason.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = "writing \"" + path + "\" failed: " + Reason(written ? errno : writeErrno);
        ::unlink(tmp.c_str());
        return false;
    }
    // A new name must still be free (nothing may have appeared there meanwhile); a regular
    // file is replaced in one step.
    const int renamed = exists ? ::rename(tmp.c_str(), path.c_str()) : RenameToNewName(tmp, path);
    if (renamed != 0) {
        error = "cannot write \"" + path + "\": " + Reason(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace Platform::Files
