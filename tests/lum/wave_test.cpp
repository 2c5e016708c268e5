/*
 * Feeds the WAV reader files built in memory or on disk and checks what it reports about them.
 * Opening walks the chunks and fills a TWaveInfo with format, data position, sample count and
 * status; WaveRead then hands out the data chunk in pieces and WaveClose gives up the stream.
 * Valid files, refused files and odd read sizes have their own tests, and the last test changes a
 * valid file at random and checks the limits that must hold for whatever is accepted.
 */
#include "lum/Wave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "lum/wavfile.h"

using namespace wavfile;

namespace {

// The stream is handed over by unique_ptr, so from here on the reader or info holds it and the
// caller has only info to look at.
bool Open(const Bytes& b, TWaveInfo& info) {
  return WaveOpenStream(std::make_unique<TWaveMemoryStream>(b), info);
}

// Each byte equals its offset modulo 256, so a read that starts at the wrong place gives visibly
// wrong values.
Bytes Ramp(int n) {
  Bytes d;
  for (int i = 0; i < n; ++i) d.push_back(static_cast<std::uint8_t>(i));
  return d;
}

}  // namespace

TEST(WaveReader, AcceptsThePcmFilesTheGamePlays) {
  struct Case {
    const char* name;
    Bytes file;
    unsigned channels, bits;
    std::int64_t dataSize, sampleCount;
    std::uint16_t cbSize;
  };
  Bytes stereoWithList;  // fmt, an odd-sized LIST with its pad byte, data
  Chunk(stereoWithList, "fmt ", Fmt(1, 2, 30000, 16));
  Chunk(stereoWithList, "LIST", Bytes{'a', 'b', 'c'});
  // Chunk writes no padding itself. RIFF chunks start at even offsets, so the three-byte LIST
  // needs this byte before the data chunk.
  stereoWithList.push_back(0);
  Chunk(stereoWithList, "data", Ramp(400));
  Bytes extraFmt;  // 18-byte fmt chunk with an extra size of 0
  Chunk(extraFmt, "fmt ", Fmt(1, 1, 22050, 16, true));
  Chunk(extraFmt, "data", Ramp(10));
  Bytes oddData;  // odd data chunk with its pad byte at the end
  Chunk(oddData, "fmt ", Fmt(1, 1, 8000, 8));
  Chunk(oddData, "data", Ramp(5));
  oddData.push_back(0);

  // The sample count is the data size divided by the block align: 400 / 4 = 100 for 16-bit stereo
  // and 10 / 2 = 5 for 16-bit mono.
  const Case cases[] = {
      {"mono 8-bit", Pcm(1, 11025, 8, Ramp(100)), 1, 8, 100, 100, 0},
      {"stereo 16-bit, extra chunk", Riff(stereoWithList), 2, 16, 400, 100, 0},
      {"18-byte fmt", Riff(extraFmt), 1, 16, 10, 5, 0},
      {"odd data with pad", Riff(oddData), 1, 8, 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWaveInfo info;
    ASSERT_TRUE(Open(c.file, info));
    EXPECT_EQ(info.Status, wsOk);
    EXPECT_EQ(info.Format.wFormatTag, 1);
    EXPECT_EQ(info.Format.nChannels, c.channels);
    EXPECT_EQ(info.Format.wBitsPerSample, c.bits);
    EXPECT_EQ(info.Format.cbSize, c.cbSize);
    EXPECT_EQ(info.DataSize, c.dataSize);
    EXPECT_EQ(info.SampleCount, c.sampleCount);
    // Data is the last chunk in these files, so its end plus a pad byte for an odd size must be
    // the end of the file. For 5 bytes, 5 & 1 adds that one byte.
    EXPECT_EQ(info.DataStart + info.DataSize + (c.dataSize & 1), (std::int64_t)c.file.size());
    // The read asks for 50 bytes more than the chunk holds. In the odd case a reader that ran on
    // to the end of the file would return 6, pad byte included, instead of 5.
    Bytes got(static_cast<std::size_t>(c.dataSize) + 50, 0xEE);
    EXPECT_EQ(WaveRead(info, static_cast<int>(got.size()), got.data()), c.dataSize);
    got.resize(static_cast<std::size_t>(c.dataSize));
    EXPECT_EQ(got, Ramp(static_cast<int>(c.dataSize)));
    EXPECT_TRUE(WaveClose(info));
    EXPECT_FALSE(info.Stream);
  }
}

TEST(WaveReader, RefusesWhatItCannotTrustOrPlay) {
  const Bytes good = Pcm(1, 22050, 16, Ramp(20));
  // Wraps a format chunk in an otherwise valid file, so that a refusal can only come from the
  // format.
  auto withFmt = [](const Bytes& fmt) {
    Bytes c;
    Chunk(c, "fmt ", fmt);
    Chunk(c, "data", Ramp(8));
    return Riff(c);
  };
  Bytes wrap;  // a LIST chunk whose size would wrap a 32-bit position
  Chunk(wrap, "fmt ", Fmt(1, 1, 22050, 16));
  // The last argument is the size written in the header, whatever the real length. 0xFFFFFFF8 plus
  // the 8 header bytes is exactly 2^32, so in 32-bit arithmetic the next chunk would be this one
  // again, without end.
  Chunk(wrap, "LIST", Bytes{1, 2, 3, 4}, 0xFFFFFFF8u);
  Chunk(wrap, "data", Ramp(8));
  Bytes past;  // data chunk stating more bytes than the file holds
  Chunk(past, "fmt ", Fmt(1, 1, 22050, 16));
  Chunk(past, "data", Ramp(8), 9000);
  Bytes noData;
  Chunk(noData, "fmt ", Fmt(1, 1, 22050, 16));
  Chunk(noData, "LIST", Ramp(6));
  Bytes adpcm;
  Chunk(adpcm, "fmt ", Fmt(2, 1, 22050, 4));
  Chunk(adpcm, "fact", Bytes{0x10, 0, 0, 0});
  Chunk(adpcm, "data", Ramp(8));
  Bytes trailing = good;
  trailing.push_back(0);
  Bytes badAlign = Fmt(1, 2, 22050, 16);
  // Byte 12 is the low byte of the block align, which should be 2 x 16 / 8 = 4.
  badAlign[12] = 2;  // block align says mono
  Bytes badRate = Fmt(1, 1, 22050, 16);
  // Byte 8 is the low byte of the byte rate, turning 22050 x 2 = 44100 into 44101.
  badRate[8] ^= 1;  // byte rate does not fit rate x align

  struct Case { const char* name; Bytes file; TWaveStatus status; };
  const Case cases[] = {
      {"not RIFF", [&] { Bytes b = good; b[0] = 'X'; return b; }(), wsNotRiff},
      {"not WAVE", Riff(Bytes{}, "AVI "), wsNotWave},
      {"RIFF size too small", Riff(Bytes{}, "WAVE", 2), wsBadFormat},
      {"trailing byte", trailing, wsBadFormat},
      {"ADPCM", Riff(adpcm), wsAdpcm},
      {"rate 0", withFmt(Fmt(1, 1, 0, 16)), wsBadFormat},
      {"three channels", withFmt(Fmt(1, 3, 22050, 16)), wsBadFormat},
      {"24 bits", withFmt(Fmt(1, 1, 22050, 24)), wsBadFormat},
      {"block align disagrees", withFmt(badAlign), wsBadFormat},
      {"byte rate disagrees", withFmt(badRate), wsBadFormat},
      {"float format", withFmt(Fmt(3, 1, 22050, 32)), wsBadFormat},
      {"chunk size that would wrap", Riff(wrap), wsBadFormat},
      {"data past the end", Riff(past), wsBadFormat},
      {"no data chunk", Riff(noData), wsBadFormat},
      {"RIFF header cut short", Bytes{'R', 'I', 'F', 'F', 0}, wsOpenFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWaveInfo info;
    EXPECT_FALSE(Open(c.file, info));
    EXPECT_EQ(info.Status, c.status);
    EXPECT_FALSE(info.Stream);  // refused files give the stream back
    char buf[4];
    // Reading without a stream returns -1 and overwrites the status with wsNoStream, so the reason
    // for the refusal has to be checked before this call.
    EXPECT_EQ(WaveRead(info, 4, buf), -1);
    EXPECT_EQ(info.Status, wsNoStream);
  }
}

TEST(WaveReader, FactCountsOnlyForAdpcmAndNoFormatIsNotAnError) {
  Bytes pcmFact;
  Chunk(pcmFact, "fmt ", Fmt(1, 2, 22050, 16));
  Chunk(pcmFact, "fact", Bytes{0x77, 0, 0, 0});
  Chunk(pcmFact, "data", Ramp(40));
  TWaveInfo info;
  ASSERT_TRUE(Open(Riff(pcmFact), info));
  // 40 / 4 = 10; the fact chunk says 0x77, which is 119.
  EXPECT_EQ(info.SampleCount, 10);  // data size div 4, not the fact value

  // Without a format chunk nothing is playable, yet the stream stays open.
  Bytes noFmt;
  Chunk(noFmt, "data", Ramp(8));
  EXPECT_FALSE(Open(Riff(noFmt), info));
  EXPECT_EQ(info.Status, wsOk);
  EXPECT_TRUE(info.Stream);
  // After this kind of false result the caller still has a stream to close. The second close finds
  // none and reports false.
  EXPECT_TRUE(WaveClose(info));
  EXPECT_FALSE(WaveClose(info));

  EXPECT_FALSE(WaveOpenStream(nullptr, info));
  EXPECT_EQ(info.Status, wsNoStream);
  // An empty stream counts as no stream, unlike the five-byte header above, which gives
  // wsOpenFailed.
  EXPECT_FALSE(Open(Bytes{}, info));
  EXPECT_EQ(info.Status, wsNoStream);
}

TEST(WaveReader, ReadsInPiecesAndNeverReturnsANegativeCount) {
  TWaveInfo info;
  ASSERT_TRUE(Open(Pcm(1, 8000, 8, Ramp(10)), info));
  std::uint8_t buf[16] = {};
  EXPECT_EQ(WaveRead(info, 4, buf), 4);
  EXPECT_EQ(WaveRead(info, -5, buf), 0);
  EXPECT_EQ(WaveRead(info, 0, buf), 0);
  // The negative and the zero request moved nothing: after the first 4 of 10 bytes, 6 are left,
  // and the first of them has the value 4.
  EXPECT_EQ(WaveRead(info, 16, buf), 6);
  EXPECT_EQ(buf[0], 4);
  EXPECT_EQ(WaveRead(info, 16, buf), 0);
  // A stream moved past the data still reads nothing rather than a negative.
  info.Stream->Seek(1000);
  EXPECT_EQ(WaveRead(info, 16, buf), 0);
}

TEST(WaveReader, OpensFilesAndReportsOnesThatCannotBeOpened) {
  const std::string dir = ::testing::TempDir() + "/wave_reader";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(WriteFile(dir + "/tone.wav", Pcm(2, 30000, 16, Ramp(64))));
  TWaveInfo info;
  ASSERT_TRUE(WaveOpenFile(dir + "/tone.wav", info));
  EXPECT_EQ(info.SampleCount, 16);
  std::uint8_t buf[64];
  EXPECT_EQ(WaveRead(info, 64, buf), 64);
  EXPECT_EQ(buf[63], 63);
  WaveClose(info);

  EXPECT_FALSE(WaveOpenFile(dir + "/missing.wav", info));
  EXPECT_EQ(info.Status, wsOpenFailed);
  EXPECT_FALSE(WaveOpenFile(dir, info));  // a folder is no sound file
  // Only a status other than wsOk is required, because a system may let a folder be opened and
  // fail at the first read, unlike a missing path.
  EXPECT_NE(info.Status, wsOk);
  EXPECT_FALSE(info.Stream);
}

// Mutated files: whatever the bytes, the reader neither crashes nor claims
// data outside the file, and reads stay inside the data chunk.
TEST(WaveReader, SurvivesMutatedFiles) {
  Bytes seedFile;
  Chunk(seedFile, "fmt ", Fmt(1, 2, 30000, 16, true));
  Chunk(seedFile, "LIST", Ramp(7));
  seedFile.push_back(0);
  Chunk(seedFile, "fact", Bytes{4, 0, 0, 0});
  Chunk(seedFile, "data", Ramp(64));
  const Bytes base = Riff(seedFile);

  // The fixed seed gives the same files on each run, so a failing round can be repeated.
  std::mt19937 rng(1234);
  std::vector<std::uint8_t> buf(256);
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    Bytes b = base;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = rng() % b.size();
      switch (rng() % 5) {
        case 0: b[at] = static_cast<std::uint8_t>(rng()); break;
        case 1: b[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
        case 2: b[at] = (rng() & 1) ? 0xFF : 0x00; break;
        // At least one byte stays, so the modulo by b.size() in the next edit never divides by
        // zero.
        case 3: b.resize(at + 1); break;
        case 4: b.insert(b.begin() + static_cast<long>(at), static_cast<std::uint8_t>(rng())); break;
      }
    }
    if (rng() % 3 == 0 && b.size() >= 8) {  // keep the RIFF size right, to get past it
      const std::uint32_t n = static_cast<std::uint32_t>(b.size() - 8);
      // The RIFF size is stored low byte first and leaves out the first 8 bytes. Without this,
      // files whose length was changed would tend to stop at the size check and not reach the
      // chunk code.
      for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    }
    TWaveInfo info;
    const bool ok = Open(b, info);
    if (ok) {
      ++accepted;
      ASSERT_TRUE(WaveFormatPlayable(info.Format));
      // The RIFF tag, the size and the WAVE tag take the first 12 bytes, so no data can begin
      // before them.
      ASSERT_GE(info.DataStart, 12);
      ASSERT_LE(info.DataStart + info.DataSize, (std::int64_t)b.size());
      std::int64_t total = 0;
      // Requests run from 1 to 256, the size of buf. Only 0 ends the loop, so a negative count
      // reaches the assertion below and fails there.
      for (int n; (n = WaveRead(info, 1 + static_cast<int>(rng() % 256), buf.data())) != 0;) {
        ASSERT_GT(n, 0);
        total += n;
      }
      ASSERT_LE(total, info.DataSize);
    } else {
      // The one refusal without a status: no format chunk at all.
      if (info.Status == wsOk) {
        // A tag of 0 shows that the format was never filled in.
        ASSERT_EQ(info.Format.wFormatTag, 0);
      }
    }
    // The result is ignored: refused files have usually given up their stream already, but one
    // without a format chunk still holds it.
    WaveClose(info);
  }
  // Without a floor here, a reader that refused everything would pass the whole loop.
  EXPECT_GT(accepted, 100);  // the mutations still reach the accepting paths
}
