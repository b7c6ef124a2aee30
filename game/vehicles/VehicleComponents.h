#pragma once
// Registers the vehicle components with their template fields (docs/vehicles.md).
void RegisterVehicleComponents();
