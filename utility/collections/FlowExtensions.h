#pragma once
// Repetition, articles and caller logging.
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"

namespace Racer {

namespace Utility::Experimental {

// f(0) ... f(count - 1), or f() count times; nothing when count <= 0.
template <class F>
void Times(int count, F&& f) {
    for (int i = 0; i < count; ++i) {
        if constexpr (std::is_invocable_v<F&, int>)
            f(i);
        else
            f();
    }
}

// "an apple", "A house"; only the first letter is tested. Empty nouns come back unchanged.
std::string WithArticle(std::string_view noun, bool capitalize);

// The bare name of the function a source location points into.
std::string CallerName(const std::source_location& where);

// Logs "Accessed from {caller}:{line}".
template <class T>
void LogCallerInfo(const T& instance, std::source_location where = std::source_location::current()) {
    const Platform::Object* context = nullptr;
    if constexpr (std::is_base_of_v<Platform::Object, T>) context = &instance;
    (void)instance;
    Platform::Log::Info("Accessed from " + CallerName(where) + ":" + std::to_string(where.line()), context);
}

}  // namespace Utility::Experimental

}  // namespace Racer
