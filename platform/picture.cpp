/*
 * Decodes BMP and JPEG data into one form in memory, 24-bit pixels in blue, green, red order with
 * the top row first and no padding, and writes that form back as BMP. The file loaders read the
 * whole file and hand the bytes to the matching decoder. Decoding failures are thrown as
 * exceptions, with a type of their own for BMP data that ends too early and the library's message
 * code for JPEG, while saving reports failure by its return value. The JPEG part is split in two
 * because libjpeg leaves an error by longjmp, which must not cross C++ objects that need
 * destroying.
 */
#include "platform/picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <jpeglib.h>
#include <jerror.h>

EJpegError::EJpegError(int code)
    : EPictureError("JPEG-Fehler #" + std::to_string(code)), Code(code) {}

// Replaces the old contents with black pixels. The limits are checked before anything changes, so
// a refused size leaves the bitmap as it was.
void TBitmap24::SetSize(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxPictureSide || height > kMaxPictureSide)
    throw EPictureError("Invalid bitmap size");
  Width = width;
  Height = height;
  Bits.assign(static_cast<std::size_t>(width) * height * 3, 0);
}

// Opens at the end so that tellg gives the length. An empty file succeeds with an empty buffer,
// which the decoders then reject; after a failed read the contents of out are not usable.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  if (!f) return false;
  std::streamoff n = f.tellg();
  if (n < 0) return false;
  out.resize(static_cast<std::size_t>(n));
  f.seekg(0);
  if (n > 0 && !f.read(reinterpret_cast<char*>(out.data()), n)) return false;
  return true;
}

// ---------------------------------------------------------------- BMP

namespace {

const char kBmpInvalid[] = "Bitmap image is not valid";

std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) {
  // The top byte is widened to unsigned before the shift, since moving it into bit 31 of an int
  // would overflow.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// One colour channel described by a bit mask, scaled to 0..255.
struct MaskChannel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  // Finds the lowest set bit and the length of the run above it: 0x0000FF00 gives shift 8 and 8
  // bits. A zero mask returns early, because the first loop would find no bit to stop at; its
  // channel then reads as 0.
  explicit MaskChannel(std::uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    while (shift + bits < 32 && ((m >> (shift + bits)) & 1)) ++bits;
  }
  std::uint8_t get(std::uint32_t v) const {
    if (!bits) return 0;
    std::uint32_t c = (v & mask) >> shift;
    // Wide channels keep their top eight bits; a 10-bit value loses its lowest two.
    if (bits >= 8) return static_cast<std::uint8_t>(c >> (bits - 8));
    std::uint32_t maxv = (1u << bits) - 1;
    // Narrow channels are scaled with rounding so that the maximum reaches 255: in a 5-bit channel
    // 31 gives 255 and 16 gives (16 * 255 + 15) / 31 = 132.
    return static_cast<std::uint8_t>((c * 255 + maxv / 2) / maxv);
  }
};

}  // namespace

