/*
 * Converts pictures between packed RGB and Cairo surfaces, halves them, and encodes them as BMP,
 * JPEG or PNG. The BMP and JPEG writers build the whole file in memory and hand it to WriteBytes,
 * which creates the folder and throws on failure. PNG goes through ToSurface and Cairo's own
 * writer instead, so it repeats the folder and error handling. No state is kept between calls.
 */
#include "image.h"
#include "bytes.h"

#include <jpeglib.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace gen {

// Reads each pixel as one 32-bit word with red in bits 16 to 23, so only surfaces with four bytes
// per pixel fit. The flush makes pending drawing reach memory before it is read.
Image FromSurface(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = row[x];
      img.set(x, y, Rgb{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
    }
  }
  return img;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* ToSurface(const Image& img) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, img.w, img.h);
  cairo_surface_flush(s);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < img.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < img.w; ++x) {
      const auto* p = img.at(x, y);
      row[x] = 0xff000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
  }
  // Cairo has to be told that the pixels changed behind its back.
  cairo_surface_mark_dirty(s);
  return s;
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing before the test lets a failed final flush show up in the stream state.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteBmp(const std::filesystem::path& file, const Image& img) {
  // Rounds the row up to a multiple of four: 5 pixels are 15 bytes, stored as 16.
  const std::uint32_t stride = (std::uint32_t(img.w) * 3 + 3) / 4 * 4;
  const std::uint32_t dataSize = stride * std::uint32_t(img.h);
  std::string s;
  s.reserve(54 + dataSize);
  s += "BM";
  Put32(s, 54 + dataSize);
  Put32(s, 0);
  Put32(s, 54);
  Put32(s, 40);  // BITMAPINFOHEADER
  Put32(s, std::uint32_t(img.w));
  Put32(s, std::uint32_t(img.h));  // positive: bottom row first
  Put16(s, 1);
  Put16(s, 24);
  Put32(s, 0);  // no compression
  Put32(s, dataSize);
  Put32(s, 2835);  // 72 dpi
  Put32(s, 2835);
  Put32(s, 0);
  Put32(s, 0);
  for (int y = img.h - 1; y >= 0; --y) {
    for (int x = 0; x < img.w; ++x) {
      const auto* p = img.at(x, y);
      // BMP stores blue, green, red.
      s += char(p[2]);
      s += char(p[1]);
      s += char(p[0]);
    }
    for (std::uint32_t k = std::uint32_t(img.w) * 3; k < stride; ++k) s += '\0';
  }
  WriteBytes(file, s);
}

void WriteJpeg(const std::filesystem::path& file, const Image& img, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  jpeg_mem_dest(&cinfo, &mem, &memSize);
  cinfo.image_width = JDIMENSION(img.w);
  cinfo.image_height = JDIMENSION(img.h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space and reset the tables, so they come after the one
  // and before the quality.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(img.at(0, int(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The buffer is complete only after jpeg_finish_compress; libjpeg leaves freeing it to the
  // caller.
  std::string bytes(reinterpret_cast<char*>(mem), memSize);
  std::free(mem);
  WriteBytes(file, bytes);
}

void WritePng(const std::filesystem::path& file, const Image& img) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  cairo_surface_t* s = ToSurface(img);
  const auto st = cairo_surface_write_to_png(s, file.c_str());
  // Destroyed before the status test, so a failed write releases it too.
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

// An odd last column or row is dropped: 5 pixels become 2.
Image Half(const Image& in) {
  Image out(in.w / 2, in.h / 2);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x)
      for (int c = 0; c < 3; ++c) {
        const int s = in.at(2 * x, 2 * y)[c] + in.at(2 * x + 1, 2 * y)[c] + in.at(2 * x, 2 * y + 1)[c] +
                      in.at(2 * x + 1, 2 * y + 1)[c];
        // Adding 2 rounds to nearest: a sum of 7 gives 2, not 1.
        out.at(x, y)[c] = std::uint8_t((s + 2) / 4);
      }
  return out;
}

}  // namespace gen
