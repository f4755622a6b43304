#pragma once
// The attribution analytics client: only started, it receives no game events.
#include <string>

namespace Platform::Analytics {

class AttributionClient {
public:
    virtual ~AttributionClient() = default;
    virtual void Init(const std::string& devKey, const std::string& appId) = 0;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void Start() = 0;
};

}  // namespace Platform::Analytics
