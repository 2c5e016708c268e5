/*
 * Drives the sound objects from plain format conversion through buffers and WAV loading to the
 * level of recorded output. A soundtest::Driver is in place before the TLumSound that is to use
 * it, and samples come last, so scope exit removes them first; a sample points to its TLumSound.
 * WAV files are built in memory and written through TempWav. Wrong arguments raise and are
 * compared as text through Message, while a missing device or an unplayable file raises nothing
 * and shows as a null Buffer.
 */
#include "lum/LumSound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "lum/wavfile.h"
#include "platform/msgbox.h"
#include "platform/soundtest.h"

using namespace wavfile;

namespace {

// SetVol needs scVolume and SetPan needs scPan at creation. Samples that are not about a missing
// control take both, so neither call raises for that reason.
const TLumSoundCaps kVoiceCaps{scPan, scVolume};

std::string TempWav(const std::string& name, const Bytes& b) {
  const std::string dir = ::testing::TempDir() + "/lumsound";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/" + name;
  // EXPECT, not ASSERT: a fatal assertion returns without a value and does not compile in a
  // function that returns a string.
  EXPECT_TRUE(WriteFile(path, b));
  return path;
}

// Only ELumSoundError is caught, so an exception of another type still fails the test. The fixed
// text for the quiet case makes a missing error show up as a plain string mismatch.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const ELumSoundError& e) {
    return e.Message;
  }
  return "(nothing raised)";
}

}  // namespace

TEST(LumSoundError, MessageNamesTheOperationAndDescribesTheCode) {
  ELumSoundError e("TLumSound.SetCooperativeLevel", DSERR_NODRIVER);
  EXPECT_EQ(e.Message, "TLumSound.SetCooperativeLevel:\rNo sound driver is available for use.");
  EXPECT_EQ(e.ErrorCode, 0x88780078u);
  ELumSoundError u("X.Y", static_cast<HRESULT>(0x88781234u));
  // A code without a text of its own gets the fallback wording but keeps its number, so the cause
  // can still be told from ErrorCode.
  EXPECT_EQ(u.Message, "X.Y:\rUnrecognized Error");
  EXPECT_EQ(u.ErrorCode, 0x88781234u);
  ELumSoundError plain("A TLumSoundBuffer cannot be created");
  EXPECT_EQ(plain.Message, "A TLumSoundBuffer cannot be created");
  EXPECT_EQ(plain.ErrorCode, 0u);
}

TEST(LumSoundFormat, WaveFormatFromTheSoundFormatAndBack) {
  TWaveFormatEx w;
  // A leftover value, to show that MakeWaveFormat sets cbSize to 0 and does not leave what the
  // record held.
  w.cbSize = 77;
  TLumSoundObject::MakeWaveFormat({30000, 2, 16}, w);
  // Block align is 2 channels x 16 bits / 8 = 4 bytes, and the byte rate is 30000 x 4 = 120000.
  EXPECT_EQ(w, (TWaveFormatEx{1, 2, 30000, 120000, 4, 16, 0}));
  TLumSoundFormat f;
  TLumSoundObject::FormatFromWave(w, f);
  EXPECT_EQ(f, (TLumSoundFormat{30000, 2, 16}));
  EXPECT_THROW(TLumSoundObject::MakeWaveFormat({-1, 1, 8}, w), ERangeError);
  EXPECT_THROW(TLumSoundObject::MakeWaveFormat({8000, 70000, 8}, w), ERangeError);
  EXPECT_THROW(TLumSoundObject::MakeWaveFormat({8000, 2, 0x10000}, w), ERangeError);
  // Both inputs fit their 16-bit fields, but the derived block align is 32768 x 16 / 8 = 65536,
  // one more than the field holds. The results need a range check as well as the inputs.
  EXPECT_THROW(TLumSoundObject::MakeWaveFormat({8000, 0x8000, 16}, w), ERangeError);  // align
}

