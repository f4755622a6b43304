/*
 * Gives an advert a readable text form and a hash that agrees with its equality operator.
 * Callbacks count only as set or not set in both.
 */
#include "services/Ad.h"

namespace Racer {

std::string Ad::ToString() const {
    auto set = [](bool b) { return b ? "set" : "none"; };
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return "Ad { placement = " + placement + ", rewarded = " + flag(rewarded) + ", clicked = " + flag(clicked) +
           ", onSuccess = " + set(static_cast<bool>(onSuccess)) + ", onFail = " + set(static_cast<bool>(onFail)) +
           ", caller = " + (caller ? (caller->alive ? "alive" : "gone") : "none") +
           ", request = " + std::to_string(request) + ", impression = " + std::to_string(impression) + " }";
}

}  // namespace Racer

std::size_t std::hash<Racer::Ad>::operator()(const Racer::Ad& ad) const noexcept {
    std::size_t h = std::hash<std::string>()(ad.placement);
    // Each step depends on the hash so far, so order counts: rewarded but not clicked hashes
    // differently from clicked but not rewarded.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(ad.rewarded);
    mix(ad.clicked);
    mix(static_cast<bool>(ad.onSuccess));
    mix(static_cast<bool>(ad.onFail));
    // Hashes the token's address, as equality compares it. Its alive flag stays out, so the hash
    // doesn't change when the caller is destroyed.
    mix(std::hash<const void*>()(ad.caller.get()));
    mix(std::hash<std::uint64_t>()(ad.request));
    mix(std::hash<std::uint64_t>()(ad.impression));
    return h;
}
