#pragma once
// A sound held in memory: mono float samples at the mixer's rate, made by the game itself.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct AudioClip {
    std::string name;
    std::vector<float> samples;  // mono, -1 .. 1
    int sampleRate = 48000;

    float seconds() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Platform
