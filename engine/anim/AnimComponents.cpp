/*
 * Forwards to Animator, the one component type registered here.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"

namespace eng {

void RegisterAnimComponents() { Animator::RegisterType(); }

} // namespace eng
