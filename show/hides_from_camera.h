#pragma once
// What steps out of the camera's way: a wall, a shelf, a salon. The camera rig casts its one
// ray a frame and tells the components of the object it starts or stops hitting, so that
// object hides while it stands in front of the camera and shows again once it does not.
namespace game {

class HidesFromCamera {
 public:
  virtual ~HidesFromCamera() = default;
  // Whether the camera's ray hits this object now.
  virtual void SetHitByCamera(bool hit) = 0;
};

}  // namespace game
