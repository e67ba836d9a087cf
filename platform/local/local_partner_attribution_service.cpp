/*
 * Hands each attribution call to one JsonLinesWriter as a kind, a name and a list of fields, and
 * keeps no other state.
 */
#include "platform/local/local_partner_attribution_service.h"

#include "platform/system/log.h"

namespace platform {

LocalPartnerAttributionService::LocalPartnerAttributionService(const std::filesystem::path& dataFolder,
                                                               std::shared_ptr<const WallClock> clock)
    : writer_(dataFolder / kFileName, std::move(clock)) {}

void LocalPartnerAttributionService::SendEvent(std::string_view name) {
  // An empty name stops here with a warning, so no nameless event reaches the writer.
  if (name.empty()) {
    log::Warning("PartnerAttribution - an event without a name is dropped");
    return;
  }
  writer_.Write("event", name, {});
}

void LocalPartnerAttributionService::LogAdRevenue(const PartnerAdRevenue& adRevenue) {
  // Ad revenue has no name of its own, so the kind is given twice.
  writer_.Write("ad_revenue", "ad_revenue",
                {{"monetization_network", adRevenue.monetizationNetwork},
                 {"mediation_network", adRevenue.mediationNetwork},
                 {"revenue", adRevenue.revenue},
                 {"currency", adRevenue.currency}});
}

}  // namespace platform
