#include "platform/sounddev.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/soundtest.h"

TEST(SoundGains, VolumeAndPanBecomeChannelGains) {
  struct Case { int volume, pan; double left, right; };
  const double m12 = std::pow(10.0, -1200 / 2000.0);  // 12 dB down: 0.2512
  const Case cases[] = {
      {0, 0, 1.0, 1.0},
      {-1000, 0, 0.31623, 0.31623},       // 10 dB down
      {-2000, 0, 0.1, 0.1},               // 20 dB down
      {-4000, 0, 0.01, 0.01},
      {0, -1200, 1.0, m12},               // left seat: the right side is quieter
      {0, 1200, m12, 1.0},
      {-2000, -1200, 0.1, 0.1 * m12},     // attenuations add up in decibels
      {0, -10000, 1.0, 0.0},              // hard left: right silent
      {0, 10000, 0.0, 1.0},
      {-10000, 0, 0.0, 0.0},              // the minimum is silence
      {-6000, 6000, 0.0, 0.001},          // 12000 down on the left: silent
      {500, 0, 1.0, 1.0},                 // clamped to 0
      {-20000, 0, 0.0, 0.0},              // clamped to -10000
      {0, 12000, 0.0, 1.0},               // clamped to 10000
      {0, -12000, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    const SoundGains g = VolumePanToGains(c.volume, c.pan);
    EXPECT_NEAR(g.Left, c.left, 1e-4) << c.volume << " / " << c.pan;
    EXPECT_NEAR(g.Right, c.right, 1e-4) << c.volume << " / " << c.pan;
  }
}

TEST(SoundGains, MixerStepsComeCloseToTheGains) {
  for (int volume : {0, -300, -1000, -2000, -4000, -7000}) {
    for (int pan : {-10000, -3000, -1200, 0, 800, 1200, 10000}) {
      const SoundGains g = VolumePanToGains(volume, pan);
      const MixerLevels m = GainsToMixerLevels(g);
      ASSERT_GE(m.Volume, 0);
      ASSERT_LE(m.Volume, 128);
      ASSERT_GE(m.Left, 0);
      ASSERT_LE(m.Left, 255);
      ASSERT_GE(m.Right, 0);
      ASSERT_LE(m.Right, 255);
      const double left = m.Volume / 128.0 * m.Left / 255.0;
      const double right = m.Volume / 128.0 * m.Right / 255.0;
      // Within a step of the panning's scale, relative to the louder side.
      const double tol = std::max(g.Left, g.Right) * 0.004 + 1.0 / (128 * 255);
      EXPECT_NEAR(left, g.Left, tol) << volume << " / " << pan;
      EXPECT_NEAR(right, g.Right, tol) << volume << " / " << pan;
    }
  }
  const MixerLevels full = GainsToMixerLevels({1, 1});
  EXPECT_EQ(full.Volume, 128);
  EXPECT_EQ(full.Left, 255);  // 255/255: no panning effect at all
  EXPECT_EQ(full.Right, 255);
  EXPECT_EQ(GainsToMixerLevels({0, 0}).Volume, 0);
}

TEST(SoundDevice, WithoutADriverTheDeviceStaysEmpty) {
  soundtest::Driver driver("no-such-driver");
  EXPECT_EQ(SoundDevice::Open(), nullptr);
  EXPECT_FALSE(SoundDevice::IsOpen());
  SoundResult why = SoundResult::Ok;
  EXPECT_EQ(SoundBuffer::Create(nullptr, {22050, 1, 16}, 100, &why), nullptr);
  EXPECT_EQ(why, SoundResult::Failed);
}

TEST(SoundDevice, OpenedOnceAndSharedWhileHeld) {
  soundtest::Driver driver("dummy");
  auto a = SoundDevice::Open();
  ASSERT_NE(a, nullptr);
  auto b = SoundDevice::Open();
  EXPECT_EQ(a, b);
  EXPECT_GT(a->Rate(), 0);
  a.reset();
  EXPECT_TRUE(SoundDevice::IsOpen());
  b.reset();
  EXPECT_FALSE(SoundDevice::IsOpen());
}

TEST(SoundBuffer, RefusesFormatsAndSizesItCannotHold) {
  soundtest::Driver driver("dummy");
  auto dev = SoundDevice::Open();
  ASSERT_NE(dev, nullptr);
  struct Case { PcmFormat f; std::size_t bytes; SoundResult why; };
  const Case cases[] = {
      {{22050, 3, 16}, 120, SoundResult::BadFormat},
      {{22050, 1, 24}, 120, SoundResult::BadFormat},
      {{0, 1, 16}, 120, SoundResult::BadFormat},
      {{22050, 1, 16}, 0, SoundResult::InvalidParam},
      {{22050, 2, 16}, 3, SoundResult::InvalidParam},  // less than a frame
  };
  for (const Case& c : cases) {
    SoundResult why = SoundResult::Ok;
    EXPECT_EQ(SoundBuffer::Create(dev, c.f, c.bytes, &why), nullptr);
    EXPECT_EQ(why, c.why);
  }
  auto eight = SoundBuffer::Create(dev, {8000, 1, 8}, 16);
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ(eight->Data()[0], 0x80);  // starts as silence of its format
  auto odd = SoundBuffer::Create(dev, {8000, 2, 16}, 7);  // a frame and a stray byte
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->Commit(), SoundResult::Ok);
}

