/*
 * Checks that the shipped service settings load without a log line, and that Parse either takes a
 * text whole or refuses it with an error that points at the offending part.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "services/ServiceSettings.h"

using namespace Racer;

TEST(ServiceSettingsTest, TheShippedFilePingsOnlyThisMachine) {
    Platform::Log::SetConsole(false);
    Platform::World world;
    // Opened before Load so that it catches whatever loading logs.
    Platform::LogCapture log;
    const ServiceSettings s = ServiceSettings::Load();
    // The message after the check is evaluated only on failure, when there is at least one line,
    // so front is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(s.pingAddress, "127.0.0.1");
    EXPECT_EQ(s.applicationId, "com.blueprintracer.game");
}

TEST(ServiceSettingsTest, OnlyATextThatFitsWholeIsTakenAndTheReasonNamesTheField) {
    struct Case {
        const char* text;
        const char* problem;  // none: taken
    };
    const Case cases[] = {
        {R"({"Connectivity":{"IP":"1.1.1.1"},"Rating":{"applicationId":"a.b_c","appStoreId":"42"}})", nullptr},
        {R"({"Connectivity":{"IP":"dns.example"},"Rating":{"applicationId":"a.b","appStoreId":"1"}})",
         "Connectivity.IP"},
        {R"({"Connectivity":{"IP":"1.1.1.1"},"Rating":{"applicationId":"x&id=evil","appStoreId":"1"}})",
         "Rating.applicationId"},
        {R"({"Connectivity":{"IP":"1.1.1.1"},"Rating":{"applicationId":"a","appStoreId":"12a"}})", "Rating.appStoreId"},
        {R"({"Connectivity":{"IP":"1.1.1.1"}})", "\"Rating\""},
        {R"({"Connectivity":{"IP":"1.1.1.1","port":7},"Rating":{"applicationId":"a","appStoreId":"1"}})",
         "unknown fields"},
        {"[1, 2]", "not a JSON object"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the search below.
        std::string error;
        const auto s = ServiceSettings::Parse(c.text, error);
        if (!c.problem) {
            ASSERT_TRUE(s) << error;
            EXPECT_EQ(*s, (ServiceSettings{"1.1.1.1", "a.b_c", "42"}));
        } else {
            EXPECT_FALSE(s) << c.text;
            // Only a fragment has to appear, which leaves the rest of the wording free to change.
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        }
    }
}
