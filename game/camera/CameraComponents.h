#pragma once
// Registers the camera registry, the camera fitter and the touch relay with the component
// registry, so that scenes can name them.
void RegisterCameraComponents();