// Every length and offset from the file is checked against size before the bytes behind it are
// read, so a new field needs its check ahead of its use. The 18 bytes required first cover the
// file header and the size field of the info header.
TBitmap24 DecodeBmp(const std::uint8_t* data, std::size_t size) {
  if (size < 18 || data[0] != 'B' || data[1] != 'M') throw EPictureError(kBmpInvalid);
  const std::uint64_t offBits = Le32(data + 10);
  const std::uint32_t hdr = Le32(data + 14);
  if (hdr != 12 && hdr != 40 && hdr != 52 && hdr != 56 && hdr != 108 && hdr != 124)
    throw EPictureError(kBmpInvalid);
  if (14 + static_cast<std::uint64_t>(hdr) > size) throw EPictureTruncated(kBmpInvalid);
  const std::uint8_t* h = data + 14;

  std::int64_t width, height;
  unsigned bitCount;
  std::uint32_t compression = 0, clrUsed = 0;
  if (hdr == 12) {
    width = Le16(h + 4);
    // The 12-byte header has 16-bit sizes and neither compression nor colour count, so those two
    // stay 0.
    height = static_cast<std::int16_t>(Le16(h + 6));
    bitCount = Le16(h + 10);
  } else {
    width = static_cast<std::int32_t>(Le32(h + 4));
    height = static_cast<std::int32_t>(Le32(h + 8));
    bitCount = Le16(h + 14);
    compression = Le32(h + 16);
    clrUsed = Le32(h + 32);
  }
  const bool topDown = height < 0;
  // The 64-bit type lets even the lowest 32-bit height be negated without overflow.
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
    throw EPictureError(kBmpInvalid);

  const bool palettized = bitCount == 1 || bitCount == 4 || bitCount == 8;
  if (!palettized && bitCount != 24 && bitCount != 32) throw EPictureError(kBmpInvalid);
  // Bit-field masks are accepted only with 32 bits per pixel; otherwise the data must be
  // uncompressed, which rules out run-length files.
  if (compression == 3 ? bitCount != 32 : compression != 0) throw EPictureError(kBmpInvalid);

  // Colour masks of a bit-field file: inside the longer headers, after the
  // 40-byte one.
  std::uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
  std::uint64_t tableAt = 14 + static_cast<std::uint64_t>(hdr);
  if (compression == 3) {
    if (hdr == 40) {
      if (tableAt + 12 > size) throw EPictureTruncated(kBmpInvalid);
      for (int i = 0; i < 3; ++i) masks[i] = Le32(data + tableAt + 4 * i);
    } else {
      // The header is at least 52 bytes long here, since a 12-byte one never has compression 3, so
      // the masks lie inside the part already checked.
      for (int i = 0; i < 3; ++i) masks[i] = Le32(h + 40 + 4 * i);
    }
  }

  // Palette.
  std::uint8_t palette[256][3] = {};
  std::uint32_t entries = 0;
  if (palettized) {
    const std::uint32_t full = 1u << bitCount;
    // A count of 0 means a full palette, and one that is too large is cut to it: a 4-bit file
    // claiming 300 colours gets 16.
    entries = (clrUsed == 0 || clrUsed > full) ? full : clrUsed;
    // Entries are blue, green, red; the longer headers add a fourth byte, which is skipped.
    const unsigned entrySize = hdr == 12 ? 3 : 4;
    if (tableAt + static_cast<std::uint64_t>(entries) * entrySize > size)
      throw EPictureTruncated(kBmpInvalid);
    for (std::uint32_t i = 0; i < entries; ++i) {
      const std::uint8_t* e = data + tableAt + i * entrySize;
      palette[i][0] = e[0];
      palette[i][1] = e[1];
      palette[i][2] = e[2];
    }
  }

  // File rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31)
  // / 32 * 4 = 16 bytes, one of them padding.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
  // The offset is tested first so that the subtraction cannot wrap around.
  if (offBits > size || stride * height > size - offBits) throw EPictureTruncated(kBmpInvalid);

  TBitmap24 bmp;
  bmp.SetSize(static_cast<int>(width), static_cast<int>(height));
  const MaskChannel r(masks[0]), g(masks[1]), b(masks[2]);
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* src = data + offBits + stride * y;
    // File rows run bottom-up unless the height was negative.
    std::uint8_t* dst = bmp.ScanLine(static_cast<int>(topDown ? y : height - 1 - y));
    for (std::int64_t x = 0; x < width; ++x, dst += 3) {
      if (palettized) {
        unsigned idx;
        if (bitCount == 8) {
          idx = src[x];
        } else {
          // The leftmost pixel sits in the highest bits. With 4 bits, pixel 2 starts at bit 8 and
          // is shifted down by 4 in byte 1; pixel 3 starts at bit 12 and needs no shift.
          const std::uint64_t bit = x * bitCount;
          idx = (src[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
        }
        // An index past the palette shows black.
        if (idx < entries) std::memcpy(dst, palette[idx], 3);
        else dst[0] = dst[1] = dst[2] = 0;
      } else if (bitCount == 24) {
        std::memcpy(dst, src + x * 3, 3);
      } else {
        const std::uint32_t v = Le32(src + x * 4);
        dst[0] = b.get(v);
        dst[1] = g.get(v);
        dst[2] = r.get(v);
      }
    }
  }
  return bmp;
}

TBitmap24 LoadBmpFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) throw EPictureError("Cannot open file \"" + path + "\"");
  return DecodeBmp(bytes.data(), bytes.size());
}

// Writes a 14-byte file header, a 40-byte info header and the rows bottom-up, as the positive
// height demands. Header fields not set here, compression among them, and the row padding stay 0
// from the initial fill.
bool SaveBmpFile(const std::string& path, const TBitmap24& bmp) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(bmp.Width) * 3 + 3) & ~3u;
  const std::uint32_t imageSize = stride * bmp.Height;
  std::vector<std::uint8_t> out(54 + static_cast<std::size_t>(imageSize), 0);
  auto put16 = [&](std::size_t at, std::uint32_t v) {
    out[at] = v & 0xFF;
    out[at + 1] = (v >> 8) & 0xFF;
  };
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, static_cast<std::uint32_t>(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(bmp.Width));
  put32(22, static_cast<std::uint32_t>(bmp.Height));
  put16(26, 1);
  put16(28, 24);
  put32(34, imageSize);
  put32(38, 2835);  // 72 dpi
  put32(42, 2835);
  for (int y = 0; y < bmp.Height; ++y)
    std::memcpy(out.data() + 54 + static_cast<std::size_t>(stride) * y,
                bmp.ScanLine(bmp.Height - 1 - y), static_cast<std::size_t>(bmp.Width) * 3);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose stands first so that the file is closed even after a short write; it can also report an
  // error that buffering had held back.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

