/*
 * Registers the render component types with one call, each through its own RegisterType.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

void RegisterRenderComponents() {
    BlobShadow::RegisterType();
    Camera::RegisterType();
    MeshFilter::RegisterType();
    MeshRenderer::RegisterType();
}

} // namespace eng
