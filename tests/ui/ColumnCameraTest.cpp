// A camera framing a portrait layout keeps its horizontal view on taller screens and its
// vertical view on wider ones; pinned, it keeps the layout's bottom edge where the screen's is.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "race/simulation/Follower.h"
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

// A camera looking straight down on a board 10 below it: the point on the bottom edge of the
// designed picture sits on the screen's bottom edge at every shape, as panels anchored there do,
// and a point the design puts in the middle of the column's width stays there; the slide is taken
// back on a design-shaped screen and never piles up over frames. On a dolly, which places the
// camera every frame, the slide goes through the dolly's offset.
TEST(ColumnCameraTest, PinnedPicturesKeepTheirBottomEdgeOnTheScreens) {
    Platform::Log::SetConsole(false);
    for (const bool onDolly : {false, true}) {
        SCOPED_TRACE(onDolly ? "on a dolly" : "standing");
        Platform::World world;
        auto* target = world.CreateObject("Board");
        auto* go = world.CreateObject("Camera");
        go->transform().SetPosition({0, 10, 0});
        go->transform().SetEulerAngles({90, 0, 0});
        auto* cam = go->AddComponent<Platform::Camera>();
        auto* fit = go->AddComponent<ColumnCamera>();
        fit->fieldOfView = 60;
        fit->pinBottom = true;
        fit->pinDistance = 10;
        Follower* dolly = nullptr;
        if (onDolly) {
            auto config = std::make_shared<FollowerConfig>();
            config->positionOffset = {0, 10, 0};
            config->rotationOffset = {0, 0, 0.001f};
            dolly = go->AddComponent<Follower>();
            dolly->config = config;
            dolly->Follow(&target->transform());
            dolly->Start();
            fit->moveBy = [dolly](const Platform::Vector3& by) {
                for (Platform::Vector3* v :
                     {&dolly->positionOffset, &dolly->rotationOffset, &dolly->_positionOffset, &dolly->_rotationOffset})
                    *v += by;
            };
        }
        // The designed picture's bottom edge on the board: tan(30°) * 10 below the centre.
        const Platform::Vector3 bottom{0, 0, -std::tan(30 * 3.14159265f / 180.0f) * 10};
        const int shapes[][2] = {{540, 960}, {540, 1170}, {1080, 2400}, {540, 960}, {1280, 720}, {768, 1024}};
        for (const auto& shape : shapes) {
            SCOPED_TRACE(std::to_string(shape[0]) + "x" + std::to_string(shape[1]));
            Platform::Screen::SetSize(shape[0], shape[1]);
            for (int frame = 0; frame < 3; ++frame) {
                fit->LateUpdate();
                if (dolly) dolly->ApplyTransform();
            }
            const Platform::Vector3 at = cam->WorldToScreenPoint(bottom);
            EXPECT_NEAR(at.y, 0, 0.5f);
            EXPECT_NEAR(at.x, shape[0] * 0.5f, 0.5f);
        }
    }
}

}  // namespace
