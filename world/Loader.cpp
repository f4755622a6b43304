#include "world/Loader.h"

#include <algorithm>
#include <limits>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsRange.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"

namespace Racer {

using Platform::PlayerPrefs;

Platform::Ref<Loader> Loader::loader;
const std::string Loader::levelStoreKey = "Level.027!4#";

int Loader::Level() {
    return loader ? loader->levelNumber : 1;
}
int Loader::Count() {
    return loader ? loader->levelCount : 1;
}

int Loader::SceneIndexFor(int level, int count) {
    if (count <= 0) return 0;
    // In 64 bits, so the lowest level does not overflow; C++ % keeps the dividend's sign.
    const long long index = (static_cast<long long>(level) - 1) % count;
    // With 3 scenes, level 5 gives 4 % 3 = 1, while level 0 gives -1 and is raised to 0.
    return static_cast<int>(std::max(0LL, index));
}

void Loader::Awake() {
    if (loader && loader.get() != this) {
        Platform::Destroy(this);
        return;
    }
    loader = this;
    if (!enabled()) return;
    Platform::Time::SetTargetFrameRate(30);
    levelCount = Platform::World::Current().sceneCountInBuild();
    // Any int is a level the loader can place (it wraps); what is not an int falls back.
    constexpr int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    PlayerPrefs::SetInt(checkpointKey, Platform::PrefsRange::Int(checkpointKey, lowest, highest, -1));
    levelNumber = Platform::PrefsRange::Int(levelStoreKey, lowest, highest, 1);
    const int index = SceneIndexFor(levelNumber, levelCount);
    if (autoLoad) {
        Platform::Log::Info("Loading: " + std::to_string(index));
        Platform::World::Current().LoadScene(index);
    }
}

void Loader::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the live instance.
    if (loader.get() == this) loader.reset();
}

void Loader::Reload() {
    const int index = SceneIndexFor(Level(), Count());
    Platform::Log::Info("Loading: " + std::to_string(index));
    Platform::World::Current().LoadScene(index);
}

void Loader::Next(int num) {
    PlayerPrefs::SetInt(checkpointKey, -1);
    if (!loader) {
        // No live loader to hold the number: store it so the next start-up picks it up.
        Platform::Log::Error("Loader.Next without a live loader; storing level " + std::to_string(num));
        PlayerPrefs::SetInt(levelStoreKey, num);
        return;
    }
    loader->SetLevel(num);
}

void Loader::SetLevel(int l) {
    PlayerPrefs::SetInt(levelStoreKey, l);
    levelNumber = l;
}

}  // namespace Racer
