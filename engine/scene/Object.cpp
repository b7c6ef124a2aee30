/*
 * Ties an object's lifetime to its table slot, which is taken on construction, emptied once by
 * MarkDestroyed and given back by the destructor.
 */
#include "engine/scene/Object.h"

namespace eng {

Object::Object() : _id(ObjectTable::Add(this)) {}

Object::~Object() {
    ObjectTable::Release(_id.index);
}

void Object::MarkDestroyed() {
    if (_destroyed) return;
    _destroyed = true;
    ObjectTable::Invalidate(_id);
}

} // namespace eng
