#include "scenes/Main/MainTemplate.h"

#include "platform/runtime/GameObject.h"
#include "services/AdsSettings.h"
#include "services/Connectivity.h"
#include "services/Consent.h"
#include "services/LumenAdsManager.h"
#include "services/LumenAnalytics.h"
#include "services/ServiceSettings.h"
#include "tools/DebugElement.h"
#include "tools/PerformanceDrop.h"
#include "tools/Reloader.h"
#include "tools/ScreenShot.h"
#include "tutorial/Tutorial.h"
#include "ui/Labels.h"
#include "utility/scheduling/Singleton.h"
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

    // Services live on the persistent root, so every run of the game has them.
    root->AddComponent<LumenAnalytics>();
    root->AddComponent<Consent>();
    const AdsSettings ads = AdsSettings::Load();
    auto* manager = root->AddComponent<LumenAdsManager>();
    manager->lifetime = Utility::Lifetime::Keep;
    manager->sdkKey = ads.sdkKey;
    manager->rewardUnitId = ads.rewardUnitId;
    manager->interstitialUnitId = ads.interstitialUnitId;
    manager->interstitialPeriod = ads.interstitialPeriod;
    manager->revenueHost = ads.revenueHost;
    // On the root too, so the "connection" the events carry is known in every scene.
    root->AddComponent<Connectivity>()->IP = ServiceSettings::Load().pingAddress;

    // The look of the on-screen debug labels, shared by every scene the root goes into.
    root->AddComponent<Labels>();

    // The development tools go with the persistent root into every scene of a debug build; a
    // release build destroys them on creation.
    auto* tools = Platform::GameObject::Create("Development Tools", &root->transform());
    tools->AddComponent<DebugElement>();
    tools->AddComponent<Reloader>();
    tools->AddComponent<ScreenShot>();
    tools->AddComponent<PerformanceDrop>();
    return root;
}

}  // namespace Scenes

}  // namespace Racer
