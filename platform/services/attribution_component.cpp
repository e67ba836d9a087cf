/*
 * Starts the engine's attribution service with the component's settings when the component is
 * enabled.
 */
#include "platform/services/attribution_component.h"

#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace platform {

bool AttributionComponent::StartService() {
  Engine* e = engine();
  AttributionService* service = e ? e->Get<AttributionService>() : nullptr;
  if (!service) {
    log::Warning("Attribution - no attribution service is available; nothing will be reported");
    return false;
  }
  // A running service is left alone, so settings edited after the start are not passed on.
  if (service->started()) return true;
  return service->Start(settings);
}

void AttributionComponent::OnEnable() { StartService(); }

}  // namespace platform
