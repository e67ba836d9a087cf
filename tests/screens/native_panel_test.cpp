// The start screen's native-ad panel under the screens between shows: each hides it while
// it is up, and however it closes the panel comes back, but only once an ad has loaded.
#include <gtest/gtest.h>

#include "services/native_ad_handler.h"
#include "tests/screens/style_screens_fixture.h"

namespace {

using game::CanvasID;
using game::NativeAdHandler;

class NativePanelTest : public testsupport::StyleScreensFixture {
 protected:
  NativePanelTest() {
    // No native-ad service: the handler only carries the panel the start screen built.
    handler = engine.CreateObject("NativeAdHandler")->AddComponent<NativeAdHandler>();
    handler->nativeAdParentObject = engine.FindObject("CanvasStart/NativeAd");
    Open(CanvasID::CanvasStart);
  }
  bool PanelShown() const { return Shown(handler->nativeAdParentObject); }

  NativeAdHandler* handler = nullptr;
};

TEST_F(NativePanelTest, EachScreenBetweenShowsHidesThePanelAndGivesItBackOnClose) {
  ASSERT_NE(handler->nativeAdParentObject.get(), nullptr);
  EXPECT_TRUE(PanelShown()) << "the start screen shows it when set up";
  handler->isShowNative = true;

  Open(CanvasID::CanvasStylish);
  EXPECT_FALSE(PanelShown());
  stylish->OnClickClose();
  EXPECT_TRUE(PanelShown());

  Open(CanvasID::CanvasCustomize);
  EXPECT_FALSE(PanelShown());
  customize->OnClickClose();
  EXPECT_TRUE(PanelShown());

  Open(CanvasID::CanvasInventory);
  EXPECT_FALSE(PanelShown());
  inventory->OnClickCLose();
  EXPECT_TRUE(PanelShown());
}

TEST_F(NativePanelTest, TheStarTracksClaimAnswerGivesThePanelBackToo) {
  handler->isShowNative = true;
  Open(CanvasID::CanvasStylish);
  stylish->OnClickYes();
  EXPECT_TRUE(PanelShown()) << "closed by the claim popup's answer, not its close button";

  // On to the customize screen: hidden again under it.
  Open(CanvasID::CanvasStylish);
  stylish->OnClickCustomize();
  engine.Step(kFrame);
  EXPECT_FALSE(PanelShown());
}

TEST_F(NativePanelTest, NoAdYetNoPanelAfterAScreenCloses) {
  Open(CanvasID::CanvasStylish);
  stylish->OnClickClose();
  EXPECT_FALSE(PanelShown()) << "nothing has loaded";
}

}  // namespace
