#pragma once
// The first attribution service's scene component. It carries the service's settings and
// starts the service (platform::AttributionService, provided on the engine) when its object
// becomes active; keep its object inactive until the settings are filled in.
#include "platform/engine/scene.h"
#include "platform/services/attribution_service.h"

namespace platform {

class AttributionComponent : public Cloneable<AttributionComponent> {
 public:
  AttributionConfig settings;

  // Starts the service with `settings` unless it already runs; returns whether it runs.
  // Runs on activation; callers may also call it for an object that was active already.
  bool StartService();

  void OnEnable() override;
};

}  // namespace platform
