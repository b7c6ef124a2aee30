#pragma once
namespace eng {

// "MeshFilter" and "MeshRenderer".
void RegisterRenderComponents();

} // namespace eng
