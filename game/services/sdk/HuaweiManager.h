#pragma once
// The analytics adapter of this build: inert, it accepts every call and drops it.
#include "game/services/sdk/ThirdSdkAdapter.h"

class HuaweiManager final : public ThirdSdkAdapter {};
