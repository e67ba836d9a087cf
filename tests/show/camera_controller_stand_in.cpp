// Stands in for the camera rig while show/camera_controller.cpp is still being written, so
// the show's tests link; it compiles to nothing once that file exists (a build tree that
// compiled it before then must rebuild this file). The rig stays where it is and its ray
// hits nothing.
#if !__has_include("show/camera_controller.cpp")

#include "show/camera_controller.h"

namespace game {

bool CameraController::IsHit(const platform::SceneObject&) const { return false; }
void CameraController::SetCamStage() {}
void CameraController::SetCamHairSalon(const platform::SceneObject&) {}
void CameraController::SetCamSkinSalon(const platform::SceneObject&) {}
void CameraController::Update() {}

}  // namespace game

#endif
