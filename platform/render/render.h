// The render module's public face: window and context, meshes, textures,
// fonts, materials and the per-frame description the renderer draws.
#pragma once

#include "platform/render/font.h"
#include "platform/render/frame_desc.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh_data.h"
#include "platform/render/renderer.h"
#include "platform/render/result.h"
#include "platform/render/transform_math.h"
#include "platform/render/types.h"
#include "platform/render/window.h"