TEST(SoundBuffer, FreedWhilePlayingStopsFirst) {
  soundtest::Driver driver("dummy");
  auto dev = SoundDevice::Open();
  ASSERT_NE(dev, nullptr);
  auto a = SoundBuffer::Create(dev, {30000, 2, 16}, 30000 * 4);
  ASSERT_NE(a, nullptr);
  std::memset(a->Data(), 0x11, a->Size());
  ASSERT_EQ(a->Commit(), SoundResult::Ok);
  ASSERT_EQ(a->Play(true), SoundResult::Ok);
  EXPECT_TRUE(a->Playing());
  EXPECT_EQ(a->Play(true), SoundResult::Ok);  // already playing: no second voice
  a.reset();  // must not leave the mixer reading freed memory

  // More samples at once than the mixer had channels: it grows.
  std::vector<std::unique_ptr<SoundBuffer>> many;
  for (int i = 0; i < 40; ++i) {
    many.push_back(SoundBuffer::Create(dev, {22050, 1, 16}, 22050 * 2));
    ASSERT_EQ(many.back()->Play(true), SoundResult::Ok) << i;
  }
  for (auto& s : many) EXPECT_TRUE(s->Playing());
  many[3]->Stop();
  EXPECT_FALSE(many[3]->Playing());
  EXPECT_TRUE(many[4]->Playing());
}

// The disk driver writes what the device played into a file: a tone played
// at a known volume and pan must come out at the matching level per side.
TEST(SoundBuffer, PlaysAtTheLevelOfVolumeAndPan) {
  struct Case { PcmFormat f; int volume, pan; bool afterHardLeft; };
  const Case cases[] = {
      {{30000, 2, 16}, -2000, -1200, false},  // a voice of the left seat at "Ein (60%)"
      {{22050, 1, 16}, 0, 10000, false},      // hard right
      {{11025, 1, 8}, -1000, 0, false},       // 8-bit, centred
      // A channel that played hard left keeps nothing of it for the next sound.
      {{22050, 1, 16}, 0, 0, true},
  };
  const double amplitude = 0.6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f.Rate);
    const soundtest::Recording rec = soundtest::Record([&](std::shared_ptr<SoundDevice> dev) {
      if (c.afterHardLeft) {
        auto first = SoundBuffer::Create(dev, {22050, 1, 16}, 22050 / 10 * 2);
        if (!first) return std::unique_ptr<SoundBuffer>();
        soundtest::FillSine(*first, 440.0, amplitude);
        first->SetVolumePan(0, -10000);
        first->Play(false);
        soundtest::WaitUntilDone([&] { return first->Playing(); });
        SDL_Delay(200);
      }
      const int frames = c.f.Rate / 4;
      auto s = SoundBuffer::Create(dev, c.f, static_cast<std::size_t>(frames) * c.f.Channels *
                                                 (c.f.Bits / 8));
      if (!s) return std::unique_ptr<SoundBuffer>();
      soundtest::FillSine(*s, 440.0, amplitude);
      s->SetVolumePan(c.volume, c.pan);
      if (s->Play(false) != SoundResult::Ok) s.reset();
      return s;
    });
    ASSERT_TRUE(rec.ok) << rec.error;
    const SoundGains g = VolumePanToGains(c.volume, c.pan);
    const double want = amplitude / std::sqrt(2.0);
    EXPECT_NEAR(rec.leftRms, want * g.Left, 0.03 * want + 0.002);
    EXPECT_NEAR(rec.rightRms, want * g.Right, 0.03 * want + 0.002);
    EXPECT_GT(rec.toneFrames, rec.rate / 4 * 9 / 10);  // the whole tone came out
  }
}
