#pragma once
// Registers every component type of the engine with the component registry, so that
// templates and scenes can name them, and hooks the engine's systems into a frame loop.
namespace eng {

class FrameLoop;

// Once at start-up, before loading any template.
void RegisterEngineComponents();
// Physics, animators and particles, in the order the frame runs them.
void InstallEngineSystems(FrameLoop& loop);

} // namespace eng
