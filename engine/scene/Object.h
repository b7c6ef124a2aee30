#pragma once
// The common base of scene objects and components: identity for weak handles, and the
// destroyed state that Destroy sets at once (the memory goes at the end of the frame).
#include "engine/scene/ObjectTable.h"

namespace eng {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return _id; }
    // Destroy was called: for the game the object is gone (handles read null, lookups and
    // hooks skip it); its memory stays valid until the end of the frame.
    bool IsDestroyed() const { return _destroyed; }

protected:
    Object();

private:
    friend class Lifecycle;
    void MarkDestroyed();

    ObjectId _id;
    bool _destroyed = false;
};

} // namespace eng
