// What scripts and modules include to use the engine core.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/field_json.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