TEST(LumSoundBuffer, TheAbstractBufferCannotBeCreated) {
  soundtest::Driver driver("dummy");
  TLumSound sound(TGUID{});
  EXPECT_EQ(Message([&] { TLumSoundBuffer b(&sound); }), "A TLumSoundBuffer cannot be created");
  TLumSoundSample s(&sound, true, kVoiceCaps, 400, {22050, 1, 16});
  ASSERT_NE(s.Buffer, nullptr);
  EXPECT_EQ(s.Sound, &sound);
  EXPECT_EQ(s.Size, 400);
  EXPECT_EQ(s.BufferDesc.dwSize, 20u);
  // 0x40 and 0x80 are the DirectSound pan and volume control flags, taken from kVoiceCaps. 0x2 is
  // its static-buffer flag, which is not part of that set.
  EXPECT_EQ(s.BufferDesc.dwFlags, 0x2u | 0x40u | 0x80u);
  EXPECT_EQ(s.BufferDesc.dwBufferBytes, 400u);
  ASSERT_NE(s.BufferDesc.lpwfxFormat, nullptr);
  EXPECT_EQ(s.BufferDesc.lpwfxFormat->nBlockAlign, 2);
  EXPECT_EQ(TLumSoundCaps({scGlobalFocus, sc3D}).Bits, 0x11);

  // The device refuses what it cannot play, named after the failing call.
  EXPECT_EQ(Message([&] { TLumSoundSample bad(&sound, true, kVoiceCaps, 400, {22050, 3, 16}); }),
            "TLumSoundSample.Create:\rThe wave format is not supported.");
  EXPECT_EQ(Message([&] { TLumSoundSample none(&sound, true, kVoiceCaps, 0, {22050, 1, 16}); }),
            "TLumSoundSample.Create:\rAn invalid parameter was passed to the function.");
}

TEST(LumSoundBuffer, VolumeAndPanAreClampedAndNeedTheirControls) {
  soundtest::Driver driver("dummy");
  TLumSound sound(TGUID{});
  ASSERT_TRUE(sound.DirectSound);
  TLumSoundSample s(&sound, true, kVoiceCaps, 400, {22050, 1, 16});
  // Volume runs from -10000 to 0 and pan from -10000 to 10000. Values outside are pulled to the
  // nearest end without an error: 500 becomes 0 and -20000 becomes -10000.
  s.SetVol(500);
  EXPECT_EQ(s.Buffer->Volume(), 0);
  s.SetVol(-20000);
  EXPECT_EQ(s.Buffer->Volume(), -10000);
  s.SetVol(-2000);
  EXPECT_EQ(s.Buffer->Volume(), -2000);
  s.SetPan(12000);
  EXPECT_EQ(s.Buffer->Pan(), 10000);
  s.SetPan(-12000);
  EXPECT_EQ(s.Buffer->Pan(), -10000);
  s.SetPan(-1200);
  EXPECT_EQ(s.Buffer->Pan(), -1200);
  EXPECT_EQ(s.Buffer->Volume(), -2000);  // the pan leaves the volume alone

  // With no controls asked for, even values inside the range are refused, and the message names
  // the setter that was called.
  TLumSoundSample plain(&sound, true, TLumSoundCaps{}, 400, {22050, 1, 16});
  const std::string noControl = ":\rThe buffer was not created with the control that was asked for.";
  EXPECT_EQ(Message([&] { plain.SetVol(-100); }), "TLumSoundSample.SetVol" + noControl);
  EXPECT_EQ(Message([&] { plain.SetPan(100); }), "TLumSoundSample.SetPan" + noControl);
}

TEST(LumSoundBuffer, LockIsCheckedAgainstTheSizeAndWrapsRound) {
  soundtest::Driver driver("dummy");
  TLumSound sound(TGUID{});
  TLumSoundSample s(&sound, true, kVoiceCaps, 100, {8000, 1, 8});
  ASSERT_NE(s.Buffer, nullptr);
  std::uint8_t* base = s.Buffer->Data();
  // offset, bytes and flag go into Lock; off1 and n1 describe the first part it must return, and
  // n2 the length of the second. A second part starts at the buffer's base, and its pointer is
  // null when n2 is 0.
  struct Case { int offset, bytes; TLumLockFlag flag; int off1, n1, n2; };
  // The flags replace arguments. lfEntireBuffer ignores the 3 bytes and locks all 100 from offset
  // 50, so 50 to the end and 50 from the start. lfFromWriteCursor ignores offset 70 and starts at
  // the write cursor, which is 0 in a buffer that has not played. lfBoth does both.
  const Case good[] = {
      {0, 100, lfNone, 0, 100, 0},
      {10, 20, lfNone, 10, 20, 0},
      {96, 10, lfNone, 96, 4, 6},       // runs over the end: the rest from the start
      {50, 3, lfEntireBuffer, 50, 50, 50},
      {70, 5, lfFromWriteCursor, 0, 5, 0},
      {70, 5, lfBoth, 0, 100, 0},
  };
  for (const Case& c : good) {
    SCOPED_TRACE(c.offset);
    s.Lock(c.offset, c.bytes, c.flag);
    EXPECT_TRUE(s.Locked);
    EXPECT_EQ(s.AudioPtr1, base + c.off1);
    EXPECT_EQ(s.AudioBytes1, (std::uint32_t)c.n1);
    EXPECT_EQ(s.AudioPtr2, c.n2 ? base : nullptr);
    EXPECT_EQ(s.AudioBytes2, (std::uint32_t)c.n2);
    s.Unlock();
    EXPECT_FALSE(s.Locked);
  }
  struct Bad { int offset, bytes; TLumLockFlag flag; };
  // The offset must lie in 0 to 99 and the byte count in 1 to 100. The last row shows that
  // lfEntireBuffer replaces the count but does not excuse an offset beyond the end.
  const Bad bad[] = {{100, 1, lfNone}, {-1, 1, lfNone}, {0, 0, lfNone}, {0, 101, lfNone},
                     {0, -5, lfNone}, {200, 1, lfEntireBuffer}};
  for (const Bad& c : bad) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(Message([&] { s.Lock(c.offset, c.bytes, c.flag); }),
              "TLumSoundSample.Lock:\rAn invalid parameter was passed to the function.");
    EXPECT_FALSE(s.Locked);
  }
  s.Unlock();  // unlocked: nothing happens
  EXPECT_FALSE(s.Locked);
}

