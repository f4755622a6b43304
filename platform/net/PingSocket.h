#pragma once
// The machine's ICMP echo for one world: one socket and one worker thread, made on the first
// request. Requests are handed to the worker through a queue and a wake-up descriptor; results
// come back in atomics, so the main thread only ever polls.
//
// The socket is an unprivileged ICMP datagram socket where the system allows it (Linux:
// net.ipv4.ping_group_range covers the process's group), else a raw ICMP socket when the
// process may open one, else there is none: every request then ends at once without a reply
// and one line in the log says why.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Platform::Net {

class PingSocket {
public:
    enum class Mode { Datagram, Raw, Unavailable };

    // How long the worker waits for a reply before it gives a request up.
    static constexpr std::chrono::milliseconds maxWait{4000};

    struct Request {
        std::uint32_t address = 0;  // network byte order
        std::atomic<float> time{-1};
        std::atomic<bool> done{false};
        std::atomic<bool> abandoned{false};
        // Worker only.
        std::uint16_t sequence = 0;
        std::chrono::steady_clock::time_point sent, deadline;
    };

    PingSocket() = default;
    ~PingSocket();
    PingSocket(const PingSocket&) = delete;
    PingSocket& operator=(const PingSocket&) = delete;

    // Opens the socket on the first call.
    Mode mode();
    // Queues an echo to `address` (network byte order). The request is done at once when there
    // is no socket.
    std::shared_ptr<Request> Send(std::uint32_t address);
    // True the first time `address` is reported as unusable in this world, so a bad setting is
    // logged once and not once a second.
    bool FirstComplaintAbout(const std::string& address) { return complained_.insert(address).second; }

private:
    void Open();
    void Run();
    void Transmit(Request& r);
    void Receive(std::vector<std::shared_ptr<Request>>& pending);

    bool opened_ = false;
    Mode mode_ = Mode::Unavailable;
    int fd_ = -1;
    int wake_ = -1;
    std::uint16_t identifier_ = 0;
    std::uint64_t token_ = 0;  // in every payload, to tell our replies on a raw socket
    std::uint16_t nextSequence_ = 1;

    std::mutex mutex_;
    std::vector<std::shared_ptr<Request>> incoming_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
    std::set<std::string> complained_;
};

}  // namespace Platform::Net
