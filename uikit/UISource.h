#pragma once
// Something a window needs loaded (its package) before it first initialises.
#include <functional>
#include <string>

namespace uikit {

class IUISource {
public:
    virtual ~IUISource() = default;
    virtual const std::string& FileName() const = 0;
    virtual bool Loaded() const = 0;
    // Calls `done` once loaded, now or on a later frame.
    virtual void Load(std::function<void()> done) = 0;
};

} // namespace uikit
