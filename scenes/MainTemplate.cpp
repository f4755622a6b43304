/*
 * Builds the root object with a Loader set to load by itself and a Channel, and returns it.
 */
#include "scenes/MainTemplate.h"

#include "platform/runtime/GameObject.h"
#include "world/Channel.h"
#include "world/Loader.h"

namespace Scenes {

Engine::GameObject* BuildMain() {
    auto* root = Engine::GameObject::Create("Main");
    auto* loader = root->AddComponent<Loader>();
    loader->autoLoad = true;
    root->AddComponent<Channel>();
    return root;
}

}  // namespace Scenes
