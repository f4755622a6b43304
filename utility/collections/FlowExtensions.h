#pragma once
// Repetition, articles and caller logging.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/Compat.h"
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
std::string CallerName(const Platform::Compat::SourceLocation& where);

// Logs "Accessed from {caller}:{line}".
template <class T>
void LogCallerInfo(const T& instance,
                   Platform::Compat::SourceLocation where = Platform::Compat::SourceLocation::current()) {
    const Platform::Object* context = nullptr;
    if constexpr (std::is_base_of_v<Platform::Object, T>) context = &instance;
    (void)instance;
    Platform::Log::Info("Accessed from " + CallerName(where) + ":" + std::to_string(where.line()), context);
}

}  // namespace Utility::Experimental

}  // namespace Racer
