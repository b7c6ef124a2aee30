#pragma once
// Marks the pit of a Trap segment: a racer that sinks below it has fallen in.
#include "engine/scene/Component.h"

class TrapPrefabItem : public eng::Component {};
