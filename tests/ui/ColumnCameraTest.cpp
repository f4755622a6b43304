// A camera framing a portrait layout keeps its horizontal view on taller screens and its
// vertical view on wider ones.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "ui/ColumnCamera.h"

using namespace Racer;

namespace {

float HalfWidth(float fovDegrees, float aspect) {
    return std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f) * aspect;
}

TEST(ColumnCameraTest, TallScreensKeepTheWidthWideScreensTheHeight) {
    Platform::Log::SetConsole(false);
    Platform::World world;
    auto* go = world.CreateObject("Camera");
    auto* cam = go->AddComponent<Platform::Camera>();
    auto* fit = go->AddComponent<ColumnCamera>();
    fit->fieldOfView = 60;
    const float design = HalfWidth(60, 9.0f / 16.0f);
    struct Case {
        int w, h;
        float fov;  // < 0: work it out from the design width
    } cases[] = {{540, 960, 60}, {1080, 1920, 60}, {540, 1170, -1}, {1080, 2400, -1}, {1280, 720, 60}, {768, 1024, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Platform::Screen::SetSize(c.w, c.h);
        fit->LateUpdate();
        const float aspect = static_cast<float>(c.w) / static_cast<float>(c.h);
        if (c.fov > 0) {
            EXPECT_NEAR(cam->fieldOfView, c.fov, 1e-3f);
        } else {
            EXPECT_GT(cam->fieldOfView, 60);
            EXPECT_NEAR(HalfWidth(cam->fieldOfView, aspect), design, 1e-4f) << "the same width of the world";
        }
    }
}

}  // namespace
