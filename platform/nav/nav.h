// The navigation module: what scripts and engine components include.
//   TriangleSoup  gathers the level's static geometry
//   NavMesh       is built from it and answers nearest-point, path and reachability queries
//   NavAgents     walks agents over it: destination, speed, braking, stopping distance, turning
#pragma once

#include "platform/nav/build_settings.h"
#include "platform/nav/nav_agents.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/triangle_soup.h"
