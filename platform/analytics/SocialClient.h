#pragma once
// The social analytics client: reports app activations.
#include <functional>

namespace Platform::Analytics {

class SocialClient {
public:
    virtual ~SocialClient() = default;
    virtual bool IsInitialized() const = 0;
    // Completes later (on the main thread) with onInitialized.
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace Platform::Analytics
