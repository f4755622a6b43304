#pragma once
// The black cover over a scene's first moments: a full-screen image over every panel of the
// scene's screen panel, lifted by its FadeIn and gone within the scene's first second. It takes
// no touches, so the scene answers the player from its first frame.
namespace Platform {
class Transform;
}
namespace Racer {
class FadeIn;
}

namespace Racer::Scenes {

FadeIn* AddFadeCover(Platform::Transform& canvas);

}  // namespace Racer::Scenes