TEST(LumSoundFileSample, LoadsTheDataChunkOfAPcmFile) {
  soundtest::Driver driver("dummy");
  TLumSound sound(TGUID{});
  ASSERT_TRUE(sound.DirectSound);
  Bytes data;
  // Steps of 7 modulo 256 repeat only after 256 bytes, so data loaded from a slightly wrong offset
  // cannot pass the memcmp below.
  for (int i = 0; i < 1200; ++i) data.push_back(static_cast<std::uint8_t>(i * 7));
  const std::string path = TempWav("voice.wav", Pcm(2, 30000, 16, data));
  TLumSoundFileSample s(&sound, path, false, kVoiceCaps);
  ASSERT_NE(s.Buffer, nullptr);
  EXPECT_EQ(s.Size, 1200);
  EXPECT_EQ(s.Format, (TLumSoundFormat{30000, 2, 16}));
  // Filling the buffer must end with it unlocked, ready for Play.
  EXPECT_FALSE(s.Locked);
  EXPECT_EQ(std::memcmp(s.Buffer->Data(), data.data(), data.size()), 0);
  s.SetVol(-1000);
  s.SetPan(1200);
  s.Play(false);
  EXPECT_TRUE(s.Buffer->Playing());
  // Errors carry the actual class's name.
  TLumSoundFileSample fixed(&sound, path, false, TLumSoundCaps{scPan});
  ASSERT_NE(fixed.Buffer, nullptr);
  // rfind with start position 0 can match only at the beginning, so a result of 0 means the
  // message has this prefix. The sample has pan but no volume control, which makes SetVol raise.
  EXPECT_EQ(Message([&] { fixed.SetVol(0); }).rfind("TLumSoundFileSample.SetVol:\r", 0), 0u);
}

TEST(LumSoundFileSample, AFileThatCannotBePlayedGivesAnInertSample) {
  soundtest::Driver driver("dummy");
  SetNativeMessagesHeadless(true);
  TLumSound sound(TGUID{});
  ASSERT_TRUE(sound.DirectSound);
  Bytes adpcm;
  Chunk(adpcm, "fmt ", Fmt(2, 1, 22050, 4));
  Chunk(adpcm, "data", Bytes(8, 1));
  Bytes noFmt;
  Chunk(noFmt, "data", Bytes(8, 1));
  // The files fail for different reasons: no such path, a compressed format, no format chunk, no
  // data, 3 bytes where a stereo 16-bit frame takes 4, and no RIFF structure. The first path gets
  // its suffix after TempWav has written the file, so nothing exists there.
  const std::string files[] = {
      TempWav("does-not-exist", Bytes{}) + ".missing",
      TempWav("adpcm.wav", Riff(adpcm)),
      TempWav("nofmt.wav", Riff(noFmt)),
      TempWav("empty-data.wav", Pcm(1, 8000, 16, Bytes{})),
      TempWav("half-frame.wav", Pcm(2, 8000, 16, Bytes{1, 2, 3})),
      TempWav("garbage.wav", Bytes(100, 'x')),
  };
  testing::internal::CaptureStderr();
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    TLumSoundFileSample s(&sound, f, false, kVoiceCaps);
    EXPECT_EQ(s.Buffer, nullptr);
    // Every operation on it does nothing and raises nothing.
    s.SetVol(-1000);
    s.SetPan(1200);
    s.Lock(0, 10, lfNone);
    EXPECT_FALSE(s.Locked);
    s.Unlock();
    s.Play(true);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // and says nothing
}

