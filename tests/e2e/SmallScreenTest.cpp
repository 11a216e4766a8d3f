// The game window on a screen smaller than it wants (1280x800 with icewm's taskbar): it must
// stay within the player's reach, title bar and close button included.
#include <gtest/gtest.h>

#include "e2e/Session.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

TEST(SmallScreen, GameWindowLiesWithinTheWorkArea) {
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();
  ASSERT_TRUE(session.EnterGame()) << session.Log();

  const testsupport::ScreenRect area = testsupport::Xdo::WorkArea();
  const Rect work{area.x, area.y, area.width, area.height};
  EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() == work; }, kDeadline))
      << "game window " << session.GameWindowRect() << ", work area " << work;
}

}  // namespace
}  // namespace e2e
