// How much of a rival the shopping view shows, by where it stands against the player.
#include <gtest/gtest.h>

#include "show/shopping_view_fade.h"

using game::ShoppingViewFade;

// Checks the opacity of a rival against a table of positions: how much nearer the camera it is
// than the player, and how far off the line of sight. At 0.2 nearer, 1.5 to the side still shows
// fully while 0.5 is already gone.
TEST(ShoppingViewFade, ARivalNearerTheCameraThanThePlayerLeavesThePicture) {
  struct Case {
    float nearer, offSight, alpha;
    const char* where;
  };
  const Case cases[] = {
      {-3.0f, 0.0f, 1.0f, "beyond the player, right behind her"},
      {0.0f, 1.5f, 1.0f, "level with her, beside her"},
      {0.03f, 0.3f, 1.0f, "level with her on the line: it cannot stand in front of her head"},
      {0.2f, 1.5f, 1.0f, "a little nearer, well to the side"},
      {0.425f, 1.5f, 0.5f, "half way through the fade, to the side"},
      {0.2f, 0.5f, 0.0f, "a step nearer on the line of sight"},
      {0.6f, 2.5f, 0.0f, "nearer, in a bottom corner"},
      {3.0f, 4.0f, 0.0f, "right before the lens, far to the side"},
  };
  // The rows share this one line, so the text in `where` tells which of them failed.
  for (const Case& c : cases) EXPECT_NEAR(ShoppingViewFade::AlphaFor(c.nearer, c.offSight), c.alpha, 1e-5f) << c.where;
}
