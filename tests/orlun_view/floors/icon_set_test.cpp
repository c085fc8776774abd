/*
 * Checks that an icon set stores pictures only under sizes its tables know, with one table for
 * launcher icons and another for notification icons, and that it counts as complete once six
 * launcher sizes are filled.
 */
#include <gtest/gtest.h>

#include <memory>

#include "orlun_view/floors/icon_set.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/texture.h"

namespace Quenfold::IconSets {
namespace {

IconSet::Image Picture(int size) { return platform::Texture::CreatePainted(size, size, [](platform::PixelBuffer&) {}); }

TEST(IconSetTest, IconsAreKeptOnlyForTheDensitySizes) {
  IconSet set;
  // An unknown size is dropped without an error, leaving the table empty.
  set.SetAndroidIcon(50, Picture(50));
  EXPECT_TRUE(set.androidIcons.empty());
  const IconSet::Image second = Picture(48);
  set.SetAndroidIcon(48, Picture(48));
  // Setting a known size again replaces the picture, so the count stays at 1.
  set.SetAndroidIcon(48, second);
  ASSERT_EQ(set.androidIcons.size(), 1u);
  EXPECT_EQ(set.GetAndroidIcon(48), second);
  // The notification table has its own sizes: 18 is one of them, 192 is not.
  set.SetAndroidNotificationIcon(18, Picture(18));
  set.SetAndroidNotificationIcon(192, Picture(192));
  ASSERT_EQ(set.androidNotificationIcons.size(), 1u);
  EXPECT_EQ(set.GetAndroidNotificationIcon(192), nullptr);
}

TEST(IconSetTest, TheSetIsCompleteWithEveryLauncherSize) {
  IconSet set;
  for (int size : {36, 48, 72, 96, 144}) set.SetAndroidIcon(size, Picture(size));
  // Five sizes are present and 192 is missing, so the set is not complete yet.
  EXPECT_FALSE(set.HasAllAndroidIcons());
  set.SetAndroidIcon(192, Picture(192));
  EXPECT_TRUE(set.HasAllAndroidIcons());
  ASSERT_EQ(set.GetIconsForPlayerSettings().size(), 6u);
  // The list for the player settings starts with the smallest size.
  EXPECT_EQ(set.GetIconsForPlayerSettings().front()->Width(), 36);
}

}  // namespace
}  // namespace Quenfold::IconSets
