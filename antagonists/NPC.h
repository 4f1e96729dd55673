// The ghost's movement states. Scenes and the automation interface see the
// numbers, so they are fixed.
#pragma once

#include <cstdint>

enum class NPC : int32_t { Idle = 0, FreeRoam = 1, Chasing = 2, RunningAway = 3 };
