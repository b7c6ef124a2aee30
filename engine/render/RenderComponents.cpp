#include "engine/render/RenderComponents.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

void RegisterRenderComponents() {
    MeshFilter::RegisterType();
    MeshRenderer::RegisterType();
}

} // namespace eng
