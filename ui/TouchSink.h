#pragma once
// Takes every touch over it and does nothing: shields what lies behind it.
#include "ui/TouchReceiver.h"

namespace Racer {

class TouchSink : public TouchReceiver {};

}  // namespace Racer
