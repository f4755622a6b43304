/*
 * Sends ICMP echoes and matches their replies on one worker thread. Send queues a record under the
 * mutex and wakes the worker through an eventfd; the worker transmits it, keeps it in its own
 * pending list and waits in poll for a reply, a wake-up or the nearest deadline. Results go back
 * through the record's atomics, so the mutex guards only the queue. Opening happens on first use,
 * outside any lock, so mode() and Send() belong to one calling thread.
 */
#include "platform/net/PingSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/runtime/Log.h"

namespace Platform::Net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kHeader = 8;   // ICMP echo header
constexpr std::size_t kPayload = 8;  // the socket's token

// Ones' complement sum of big-endian 16-bit words, with carries folded back in: 0x0800 + 0xf900 =
// 0x10100 folds to 0x0101, and the result is its complement 0xfefe.
std::uint16_t Checksum(const unsigned char* data, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < length; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    // An odd last byte counts as the high half of a word padded with zero.
    if (length % 2) sum += static_cast<std::uint32_t>(data[length - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

std::string Reason(int error) {
    return std::strerror(error);
}

}  // namespace

PingSocket::~PingSocket() {
    if (worker_.joinable()) {
        // The flag must be set before the write: the worker may be in a poll without a timeout,
        // and has to find the flag set when it wakes.
        stop_ = true;
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
        worker_.join();
    }
    // The descriptors are closed only after the join, since the worker polls and reads them until
    // it returns.
    if (fd_ >= 0) ::close(fd_);
    if (wake_ >= 0) ::close(wake_);
}

PingSocket::Mode PingSocket::mode() {
    if (!opened_) Open();
    return mode_;
}

void PingSocket::Open() {
    // Set before anything can fail, so a failed open is not tried again and its warning appears
    // once.
    opened_ = true;
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd_ >= 0) {
        mode_ = Mode::Datagram;
    } else {
        // Saved now because the second socket call may overwrite errno.
        const int datagramError = errno;
        fd_ = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd_ >= 0) {
            mode_ = Mode::Raw;
        } else {
            Log::Warning("Ping: ICMP echo is not available (datagram socket: " + Reason(datagramError) +
                         "; raw socket: " + Reason(errno) +
                         "); allow it with net.ipv4.ping_group_range, until then no host answers");
            return;
        }
    }
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_ < 0) {
        Log::Warning("Ping: cannot make the worker's wake-up descriptor (" + Reason(errno) + "); no host answers");
        ::close(fd_);
        fd_ = -1;
        mode_ = Mode::Unavailable;
        return;
    }
    // The identifier and token tell our replies from those of other programs on a raw socket,
    // which sees every ICMP packet of the machine; a datagram socket gets only its own.
    std::random_device seed;
    identifier_ = static_cast<std::uint16_t>(seed());
    token_ = (static_cast<std::uint64_t>(seed()) << 32) | seed();
    // Started last: the worker reads the descriptors, mode, identifier and token without a lock,
    // which works because they are set before the thread exists and not changed while it runs.
    worker_ = std::thread([this] { Run(); });
}

std::shared_ptr<PingSocket::Request> PingSocket::Send(std::uint32_t address) {
    auto r = std::make_shared<Request>();
    r->address = address;
    if (mode() == Mode::Unavailable) {
        r->done = true;
        return r;
    }
    {
        std::lock_guard lock(mutex_);
        // The worker gets its own reference, so the record outlives a caller that drops its
        // request early.
        incoming_.push_back(r);
    }
    const std::uint64_t one = 1;
    if (::write(wake_, &one, sizeof one) < 0) {
        // The counter is full only if the worker has stopped reading; the request then
        // simply never gets a reply.
    }
    return r;
}

