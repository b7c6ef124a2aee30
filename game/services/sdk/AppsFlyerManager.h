#pragma once
// The attribution and analytics adapter of this build: inert, it accepts every call and drops it.
#include "game/services/sdk/ThirdSdkAdapter.h"

class AppsFlyerManager final : public ThirdSdkAdapter {};
