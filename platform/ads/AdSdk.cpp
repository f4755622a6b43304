/*
 * Keeps the advert SDK and the unattended flag in one slot on the current world, and maps a format
 * to its name and its event set. The two readers cope with having no world or no slot and answer
 * null or false, while the two writers need a current world.
 */
#include "platform/ads/AdSdk.h"

#include "platform/runtime/World.h"

namespace Platform::Ads {
namespace {
// The SDK belongs to its world, so a new world (a test) starts without one.
struct SdkSlot {
    std::unique_ptr<AdSdk> sdk;
    bool unattended = false;
};
}  // namespace

const char* ToString(Format format) {
    switch (format) {
        case Format::Rewarded:
            return "rewarded";
        case Format::Interstitial:
            return "interstitial";
        case Format::Banner:
            return "banner";
        case Format::MRec:
            return "mrec";
    }
    return "unknown";
}

FormatEvents& AdSdk::events(Format format) {
    switch (format) {
        case Format::Rewarded:
            return rewarded;
        case Format::Interstitial:
            return interstitial;
        case Format::Banner:
            return banner;
        case Format::MRec:
            return mrec;
    }
    // A value outside the enum gets the rewarded events, because a reference has to be returned.
    return rewarded;
}

AdSdk* CurrentSdk() {
    World* world = World::TryCurrent();
    if (!world) return nullptr;
    SdkSlot* slot = world->Find<SdkSlot>();
    return slot ? slot->sdk.get() : nullptr;
}

AdSdk& InstallSdk(std::unique_ptr<AdSdk> sdk) {
    SdkSlot& slot = World::Current().Get<SdkSlot>();
    // The assignment destroys the earlier SDK, so pointers to it must not be used afterwards. The
    // new one must not be null, as it is dereferenced next.
    slot.sdk = std::move(sdk);
    return *slot.sdk;
}

bool Unattended() {
    World* world = World::TryCurrent();
    SdkSlot* slot = world ? world->Find<SdkSlot>() : nullptr;
    return slot && slot->unattended;
}

void SetUnattended(bool unattended) {
    World::Current().Get<SdkSlot>().unattended = unattended;
}

}  // namespace Platform::Ads
