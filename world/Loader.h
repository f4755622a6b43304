#pragma once
// Fixes the frame rate, reads the saved level number and loads the scene that belongs to it.
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class Loader : public Platform::Behaviour {
public:
    static Platform::Ref<Loader> loader;
    static const std::string levelStoreKey;  // "Level.027!4#"
    static constexpr const char* checkpointKey = "checkpoint";

    bool autoLoad = false;  // scene data
    int levelCount = 1;
    int levelNumber = 1;

    static int Level();
    static int Count();
    // Loads the scene of the current level.
    static void Reload();
    // Clears the checkpoint and stores the level number; loads nothing.
    static void Next(int num);
    void SetLevel(int l);

    // Scene index of a level: levels past the scene count wrap round; level 0 or below gives 0.
    static int SceneIndexFor(int level, int count);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Racer
