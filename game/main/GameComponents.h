#pragma once
// Registers every component type that templates and scenes of the game may name: the
// engine's and the game's. Safe to call more than once.
void RegisterGameComponents();
