/*
 * Turns a runtime type into its bare class name, falling back to the raw name if demangling fails.
 */
#include "utility/scheduling/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Racer {

namespace Utility::detail {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, so the buffer is released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments, then the namespaces.
    if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    // Template arguments must already be gone, or a "::" inside them would be found.
    if (auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace Utility::detail

}  // namespace Racer
