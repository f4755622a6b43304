#pragma once
// The engine has one Screen, kept with the screen-space panels; this header forwards to it so
// the renderer's includes stay as they are.
#include "platform/ui/Screen.h"