void PingSocket::Transmit(Request& r) {
    r.sequence = nextSequence_++;
    // Sequence numbers run from 1 to 65535 and skip 0 when they wrap.
    if (nextSequence_ == 0) nextSequence_ = 1;
    unsigned char packet[kHeader + kPayload] = {};
    packet[0] = ICMP_ECHO;
    packet[1] = 0;
    packet[4] = static_cast<unsigned char>(identifier_ >> 8);
    packet[5] = static_cast<unsigned char>(identifier_);
    packet[6] = static_cast<unsigned char>(r.sequence >> 8);
    packet[7] = static_cast<unsigned char>(r.sequence);
    std::memcpy(packet + kHeader, &token_, kPayload);
    // The checksum bytes are still zero here, as the sum requires, and are filled in afterwards.
    const std::uint16_t sum = Checksum(packet, sizeof packet);
    packet[2] = static_cast<unsigned char>(sum >> 8);
    packet[3] = static_cast<unsigned char>(sum);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = r.address;
    r.sent = Clock::now();
    // The wait counts from the actual transmission, not from the time the request was queued.
    r.deadline = r.sent + maxWait;
    if (::sendto(fd_, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
        r.done = true;  // unreachable network, no route: no reply will come
}

void PingSocket::Receive(std::vector<std::shared_ptr<Request>>& pending) {
    unsigned char buffer[1500];
    for (;;) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < 0) return;  // drained (EAGAIN) or a transient error; poll tells us when to try again
        // Taken right after the read, so the time spent checking the packet is not counted in the
        // round trip.
        const auto now = Clock::now();
        std::size_t offset = 0;
        if (mode_ == Mode::Raw) {
            // A raw socket hands over the IP header too.
            if (n < 20) continue;
            // The low four bits give the IP header's length in 32-bit words: 5 means 20 bytes,
            // more when options are present.
            offset = static_cast<std::size_t>(buffer[0] & 0x0f) * 4;
        }
        if (static_cast<std::size_t>(n) < offset + kHeader + kPayload) continue;
        const unsigned char* icmp = buffer + offset;
        // A raw socket pinging this machine also sees the outgoing requests, which are dropped
        // here by their type.
        if (icmp[0] != ICMP_ECHOREPLY || icmp[1] != 0) continue;
        const std::uint16_t identifier = static_cast<std::uint16_t>(icmp[4] << 8 | icmp[5]);
        const std::uint16_t sequence = static_cast<std::uint16_t>(icmp[6] << 8 | icmp[7]);
        // The kernel picks a datagram socket's identifier itself and routes replies by it.
        if (mode_ == Mode::Raw && identifier != identifier_) continue;
        // The token is copied out and compared as raw bytes, so its byte order does not matter.
        if (std::memcmp(icmp + kHeader, &token_, kPayload) != 0) continue;
        for (auto& r : pending) {
            // A second reply to the same echo finds the request done and changes nothing. The
            // sender's address must match too, so a reply from another host is ignored.
            if (r->done || r->sequence != sequence || r->address != from.sin_addr.s_addr) continue;
            const float ms = std::chrono::duration<float, std::milli>(now - r->sent).count();
            // A reply always reads above zero: zero means "none yet" to the reader.
            r->time = std::max(ms, 0.001f);
            // Set after the time, so a reader that sees done set by a reply also finds its round
            // trip.
            r->done = true;
        }
    }
}

void PingSocket::Run() {
    std::vector<std::shared_ptr<Request>> pending;
    while (!stop_) {
        {
            std::vector<std::shared_ptr<Request>> fresh;
            {
                std::lock_guard lock(mutex_);
                // Swapping takes the whole queue at once and keeps the lock short, so Send never
                // waits for a transmission.
                fresh.swap(incoming_);
            }
            for (auto& r : fresh) {
                // A request dropped before its turn is never sent.
                if (r->abandoned) continue;
                Transmit(*r);
                // A failed send has already marked the request done, so it is not waited for.
                if (!r->done) pending.push_back(std::move(r));
            }
        }
        const auto now = Clock::now();
        for (auto& r : pending)
            if (!r->done && now >= r->deadline) r->done = true;
        std::erase_if(pending, [](const auto& r) { return r->done || r->abandoned; });

        // With nothing pending, poll sleeps until a wake-up; otherwise the nearest deadline limits
        // it.
        int timeout = -1;
        for (auto& r : pending) {
            // The cast drops fractions, so one is added: with 0.4 ms left the timeout is 1, not 0,
            // which would make poll return at once and spin until the deadline.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(r->deadline - now).count() + 1;
            timeout = timeout < 0 ? static_cast<int>(left) : std::min(timeout, static_cast<int>(left));
        }
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
        if (::poll(fds, 2, timeout) < 0) {
            if (errno == EINTR) continue;
            // A broken poll would spin: stop answering, the readers see no replies.
            for (auto& r : pending) r->done = true;
            return;
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t count;
            // Reading resets the counter; left unread, it would make every later poll return at
            // once. Several wake-ups may merge into one, which is enough because the next pass
            // takes the whole queue.
            [[maybe_unused]] const ssize_t n = ::read(wake_, &count, sizeof count);
        }
        if (fds[0].revents & POLLIN) Receive(pending);
    }
}

}  // namespace Platform::Net
