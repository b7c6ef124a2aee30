#pragma once
// Registers the race's component types with their template fields. Call once at start-up,
// after the engine's, before loading any race template or the race scene.
void RegisterRaceComponents();
