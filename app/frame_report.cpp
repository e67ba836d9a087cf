/*
 * Gathers frame times by screen and boils them down to one line of statistics for each.
 */
#include "app/frame_report.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace game {

void FrameReport::Add(CanvasID top, double seconds) { seconds_[top].push_back(seconds); }

void FrameReport::Print(std::FILE* out) const {
  std::vector<std::pair<CanvasID, std::vector<double>>> rows(seconds_.begin(), seconds_.end());
  // A stable sort leaves screens with equal counts in the map's CanvasID order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
  for (auto& [screen, times] : rows) {
    if (times.empty()) continue;
    std::sort(times.begin(), times.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    const double median = times[times.size() / 2];
    // Ten samples give index 9, the slowest; one sample gives 0, so the index stays in range.
    const double slowTenth = times[times.size() * 9 / 10];
    const std::string name(CanvasName(screen));
    std::fprintf(out, "frames under %s: %zu, mean %.2f ms, median %.2f ms, slowest tenth from %.2f ms\n", name.c_str(),
                 times.size(), mean * 1e3, median * 1e3, slowTenth * 1e3);
  }
}

}  // namespace game
