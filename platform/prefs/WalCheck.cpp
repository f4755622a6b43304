#include "platform/prefs/WalCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Platform {
namespace {

constexpr std::uint32_t kMagicLittle = 0x377f0682;  // checksums over little-endian words
constexpr std::uint32_t kMagicBig = 0x377f0683;     // checksums over big-endian words
constexpr std::uint32_t kFormat = 3007000;
constexpr size_t kHeader = 32;
constexpr size_t kFrameHeader = 24;

// Header fields and stored checksums are read in this order whichever magic is present; the magic
// decides only how Fold reads its words. The bytes 00 00 10 00 give 4096.
std::uint32_t Big32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t Little32(const unsigned char* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// The log's running checksum: pairs of 32-bit words folded into two sums.
void Fold(const unsigned char* p, size_t n, bool bigEndian, std::uint32_t& s0, std::uint32_t& s1) {
    // The sums wrap at 32 bits, and s1 uses the s0 just updated. Starting from zero, the words 1
    // and 2 give s0 = 1 and s1 = 3; then 3 and 4 give 7 and 14.
    for (size_t i = 0; i + 8 <= n; i += 8) {
        const std::uint32_t a = bigEndian ? Big32(p + i) : Little32(p + i);
        const std::uint32_t b = bigEndian ? Big32(p + i + 4) : Little32(p + i + 4);
        s0 += a + s1;
        s1 += b + s0;
    }
}

// The whole file, when it is a regular one; never blocks on a pipe or reads a folder.
bool ReadRegularFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;  // nothing there (or nothing we may read: SQLite will say so)
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "the log is not a regular file";
        return false;
    }
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return true;
}

}  // namespace

WalCheck CheckWal(const std::string& walPath) {
    WalCheck out;
    auto damaged = [&](std::string why) {
        out.damaged = true;
        out.reason = std::move(why);
        return out;
    };
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadRegularFile(walPath, bytes, why)) return damaged(why);
    if (bytes.empty()) return out;
    if (bytes.size() < kHeader) return damaged("the log's header is cut short");
    const unsigned char* h = bytes.data();
    const std::uint32_t magic = Big32(h);
    if (magic != kMagicLittle && magic != kMagicBig) return damaged("the log's header is not a write-ahead log");
    const bool bigEndian = magic == kMagicBig;
    if (Big32(h + 4) != kFormat) return damaged("the log has an unknown format");
    const std::uint32_t pageSize = Big32(h + 8);
    const bool powerOfTwo = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if (!powerOfTwo) return damaged("the log's page size is impossible");
    std::uint32_t s0 = 0, s1 = 0;
    Fold(h, 24, bigEndian, s0, s1);
    if (s0 != Big32(h + 24) || s1 != Big32(h + 28)) return damaged("the log's header fails its checksum");
    const std::uint32_t salt1 = Big32(h + 16), salt2 = Big32(h + 20);

    const size_t frameSize = kFrameHeader + pageSize;
    auto current = [&](const unsigned char* f) { return Big32(f + 8) == salt1 && Big32(f + 12) == salt2; };
    // A frame whose "database size" is not zero ends a transaction.
    auto commits = [&](const unsigned char* f) { return Big32(f + 4) != 0; };
    int valid = 0;
    for (size_t at = kHeader; at + frameSize <= bytes.size(); at += frameSize) {
        const unsigned char* f = bytes.data() + at;
        if (!current(f)) break;  // an older generation
        Fold(f, 8, bigEndian, s0, s1);
        Fold(f + kFrameHeader, pageSize, bigEndian, s0, s1);
        if (s0 != Big32(f + 16) || s1 != Big32(f + 20)) {
            // SQLite stops reading here. Only a commit of this generation further on is lost;
            // frames of an unfinished transaction were never saved.
            for (size_t later = at + frameSize; later + frameSize <= bytes.size(); later += frameSize) {
                const unsigned char* g = bytes.data() + later;
                if (!current(g)) break;
                if (commits(g))
                    return damaged("frame " + std::to_string(valid + 1) +
                                   " of the log fails its checksum, with commits after it");
            }
            break;
        }
        ++valid;
        if (commits(f)) out.frames = valid;
    }
    return out;
}

}  // namespace Platform
