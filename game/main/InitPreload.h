#pragma once
// The preload starter of the first scene: when made, the translations of the current
// language are read (once per instance; a new one comes with every load of the first
// scene, so the interface restart reads the new language); on its first frame the preload
// window opens, which takes the game on to the race scene and the race screen.
#include "engine/scene/Component.h"

class InitPreload : public eng::Component {
public:
    bool initlized = false;

protected:
    void Awake() override;
    void Start() override;
};
