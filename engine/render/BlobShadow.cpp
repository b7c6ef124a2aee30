/*
 * Registers the component type with its disc size as a named field.
 */
#include "engine/render/BlobShadow.h"

#include "engine/scene/ComponentRegistry.h"

namespace eng {

void BlobShadow::RegisterType() { ComponentRegistry::Main().Register<BlobShadow>("BlobShadow").Field("size", &BlobShadow::_size); }

} // namespace eng
