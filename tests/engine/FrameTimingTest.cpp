/*
 * TimeBasedFRC measures frames with a counter function and its ticks per second, given at
 * construction. EndFrame returns the seconds since the last mark and moves the mark, GetFPS is the
 * reciprocal of the last nonzero frame, and StartTimer with GetElapsed times from a manual mark.
 */
#include <gtest/gtest.h>

#include "engine/TimeBasedFRC.h"

namespace Nimbic {
namespace {

int64_t gNow = 0;
int64_t FakeCounter() { return gNow; }

TEST(TimeBasedFRCTest, MeasuresFramesFromItsInstallation) {
  gNow = 1000;
  TimeBasedFRC timer(&FakeCounter, 1000);
  gNow = 3500;
  // (3500-1000)/1000 = 2.5 s.
  EXPECT_FLOAT_EQ(timer.EndFrame(), 2.5f) << "the first frame spans everything since the timer was made";
  gNow += 16;
  EXPECT_FLOAT_EQ(timer.EndFrame(), 0.016f);
  // 1/0.016 = 62.5.
  EXPECT_NEAR(timer.GetFPS(), 62.5f, 1e-3f);
}

TEST(TimeBasedFRCTest, SixtyHertzFrameGivesSixtyFramesPerSecond) {
  gNow = 0;
  // Nanosecond ticks: 16667000/1e9 = 0.016667 s, and 1/0.016667 ≈ 59.999, inside the bounds below.
  TimeBasedFRC timer(&FakeCounter, 1000000000);
  gNow = 16667000;  // 16.667 ms
  timer.EndFrame();
  EXPECT_GE(timer.GetFPS(), 59.99f);
  EXPECT_LE(timer.GetFPS(), 60.0f);
}

TEST(TimeBasedFRCTest, ZeroLengthFrameKeepsThePreviousRate) {
  gNow = 0;
  TimeBasedFRC timer(&FakeCounter, 1000);
  gNow = 20;
  timer.EndFrame();
  // No ticks pass, so the frame is 0 s; FPS stays at 1/0.020 = 50 instead of dividing by zero.
  EXPECT_FLOAT_EQ(timer.EndFrame(), 0.0f);
  EXPECT_FLOAT_EQ(timer.GetFPS(), 50.0f);
}

TEST(TimeBasedFRCTest, ElapsedCountsFromTheLastMark) {
  gNow = 0;
  TimeBasedFRC timer(&FakeCounter, 1000);
  gNow = 100;
  // The mark is 100, so 350 gives (350-100)/1000 = 0.25 s.
  timer.StartTimer();
  gNow = 350;
  EXPECT_FLOAT_EQ(timer.GetElapsed(), 0.25f);
}

}  // namespace
}  // namespace Nimbic