// ---------------------------------------------------------------- JPEG

namespace {

// pub must stay the first member: the library only knows a pointer to it, and JpegErrorExit casts
// that back to the whole struct.
struct JpegErrorMgr {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// The library requires that this handler does not return; its default would end the process.
void JpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrorMgr*>(cinfo->err)->jump, 1);
}
// Drops warnings and trace messages, so damage that the library only warns about does not stop the
// decoding.
void JpegSilent(j_common_ptr, int) {}

// Source over a buffer in memory. Running out of data is an error of its
// own: the library's stock sources would pad the picture with grey instead.
void SrcInit(j_decompress_ptr) {}
// The source starts with the entire file in its buffer, so a request for more means that the data
// has ended.
boolean SrcFill(j_decompress_ptr cinfo) {
  ERREXIT(cinfo, JERR_INPUT_EOF);
  return FALSE;
}
void SrcSkip(j_decompress_ptr cinfo, long n) {
  jpeg_source_mgr* src = cinfo->src;
  if (n <= 0) return;
  // ERREXIT jumps out, so the subtraction below cannot wrap.
  if (static_cast<unsigned long>(n) > src->bytes_in_buffer) ERREXIT(cinfo, JERR_INPUT_EOF);
  src->next_input_byte += n;
  src->bytes_in_buffer -= static_cast<std::size_t>(n);
}
void SrcTerm(j_decompress_ptr) {}

// Runs the library between one setjmp and its longjmp, with nothing but
// plain data in this frame; returns 0 or the library's message code.
int RunJpegDecode(jpeg_decompress_struct& cinfo, JpegErrorMgr& err, jpeg_source_mgr& src,
                  TBitmap24& out) {
  // setjmp returns 0 at first and nonzero when JpegErrorExit jumps back, whichever library call
  // failed.
  if (setjmp(err.jump)) {
    int code = err.pub.msg_code;
    jpeg_destroy_decompress(&cinfo);
    // A message code of 0 is turned into -1, because 0 tells the caller that decoding succeeded.
    return code ? code : -1;
  }
  jpeg_create_decompress(&cinfo);
  // Attached only after creation, which clears the struct except for its error handler and client
  // data.
  cinfo.src = &src;
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width > static_cast<unsigned>(kMaxPictureSide) ||
      cinfo.image_height > static_cast<unsigned>(kMaxPictureSide))
    ERREXIT(&cinfo, JERR_IMAGE_TOO_BIG);
  // Must stand between the header, which sets the default colour space, and the start of
  // decompression, which fixes the output format.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  out.Width = static_cast<int>(cinfo.output_width);
  out.Height = static_cast<int>(cinfo.output_height);
  out.Bits.assign(static_cast<std::size_t>(out.Width) * out.Height * 3, 0);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.Bits.data() + static_cast<std::size_t>(cinfo.output_scanline) * out.Width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

}  // namespace

TBitmap24 DecodeJpeg(const std::uint8_t* data, std::size_t size) {
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  JpegErrorMgr err;
  // Fills in all the default handlers, so the two replacements have to follow it.
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JpegErrorExit;
  err.pub.emit_message = JpegSilent;
  jpeg_source_mgr src{};
  src.next_input_byte = data;
  src.bytes_in_buffer = size;
  src.init_source = SrcInit;
  src.fill_input_buffer = SrcFill;
  src.skip_input_data = SrcSkip;
  src.resync_to_restart = jpeg_resync_to_restart;
  src.term_source = SrcTerm;

  TBitmap24 rgb;
  // The exception is thrown only after the library has been left and its memory released, so rgb
  // is destroyed in the normal way.
  if (int code = RunJpegDecode(cinfo, err, src, rgb)) throw EJpegError(code);
  // The library gives red, green, blue; the bitmap keeps blue, green, red.
  for (std::size_t i = 0; i + 2 < rgb.Bits.size(); i += 3) std::swap(rgb.Bits[i], rgb.Bits[i + 2]);
  return rgb;
}

TBitmap24 LoadJpegFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) throw EPictureError("Cannot open file \"" + path + "\"");
  return DecodeJpeg(bytes.data(), bytes.size());
}
