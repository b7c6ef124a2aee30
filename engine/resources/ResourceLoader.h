#pragma once
// How a resource type is read from its file. Each resource type specialises
// ResourceLoader<T> with the extensions it accepts and a Load that gives the resource or
// nothing; the game's AssetManager is generic over these.
#include <memory>
#include <string_view>

namespace eng {

template <typename T>
struct ResourceLoader; // Load(path) -> std::shared_ptr<T>, null when there is none

} // namespace eng
