#pragma once
// Registers every component type of the engine with the component registry, so that
// templates and scenes can name them. Call once at start-up, before loading any template.
namespace eng {

void RegisterEngineComponents();

} // namespace eng
