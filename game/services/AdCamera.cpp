#include "game/services/AdCamera.h"

#include "engine/render/Camera.h"

// The toolkit draws its stage as a 2D pass over the main camera's frame, so that camera
// is the stage's.
eng::Handle<eng::Camera> AdCamera::FetchMainCamera() { return eng::Camera::Main(); }
