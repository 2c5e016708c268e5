/*
 * Turns a Picture into the bytes of a BMP, TGA or JPEG file, and into the plain RGB bytes a loader
 * should get from it. The BMP and TGA writers append header fields and pixels to a byte vector by
 * hand, while JPEG goes through libjpeg. WriteBytes puts such a vector on disk, and TempDir
 * supplies a folder for it.
 */
#include "picture_fixtures.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include <jpeglib.h>

namespace {
// Low byte first, as BMP and TGA both need; bits above the lower 16 are dropped.
void Put16(std::vector<std::uint8_t>& v, unsigned x) {
  v.push_back(x & 0xFF);
  v.push_back((x >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
}  // namespace

Picture SamplePicture() {
  return Picture{3, 2,
                 {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0},
                  {128, 128, 128}}};
}

std::vector<std::uint8_t> MakeBmp(const Picture& p, int bits, bool topDown) {
  std::vector<Rgb> palette;
  if (bits == 8) {
    for (const Rgb& c : p.px) {
      bool found = false;
      for (const Rgb& q : palette) found = found || q == c;
      // Each colour goes in once; a duplicate would make the index search below write two bytes
      // for one pixel. Indices are one byte, so an 8-bit picture may have at most 256 colours.
      if (!found) palette.push_back(c);
    }
  }
  // Rows are padded to a multiple of 4 bytes: at width 3, 8 bits give 3 and become 4, 24 bits give
  // 9 and become 12.
  const std::uint32_t stride = (p.w * bits / 8 + 3) & ~3u;
  const std::uint32_t offBits = 54 + static_cast<std::uint32_t>(palette.size()) * 4;
  std::vector<std::uint8_t> v{'B', 'M'};
  Put32(v, offBits + stride * p.h);
  Put32(v, 0);
  Put32(v, offBits);
  Put32(v, 40);
  Put32(v, p.w);
  // A negative height marks rows stored top first; the cast keeps its two's complement bits.
  Put32(v, static_cast<std::uint32_t>(topDown ? -p.h : p.h));
  Put16(v, 1);
  Put16(v, bits);
  Put32(v, 0);
  Put32(v, stride * p.h);
  Put32(v, 2835);
  Put32(v, 2835);
  Put32(v, static_cast<std::uint32_t>(palette.size()));
  Put32(v, 0);
  for (const Rgb& c : palette) {
    v.push_back(c.b);
    v.push_back(c.g);
    v.push_back(c.r);
    v.push_back(0);
  }
  for (int row = 0; row < p.h; ++row) {
    const int y = topDown ? row : p.h - 1 - row;
    std::size_t start = v.size();
    for (int x = 0; x < p.w; ++x) {
      Rgb c = p.at(x, y);
      if (bits == 8) {
        for (std::size_t i = 0; i < palette.size(); ++i)
          if (palette[i] == c) v.push_back(static_cast<std::uint8_t>(i));
      } else {
        v.push_back(c.b);
        v.push_back(c.g);
        v.push_back(c.r);
        if (bits == 32) v.push_back(0x7F);
      }
    }
    while (v.size() - start < stride) v.push_back(0);
  }
  return v;
}

std::vector<std::uint8_t> MakeTga(const Picture& p, int bits, int idLen) {
  std::vector<std::uint8_t> v{static_cast<std::uint8_t>(idLen), 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(v, p.w);
  Put16(v, p.h);
  v.push_back(static_cast<std::uint8_t>(bits));
  // 8 alpha bits for 32-bit pixels. The origin bit stays clear, meaning the bottom row comes
  // first.
  v.push_back(bits == 32 ? 8 : 0);
  for (int i = 0; i < idLen; ++i) v.push_back(static_cast<std::uint8_t>(0xA0 + i));
  for (int y = p.h - 1; y >= 0; --y)
    for (int x = 0; x < p.w; ++x) {
      Rgb c = p.at(x, y);
      v.push_back(c.b);
      v.push_back(c.g);
      v.push_back(c.r);
      if (bits == 32) v.push_back(0x33);
    }
  return v;
}

std::vector<std::uint8_t> MakeJpeg(const Picture& p, int quality) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = p.w;
  c.image_height = p.h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it has to be set first.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(p.w) * 3);
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      Rgb px = p.at(x, y);
      row[x * 3] = px.r;
      row[x * 3 + 1] = px.g;
      row[x * 3 + 2] = px.b;
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  // buf and size are final only after jpeg_finish_compress, and jpeg_destroy_compress does not
  // free buf, hence the copy and the free.
  std::vector<std::uint8_t> out(buf, buf + size);
  jpeg_destroy_compress(&c);
  free(buf);
  return out;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::string TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("skat_test_" + name + "_" + std::to_string(::getpid()));
  // Empties a folder left under the same name, so a second call with that name in one process
  // deletes the first call's files.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

std::vector<std::uint8_t> BottomUpRgb(const Picture& p) {
  std::vector<std::uint8_t> out;
  for (int y = p.h - 1; y >= 0; --y)
    for (int x = 0; x < p.w; ++x) {
      Rgb c = p.at(x, y);
      out.insert(out.end(), {c.r, c.g, c.b});
    }
  return out;
}
