/*
 * Calls the page's brPersist hook if one is defined; outside Emscripten, does nothing.
 */
#include "platform/runtime/Storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform::Storage {

void FilesChanged() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.brPersist) Module.brPersist();
    });
#endif
}

}  // namespace Platform::Storage
