#pragma once
// The title ladder: six rungs of stars, each a title and its colour. The title over the
// player follows the player's stars; rivals wear a random rung; the star track colours its
// title cards by rung.
#include <array>
#include <cstdint>

namespace game {

struct TitleRung {
  int32_t fromStars;
  const char* text;
  const char* color;  // "#RRGGBB"
};

// Bottom to top.
inline constexpr std::array<TitleRung, 6> kTitleLadder = {{{5, "AMATEUR", "#FFFFFF"},
                                                           {50, "STYLISH", "#9BFD38"},
                                                           {100, "ICON", "#EDFF2D"},
                                                           {175, "IDOL", "#ED88FD"},
                                                           {275, "STAR", "#F57358"},
                                                           {500, "QUEEN", "#F8D04F"}}};

// The highest rung `stars` reach; none below the first.
inline const TitleRung* TitleForStars(int32_t stars) {
  const TitleRung* reached = nullptr;
  for (const TitleRung& rung : kTitleLadder)
    if (stars >= rung.fromStars) reached = &rung;
  return reached;
}

// The colour of a title card on the star track, chosen by the card's stars: its rung's when
// the stars are a rung's own, the top rung's for any other count.
inline const char* TrackTitleColor(int32_t starRequired) {
  for (const TitleRung& rung : kTitleLadder)
    if (rung.fromStars == starRequired) return rung.color;
  return kTitleLadder.back().color;
}

}  // namespace game
