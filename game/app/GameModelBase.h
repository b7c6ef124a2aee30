#pragma once
// A model base with a guide-level flag; kept for models that tell guide levels apart.
#include "game/app/ModelBase.h"

class GameModelBase : public ModelBase {
public:
    bool isGuideLevel = false;
};
