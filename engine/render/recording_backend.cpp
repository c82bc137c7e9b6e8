// A backend without a GPU: keeps the commands it was given.
#include "engine/render/render_backend.h"

namespace sw {

void RecordingBackend::uploadMesh(MeshId id, const MeshData&) {
    uploadedMeshes.push_back(id);
}

void RecordingBackend::execute(const FramePlan& plan, const TextureAtlas&) {
    lastCommands = plan.commands;
    ++framesExecuted;
}

} // namespace sw
