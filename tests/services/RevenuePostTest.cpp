#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/net/HttpPost.h"
#include "services/Consent.h"
#include "services/LumenAdsManager.h"
#include "tests/services/AdsFixture.h"
#include "tests/services/ScriptedAdSdk.h"

using namespace Racer;

namespace {

// A revenue endpoint on this machine that keeps what it was sent.
class LocalEndpoint {
public:
    LocalEndpoint() {
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            paths_.push_back(req.path);
            types_.push_back(req.get_header_value("Content-Type"));
            bodies_.push_back(req.body);
            res.status = 200;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            finished_ = true;
        });
        // stop() does nothing until the server is listening, so a test that ends at once would leave
        // the thread in accept() for good: wait until it listens, within a deadline of its own.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && !finished_ && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalEndpoint() {
        // Stopping is repeated until the listening loop has returned, so a stop that came before the
        // loop began cannot leave the join waiting; past the deadline the process aborts loudly
        // rather than hang the suite.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!finished_) {
            server_.stop();
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "local endpoint: the server thread did not stop\n");
                std::abort();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        thread_.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }
    std::vector<std::string> types() {
        std::lock_guard lock(mutex_);
        return types_;
    }
    std::vector<std::string> bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> finished_{false};
    std::mutex mutex_;
    std::vector<std::string> paths_, types_, bodies_;
};

class RevenuePostTest : public AdsTesting::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        sdk = static_cast<AdsTesting::ScriptedAdSdk*>(
            &Platform::Ads::InstallSdk(std::make_unique<AdsTesting::ScriptedAdSdk>()));
        manager = MakeManager();
        manager->revenueHost = endpoint.address();
        sdk->Initialized();
    }
    // The impression number identifies the payment, so a test must use a new one for each payment
    // it wants counted.
    void Pay(double revenue, std::uint64_t impression) {
        sdk->rewarded.revenuePaid.Invoke("rewarded-unit", {"rewarded-unit", "Scripted", revenue, impression});
    }
    // Frames until the posts have finished, in real time since the server is real.
    void Settle() {
        // Gives up after 400 rounds of at least 5 milliseconds, or about two seconds. Frames are
        // stepped as well as time slept, so that the manager can notice that a post has finished.
        for (int i = 0; i < 400 && manager->revenuePostsInFlight() > 0; ++i) {
            world.Step(1.0f / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(manager->revenuePostsInFlight(), 0);
    }

    LocalEndpoint endpoint;
    AdsTesting::ScriptedAdSdk* sdk = nullptr;
    LumenAdsManager* manager = nullptr;
};

// The second event repeats impression 5 and is dropped altogether, giving one post and one stored
// purchase. The body is the bare amount, although the content type names a form.
TEST_F(RevenuePostTest, APaidImpressionIsLoggedToTheCloudClientAndPostedOnce) {
    Consent::Record(true);
    Pay(0.0123, 5);
    Pay(0.0123, 5);  // the same impression repeated by the SDK
    EXPECT_EQ(manager->revenuePostsInFlight(), 1);
    Settle();
    EXPECT_EQ(endpoint.paths(), (std::vector<std::string>{"/kv/revenue-v0.9.92c"}));
    EXPECT_EQ(endpoint.types(), (std::vector<std::string>{"application/x-www-form-urlencoded"}));
    EXPECT_EQ(endpoint.bodies(), (std::vector<std::string>{"0.0123"}));
    const auto rows = Rows("cloud", "purchase");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].parameters,
              R"({"adUnitIdentifier":"rewarded-unit","currency":"USD","networkName":"Scripted","value":0.0123,)"
              R"("location":"NZ"})");
}

// Negative revenue is neither stored nor posted. Missing consent or an empty host stops only the
// post. Each payment has its own impression number, so none is held back as a repeat.
TEST_F(RevenuePostTest, NegativeRevenueNoConsentOrNoHostPostNothing) {
    Consent::Record(true);
    Pay(-1, 1);
    EXPECT_EQ(manager->revenuePostsInFlight(), 0);
    EXPECT_TRUE(Rows("cloud", "purchase").empty());

    Consent::Record(false);
    Pay(0.5, 2);
    EXPECT_EQ(manager->revenuePostsInFlight(), 0);
    EXPECT_EQ(Rows("cloud", "purchase").size(), 1u);  // recorded locally all the same

    Consent::Record(true);
    manager->revenueHost.clear();
    Pay(0.5, 3);
    EXPECT_EQ(manager->revenuePostsInFlight(), 0);
    Settle();
    EXPECT_TRUE(endpoint.paths().empty());
}

// Https is allowed to any host, with or without a port, while plain http is limited to 127.0.0.1.
// An address must be just scheme, host and port: a path, a user name, a missing scheme or a port
// above 65535 is refused.
TEST(HttpPostTest, SendsOnlyOverTlsOrToThisMachine) {
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://revenue.example", true}, {"https://revenue.example:8443", true},
        {"http://127.0.0.1:8080", true},   {"http://revenue.example", false},
        {"http://localhost", false},       {"ftp://127.0.0.1", false},
        {"https://a.example/path", false}, {"https://user@a.example", false},
        {"revenue.example", false},        {"https://a.example:99999", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::Net::HttpPost::Allowed(c.address), c.allowed) << c.address;
    // A refused post is already done when its constructor returns, with the reason in its error,
    // so a caller polling done() does not wait on it.
    Platform::Net::HttpPost refused("http://revenue.example", "/kv", "text/plain", "1");
    EXPECT_TRUE(refused.done());
    EXPECT_NE(refused.result().error.find("refused"), std::string::npos);
}

}  // namespace
