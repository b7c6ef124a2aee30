#pragma once
// A typed reference to a resource by path ("Prefabs/Roads/Pool", "Material/Green/Road"), as a
// template field holds it. The component resolves it when it needs the resource, usually
// through a cache of its own. A resource type may name its file extensions with
//   static const std::vector<std::string>& ResourceExtensions();
// so that the data check can tell whether the path resolves.
#include <string>

namespace eng {

template <class T> struct ResourcePath {
    std::string path;

    bool Empty() const { return path.empty(); }
    friend bool operator==(const ResourcePath&, const ResourcePath&) = default;
};

} // namespace eng
