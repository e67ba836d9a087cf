#pragma once
// The second attribution service on this machine: every event and ad-revenue record becomes
// one line of partner_attribution.jsonl in the data folder (kinds "event" and "ad_revenue").
#include <filesystem>
#include <memory>

#include "platform/local/json_lines_writer.h"
#include "platform/services/attribution_service.h"

namespace platform {

class LocalPartnerAttributionService : public PartnerAttributionService {
 public:
  static constexpr const char* kFileName = "partner_attribution.jsonl";

  explicit LocalPartnerAttributionService(const std::filesystem::path& dataFolder,
                                          std::shared_ptr<const WallClock> clock = nullptr);

  void SendEvent(std::string_view name) override;
  void LogAdRevenue(const PartnerAdRevenue& adRevenue) override;

  const std::filesystem::path& path() const { return writer_.path(); }

 private:
  JsonLinesWriter writer_;
};

}  // namespace platform
