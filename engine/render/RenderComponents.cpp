#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

void RegisterRenderComponents() {
    Camera::RegisterType();
    MeshFilter::RegisterType();
    MeshRenderer::RegisterType();
}

} // namespace eng
