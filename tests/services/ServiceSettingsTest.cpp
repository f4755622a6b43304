#include <gtest/gtest.h>

#include "economy/Coefficients.h"
#include "platform/runtime/Log.h"
#include "services/ServiceSettings.h"

using namespace Racer;

TEST(ServiceSettingsTest, TheShippedFilePingsOnlyThisMachine) {
    Platform::Log::SetConsole(false);
    Platform::LogCapture log;
    const ServiceSettings s = ServiceSettings::LoadFile(AssetDirectory() + "/Services.json");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(s.pingAddress, "127.0.0.1");
    EXPECT_EQ(s.applicationId, "com.blueprintracer.game");
}

TEST(ServiceSettingsTest, AFieldThatDoesNotFitKeepsItsDefaultAndIsNamed) {
    Platform::Log::SetConsole(false);
    struct Case {
        const char* text;
        ServiceSettings expected;
        const char* logged;
    };
    const ServiceSettings d;
    const Case cases[] = {
        {R"({"Connectivity":{"IP":"1.1.1.1"},"Rating":{"applicationId":"a.b_c","appStoreId":"42"}})",
         {"1.1.1.1", "a.b_c", "42"},
         nullptr},
        {R"({"Connectivity":{"IP":"dns.example"},"Rating":{"applicationId":"a.b","appStoreId":"1"}})",
         {d.pingAddress, "a.b", "1"},
         "Connectivity.IP"},
        {R"({"Connectivity":{"IP":"1.1.1.1"},"Rating":{"applicationId":"x&id=evil","appStoreId":"1"}})",
         {"1.1.1.1", d.applicationId, "1"},
         "Rating.applicationId"},
        {R"({"Connectivity":{"IP":"1.1.1.1"},"Rating":{"applicationId":"a","appStoreId":"12a"}})",
         {"1.1.1.1", "a", d.appStoreId},
         "Rating.appStoreId"},
        {R"({"Connectivity":{"IP":"1.1.1.1"}})", {"1.1.1.1", d.applicationId, d.appStoreId}, "\"Rating\""},
        {"not json", d, "not a JSON object"},
    };
    for (const Case& c : cases) {
        Platform::LogCapture log;
        EXPECT_EQ(ServiceSettings::Parse(c.text, "test"), c.expected) << c.text;
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << c.text;
        else
            EXPECT_TRUE(log.lines().empty()) << c.text;
    }
    Platform::LogCapture log;
    EXPECT_EQ(ServiceSettings::LoadFile("no/such/Services.json"), d);
    EXPECT_TRUE(log.Contains("cannot read"));
}
