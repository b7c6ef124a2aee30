#pragma once
// The persistent frame component: advances the timer service once per frame with the
// scaled step, so delays freeze with the game while screens keep running.
#include "engine/scene/Component.h"

class Core : public eng::Component {
public:
    // The one instance, created on its own persistent object on first use.
    static Core& inst();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Core* _inst;
};
