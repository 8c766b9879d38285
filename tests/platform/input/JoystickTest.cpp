/*
 * Tests the mapping of SDL hat bits and axis values onto the raw ranges used here. It checks that
 * the SDL device list refuses indices outside 0..count()-1, and that the fake list reports the
 * capabilities and positions a test puts in.
 */
#include <gtest/gtest.h>

#include "FakeJoysticks.h"
#include "Joystick.h"

using namespace kx::input;

TEST(SdlMapping, HatBitsToHundredthsOfADegree) {
  struct Case {
    uint8_t bits;
    uint32_t hat;
  };
  // SDL: up 1, right 2, down 4, left 8.
  const Case cases[] = {{0, kHatCentred}, {1, 0},      {3, 4500},  {2, 9000},
                        {6, 13500},       {4, 18000},  {12, 22500}, {8, 27000},
                        {9, 31500},       {5, kHatCentred}};
  // A diagonal sets two adjacent bits and falls between them in steps of 4500; opposing bits such
  // as 5 (up and down) give the centred value.
  for (const Case& c : cases) EXPECT_EQ(hatFromSdl(c.bits), c.hat) << int(c.bits);
}

TEST(SdlMapping, AxisToRawRange) {
  // The signed 16-bit SDL range is shifted up by 32768 onto 0..65535.
  EXPECT_EQ(axisFromSdl(-32768), 0u);
  EXPECT_EQ(axisFromSdl(0), 32768u);
  EXPECT_EQ(axisFromSdl(32767), 65535u);
}

TEST(SdlJoysticks, DevicesOutsideTheListCannotBeOpenedOrRead) {
  auto sticks = makeSdlJoysticks();
  const int n = sticks->count();
  EXPECT_GE(n, 0);
  EXPECT_LE(n, kMaxDevices);
  DeviceCaps caps;
  DevicePosition pos;
  EXPECT_FALSE(sticks->capabilities(n, caps));
  EXPECT_FALSE(sticks->capabilities(-1, caps));
  EXPECT_FALSE(sticks->read(n, pos));
}

TEST(FakeJoysticks, ReportsWhatTheTestPutIn) {
  FakeJoysticks fake;
  const int d = fake.add("Stick", 4, kCapsZ | kCapsR | kCapsPov);
  fake.devices[0].position.x = 0;
  DeviceCaps caps;
  DevicePosition pos;
  ASSERT_TRUE(fake.capabilities(d, caps));
  EXPECT_EQ(caps.name, "Stick");
  EXPECT_EQ(caps.x.max, 65535u);
  ASSERT_TRUE(fake.read(d, pos));
  EXPECT_EQ(pos.x, 0u);
  EXPECT_EQ(pos.pov, kHatCentred);
  fake.devices[0].readable = false;
  EXPECT_FALSE(fake.read(d, pos));
  EXPECT_FALSE(fake.capabilities(1, caps));
}
