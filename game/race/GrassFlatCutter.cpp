/*
 * Tracks how far the cutter has moved since its last cut and asks the current field to mow once
 * that distance passes the threshold.
 */
#include "game/race/GrassFlatCutter.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/race/GeometryFlatGrassland.h"

void GrassFlatCutter::RegisterType() {
    eng::ComponentRegistry::Main()
        .Register<GrassFlatCutter>("GrassFlatCutter")
        .Field("radius", &GrassFlatCutter::radius)
        .Field("_land", &GrassFlatCutter::_land)
        .Field("_lastPos", &GrassFlatCutter::_lastPos);
}

void GrassFlatCutter::SetGrassLand(GeometryFlatGrassland* land) {
    _land = land;
}

void GrassFlatCutter::ClearGrassLand() {
    _land.Reset();
}

GeometryFlatGrassland* GrassFlatCutter::GrassLand() const {
    return _land.Get();
}

void GrassFlatCutter::OnEnable() {
    // Starts measuring from here, overriding any template value and ignoring movement made while
    // disabled.
    _lastPos = GetTransform().Position();
}

void GrassFlatCutter::Update() {
    GeometryFlatGrassland* land = _land.Get();
    if (!land) return;
    const glm::vec3 position = GetTransform().Position();
    // Small moves add up: at 0.02 a frame, the third frame reaches 0.06 and cuts.
    if (glm::length(position - _lastPos) <= MOVE_THRESHOLD) return;
    _lastPos = position;
    ++_cuts;
    land->Cut(*this);
}
