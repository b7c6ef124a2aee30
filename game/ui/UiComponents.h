#pragma once
// Registers the UI's scene components under their template names.
void RegisterUiComponents();
