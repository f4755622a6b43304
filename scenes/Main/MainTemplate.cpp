#include "scenes/Main/MainTemplate.h"

#include "platform/runtime/GameObject.h"
#include "tutorial/Tutorial.h"
#include "world/Channel.h"
#include "world/Loader.h"
#include "world/SceneNames.h"

namespace Racer {

namespace Scenes {

Platform::GameObject* BuildMain() {
    auto* root = Platform::GameObject::Create(SceneNames::MainResource);
    auto* loader = root->AddComponent<Loader>();
    loader->autoLoad = true;
    root->AddComponent<Channel>();
    // The tutorial spans the workshop and the race, and is read before either scene restores.
    root->AddComponent<Tutorial>();
    return root;
}

}  // namespace Scenes

}  // namespace Racer
