/*
 * Makes the component that woke last the one inst() returns.
 */
#include "game/camera/CameraManager.h"

eng::Handle<CameraManager> CameraManager::_inst;

void CameraManager::Awake() { _inst = this; }
