// Picture files decoded into 24-bit pixel rows: our stand-in for the
// component library's bitmap and JPEG picture classes. BMP is read by our own
// reader, JPEG through libjpeg.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A picture that could not be read or decoded.
class EPictureError : public std::runtime_error {
public:
  explicit EPictureError(const std::string& what) : std::runtime_error(what) {}
};

// A decoding error of libjpeg: "JPEG-Fehler #<the library's message code>".
class EJpegError : public EPictureError {
public:
  explicit EJpegError(int code);
  int Code;
};

// A file whose header announces more pixel data than the file holds.
class EPictureTruncated : public EPictureError {
public:
  explicit EPictureTruncated(const std::string& what) : EPictureError(what) {}
};

// A device-independent 24-bit bitmap: rows top row first, each Width x 3
// bytes in the order blue, green, red, no padding between rows.
struct TBitmap24 {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Bits;

  void SetSize(int width, int height);
  std::uint8_t* ScanLine(int row) { return Bits.data() + static_cast<std::size_t>(row) * Width * 3; }
  const std::uint8_t* ScanLine(int row) const {
    return Bits.data() + static_cast<std::size_t>(row) * Width * 3;
  }
};

// Largest picture side either reader accepts; keeps every size product far
// from overflow and refuses absurd headers before anything is allocated.
constexpr int kMaxPictureSide = 32768;

// Whole file into memory; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);

// Uncompressed BMP (8 bit with palette, 24 bit, 32 bit plain or with bit
// fields), bottom-up or top-down. Raises EPictureTruncated when the pixel data
// is shorter than the header says, EPictureError for anything else unreadable.
TBitmap24 DecodeBmp(const std::uint8_t* data, std::size_t size);
TBitmap24 LoadBmpFile(const std::string& path);

// JPEG through libjpeg; every library error raises EJpegError, including a
// file that ends before its image data does.
TBitmap24 DecodeJpeg(const std::uint8_t* data, std::size_t size);
TBitmap24 LoadJpegFile(const std::string& path);

// Writes a bottom-up 24-bit BMP (rows padded to four bytes). False on failure.
bool SaveBmpFile(const std::string& path, const TBitmap24& bmp);
