#pragma once
// The one table of execution orders of the game's components. A component takes its place with
// `static constexpr int executionOrder = ExecutionOrder::...;`; lower runs first, in the creation
// steps (Awake) as in the frame's updates. Components not listed run at 0, in creation order.
// The engine layer keeps its own after-everything orders (particles and trails at 1000, after
// the game's LateUpdates have moved things).

namespace Racer::ExecutionOrder {

// A release build's debug elements go before anything on them wakes up (tools/DebugElement.h).
inline constexpr int DebugElement = -2000;
// The save system restores the wallet, levels, car, grid and progression in its creation step,
// before the components it restores compute prices and factors in theirs.
inline constexpr int SaveSystem = -1000;
// The pointer is updated first in a frame, then the touch dispatch reads it, then the readers of
// the dispatch (the idle car's tap boost, the grid's picking) at the default order.
inline constexpr int MobileInput = -300;
inline constexpr int TouchProvider = -200;

}  // namespace Racer::ExecutionOrder
