// The renderer: cameras, materials, meshes, sprites, lines, particles, the day/night looks and the
// UI canvas, drawn through a backend (OpenGL / WebGL2, or a recording one for tests and headless).
//
// One header per concept (include the one you need; this one includes them all):
//   camera_view.h        CameraView, ViewRect (projection)
//   material.h           Material, MaterialProperties, ShaderKind
//   look.h               Look, blendLooks (post-processing)
//   scene_frame.h        SceneFrame and its items (meshes, sprites, lines, particles, UI); text_align.h
//   font.h, texture_atlas.h
//   frame_plan.h         FramePlan, planFrame (sorting, culling, instancing)
//   render_backend.h     RenderBackend, RecordingBackend, makeGlBackend, RenderStats
//   renderer.h           Renderer, builtInMesh / builtInImage
//   render_component.h   RenderComponent, FrameBuilder; the components camera.h, mesh_renderer.h,
//                        sprite_renderer.h, text_renderer.h, line_renderer.h, light.h,
//                        post_process_volume.h, particle_renderer.h
//   world_renderer.h     WorldRenderer, collectScene
//   material_asset.h     MaterialAsset (designer data)
//
// The flow of one frame: something (the World glue, a test, a benchmark) fills a SceneFrame with
// plain items; planFrame sorts, culls and batches them into a FramePlan of draw commands; a backend
// executes the plan. Only the GL backend touches the GPU, so everything above it runs headless.
#pragma once

#include "engine/core/world.h" // the umbrella keeps what it always brought in
#include "engine/render/camera.h"
#include "engine/render/camera_view.h"
#include "engine/render/font.h"
#include "engine/render/frame_plan.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/look.h"
#include "engine/render/material.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_component.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_frame.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_align.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/world_renderer.h"

namespace sw {

class Registry;

// Registers the render components, the material asset and the shader enumeration.
void registerRenderTypes(Registry& registry);

} // namespace sw