TEST(LumSound, WithoutADeviceEverythingIsSilentAndNothingRaises) {
  soundtest::Driver driver("no-such-driver");
  TLumSound sound(TGUID{});
  EXPECT_FALSE(sound.DirectSound);
  sound.SetCooperativeLevel(nullptr, clExclusive);
  // The level is recorded even though there is no device to apply it to.
  EXPECT_EQ(sound.CooperativeLevel, clExclusive);
  const std::string path = TempWav("quiet.wav", Pcm(1, 22050, 16, Bytes(400, 0)));
  TLumSoundFileSample f(&sound, path, false, kVoiceCaps);
  EXPECT_EQ(f.Buffer, nullptr);
  f.SetVol(-1000);
  f.Play(false);
  TLumSoundSample s(&sound, true, kVoiceCaps, 400, {22050, 1, 16});
  // The format and size are the ones that work with a device, so the null Buffer comes from the
  // missing device alone.
  EXPECT_EQ(s.Buffer, nullptr);
  s.Lock(0, 400, lfNone);
  s.Play(true);

  // A GUID names no device here.
  soundtest::Driver dummy("dummy");
  TGUID other;
  other.D1 = 1;
  EXPECT_FALSE(TLumSound(other).DirectSound);
  TLumSound def(TGUID{});
  EXPECT_TRUE(def.DirectSound);
  def.SetCooperativeLevel(nullptr, clPriority);
  EXPECT_EQ(def.CooperativeLevel, clPriority);
}

// What the voice ring does: free a sample while it plays and load the next.
TEST(LumSoundFileSample, FreedWhilePlayingAndReplaced) {
  soundtest::Driver driver("dummy");
  TLumSound sound(TGUID{});
  const std::string path = TempWav("ring.wav", Pcm(2, 30000, 16, Sine16(30000, 300, 0.5, 8000)));
  // Declared after sound, so the last sample is destroyed before the TLumSound it points to.
  std::unique_ptr<TLumSoundFileSample> slot;
  for (int i = 0; i < 30; ++i) {
    // The new sample is built before the assignment destroys the old one, so from the second round
    // on two buffers exist for a moment and the old one is freed after its Play.
    slot = std::make_unique<TLumSoundFileSample>(&sound, path, false, kVoiceCaps);
    ASSERT_NE(slot->Buffer, nullptr);
    slot->SetVol(-2000);
    slot->SetPan(i % 2 ? 1200 : -1200);
    slot->Play(false);
  }
  EXPECT_TRUE(slot->Buffer->Playing());
}

// The whole road of a voice: file, sample, volume, pan, device output.
TEST(LumSoundFileSample, AVoicePlaysAtItsSeatsLevel) {
  const std::string path =
      TempWav("tone.wav", Pcm(1, 30000, 16, Sine16(30000, 440, 0.25, 0.5 * 32767)));
  // The sample goes before its device, and both before the recording is read.
  using Keep = std::pair<std::unique_ptr<TLumSound>, std::unique_ptr<TLumSoundFileSample>>;
  const soundtest::Recording rec = soundtest::Record<Keep>(
      [&](std::shared_ptr<SoundDevice>) {
        // A pair destroys second before first, which gives the order required above. Swapping the
        // two would leave the sample with a pointer to a TLumSound already gone.
        Keep k;
        k.first = std::make_unique<TLumSound>(TGUID{});
        k.second = std::make_unique<TLumSoundFileSample>(k.first.get(), path, false, kVoiceCaps);
        k.second->SetVol(-1000);  // "Ein (80%)"
        k.second->SetPan(1200);   // the right seat
        k.second->Play(false);
        return k;
      },
      [](const Keep& k) { return k.second && k.second->Buffer && k.second->Buffer->Playing(); });
  ASSERT_TRUE(rec.ok) << rec.error;
  const SoundGains g = VolumePanToGains(-1000, 1200);
  // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. The mono tone reaches both
  // sides, each scaled by its own gain, and 3 percent is allowed for what the recording adds or
  // cuts.
  const double want = 0.5 / std::sqrt(2.0);
  EXPECT_NEAR(rec.leftRms, want * g.Left, 0.03 * want);
  EXPECT_NEAR(rec.rightRms, want * g.Right, 0.03 * want);
  // Checked apart from the computed gains, so that a positive pan must favour the right side even
  // if VolumePanToGains had its sides swapped.
  EXPECT_LT(rec.leftRms, rec.rightRms);
}
