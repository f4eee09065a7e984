/*
 * Encodes pictures to PNG in memory, writes the result to disk, and reads PNGs back. Both encoders
 * describe their pixels in a PngJob and pass it to Encode, which checks the input and prepares
 * texts and row buffer before RunEncoder drives libpng; the callbacks reach the same job through
 * libpng's user pointers. Reading goes through ReadHeader, an allocation in ReadPng, then
 * ReadRows. The job must outlive the libpng structures that point to it, and a libpng failure
 * comes back as a false return with its text in job.error.
 */
#include "picture/PngWrite.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "common/FileWrite.h"

namespace picture {
namespace {

// libpng reports errors by longjmp. The functions that call setjmp below
// hold only plain data: nothing with a destructor may live in a frame that
// a longjmp leaves. Every C++ object (the output vector, the row buffer,
// the texts) belongs to the caller and is reached through this context.
struct PngJob {
  // Writing: `rows` rows of `width` source pixels, `channels` bytes each,
  // `stride` bytes apart; written grey (first byte of each pixel) or RGB.
  const uint8_t* pixels = nullptr;
  std::size_t stride = 0;
  int width = 0;
  int height = 0;
  int channels = 1;
  bool grey = true;
  uint8_t* row = nullptr;  // width bytes when a grey row must be gathered
  png_text* texts = nullptr;
  int textCount = 0;
  std::vector<uint8_t>* out = nullptr;
  // Reading.
  const uint8_t* in = nullptr;
  std::size_t inSize = 0;
  // Bytes of `in` already handed out; it never exceeds inSize.
  std::size_t inAt = 0;
  char error[160] = {};
};

// Uses the error pointer, which is set when the structure is created, so it works before any read
// or write function is installed.
PngJob& JobOf(png_structp png) { return *static_cast<PngJob*>(png_get_error_ptr(png)); }

void OnError(png_structp png, png_const_charp text) {
  PngJob& job = JobOf(png);
  // Copied into the job, cut to 159 characters if longer, so that the text is still there once the
  // libpng structure is destroyed.
  std::snprintf(job.error, sizeof job.error, "%s", text ? text : "libpng error");
  // libpng requires that an error handler does not return; this resumes at the setjmp of the
  // function now running.
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t size) {
  PngJob& job = *static_cast<PngJob*>(png_get_io_ptr(png));
  bool full = false;
  // An exception must not travel through libpng's C frames, so a failed allocation is turned into
  // a libpng error.
  try {
    job.out->insert(job.out->end(), data, data + size);
  } catch (const std::bad_alloc&) {
    full = true;
  }
  // Raised outside the handler, so that the longjmp leaves no exception
  // half handled.
  if (full) png_error(png, "out of memory");
}

void OnFlush(png_structp) {}

void OnRead(png_structp png, png_bytep data, png_size_t size) {
  PngJob& job = *static_cast<PngJob*>(png_get_io_ptr(png));
  // Subtracting keeps the test free of overflow for any size. png_error does not return, so the
  // copy runs only when enough bytes remain.
  if (size > job.inSize - job.inAt) png_error(png, "the file ends early");
  std::memcpy(data, job.in + job.inAt, size);
  job.inAt += size;
}

bool RunEncoder(PngJob& job) {
  // Until setjmp has been called there is no frame to jump back to; failures in these two creation
  // calls are seen as null pointers and cleaned up by hand.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
  if (png == nullptr) {
    std::snprintf(job.error, sizeof job.error, "libpng could not start");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(job.error, sizeof job.error, "libpng could not start");
    return false;
  }
  // Reached a second time, with a nonzero value, when OnError jumps; whatever was already appended
  // to the output is left for Encode to clear.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &job, OnWrite, OnFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(job.width), static_cast<png_uint_32>(job.height),
               8, job.grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Set before png_write_info, which puts the text chunks ahead of the image data.
  if (job.textCount > 0) png_set_text(png, info, job.texts, job.textCount);
  png_write_info(png, info);
  for (int y = 0; y < job.height; ++y) {
    const uint8_t* source = job.pixels + job.stride * static_cast<std::size_t>(y);
    // An RGB source found to be grey: one byte of each triple is enough, as all three are equal. A
    // one-channel source is passed to libpng in place.
    if (job.grey && job.channels != 1) {
      for (int x = 0; x < job.width; ++x) job.row[x] = source[static_cast<std::size_t>(x) * 3];
      source = job.row;
    }
    png_write_row(png, source);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool ValidKey(const std::string& key) {
  if (key.empty() || key.size() > 79 || key.front() == ' ' || key.back() == ' ') return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    // Unsigned, so that Latin-1 letters from 161 up compare as such; a negative char would fail
    // the range test.
    const auto c = static_cast<unsigned char>(key[i]);
    if ((c < 32 || c > 126) && c < 161) return false;
    if (c == ' ' && i > 0 && key[i - 1] == ' ') return false;
  }
  return true;
}

constexpr int kMostPixelsASide = 1 << 24;

bool Encode(PngJob& job, const std::vector<PngText>& texts, std::vector<uint8_t>& png,
            std::string& message) {
  if (job.width <= 0 || job.height <= 0 || job.width > kMostPixelsASide ||
      job.height > kMostPixelsASide) {
    message = "an empty picture cannot be saved as PNG";
    return false;
  }
  std::vector<png_text> chunks(texts.size());
  std::vector<std::string> keys, values;  // png_text wants writable strings
  // The chunks keep pointers into these strings. Without the reserve, a growing vector would move
  // the strings, and the pointers to short ones, stored inside the string object, would dangle.
  keys.reserve(texts.size());
  values.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!ValidKey(texts[i].key)) {
      message = "not a PNG text key: \"" + texts[i].key + "\"";
      return false;
    }
    keys.push_back(texts[i].key);
    values.push_back(texts[i].value);
    chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
    chunks[i].key = keys.back().data();
    chunks[i].text = values.back().data();
    chunks[i].text_length = values.back().size();
  }
  // Stays empty unless RunEncoder has to gather grey bytes from RGB pixels. Like the keys and
  // values, it must live until RunEncoder returns.
  std::vector<uint8_t> row(job.grey && job.channels != 1 ? static_cast<std::size_t>(job.width) : 0);
  job.row = row.data();
  job.texts = chunks.data();
  job.textCount = static_cast<int>(chunks.size());
  png.clear();
  job.out = &png;
  if (!RunEncoder(job)) {
    message = std::string("PNG encoding failed: ") + job.error;
    // Drops the partial file, so a failure never leaves half a PNG with the caller.
    png.clear();
    return false;
  }
  return true;
}

bool WriteEncoded(const std::string& path, const std::vector<uint8_t>& png, std::string& message) {
  const FileWriteResult written = WriteWholeFile(path, png.data(), png.size());
  if (!written.ok)
    message = std::string(written.created ? "Could not write" : "Could not create") +
              " the PNG file " + path + ": " + written.reason;
  return written.ok;
}

// Reading runs in steps so that the pixel buffer is allocated between two
// setjmp frames; the structures live in the job and ReadPng's guard frees
// them however it ends.
struct ReadStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadStructs() {
    // Covers the case where the read structure was created but the info structure was not.
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  }
};

bool ReadHeader(PngJob& job, png_structp png, png_infop info) {
  // Each reading step sets its own jump target, because the one set by an earlier step is invalid
  // once that function has returned.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &job, OnRead);
  png_read_info(png, info);
  const int type = png_get_color_type(png, info);
  // Palette, alpha, 16-bit and interlaced files are refused here, so a decoded row is exactly
  // `stride` bytes, as ReadRows relies on.
  if (png_get_bit_depth(png, info) != 8 ||
      (type != PNG_COLOR_TYPE_GRAY && type != PNG_COLOR_TYPE_RGB) ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
    png_error(png, "not an 8-bit grey or RGB picture");
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width > 32767 || height > 32767) png_error(png, "the picture is too large");
  job.width = static_cast<int>(width);
  job.height = static_cast<int>(height);
  job.grey = type == PNG_COLOR_TYPE_GRAY;
  job.channels = job.grey ? 1 : 3;
  job.stride = static_cast<std::size_t>(job.width) * static_cast<std::size_t>(job.channels);
  return true;
}

bool ReadRows(PngJob& job, png_structp png, png_infop info, uint8_t* pixels) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int y = 0; y < job.height; ++y)
    png_read_row(png, pixels + job.stride * static_cast<std::size_t>(y), nullptr);
  // Also reads the chunks after the image data, so texts stored there are found by ReadPng.
  png_read_end(png, info);
  return true;
}

}  // namespace

bool IsGrey(const RgbPicture& picture) {
  const uint8_t* p = picture.Bytes();
  const uint8_t* end = p + picture.ByteCount();
  // Stops at the first coloured pixel; a single one makes EncodePng write the whole picture as
  // RGB.
  for (; p != end; p += 3)
    if (p[0] != p[1] || p[0] != p[2]) return false;
  return true;
}

bool EncodePng(const RgbPicture& picture, const std::vector<PngText>& texts,
               std::vector<uint8_t>& png, std::string& message) {
  PngJob job;
  job.pixels = picture.Bytes();
  job.width = picture.Width();
  job.height = picture.Height();
  // The source has three bytes a pixel even when it is written as grey; this is what makes
  // RunEncoder gather rows.
  job.channels = 3;
  job.stride = static_cast<std::size_t>(picture.Width()) * 3;
  job.grey = IsGrey(picture);
  return Encode(job, texts, png, message);
}

bool EncodeGreyPng(const uint8_t* grey, int width, int height, std::size_t stride,
                   const std::vector<PngText>& texts, std::vector<uint8_t>& png,
                   std::string& message) {
  PngJob job;
  job.pixels = grey;
  job.width = width;
  job.height = height;
  job.channels = 1;
  job.stride = stride;
  job.grey = true;
  // A width of 0 makes Encode refuse the job. This covers missing pixels and rows that would
  // overlap, such as width 1280 with stride 1000; a negative width is raised to 0 so that the cast
  // does not turn it into a huge number.
  if (grey == nullptr || stride < static_cast<std::size_t>(std::max(width, 0))) job.width = 0;
  return Encode(job, texts, png, message);
}

bool WritePng(const std::string& path, const RgbPicture& picture,
              const std::vector<PngText>& texts, std::string& message) {
  std::vector<uint8_t> png;
  // Encoding finishes before the file is touched, so a refused picture or key leaves the disk
  // alone.
  if (!EncodePng(picture, texts, png, message)) {
    message = path + ": " + message;
    return false;
  }
  return WriteEncoded(path, png, message);
}

bool WriteGreyPng(const std::string& path, const uint8_t* grey, int width, int height,
                  std::size_t stride, const std::vector<PngText>& texts, std::string& message) {
  std::vector<uint8_t> png;
  if (!EncodeGreyPng(grey, width, height, stride, texts, png, message)) {
    message = path + ": " + message;
    return false;
  }
  return WriteEncoded(path, png, message);
}

}  // namespace picture

namespace picture {

bool ReadPng(const std::vector<uint8_t>& png, PngContents& contents, std::string& message) {
  PngJob job;
  job.in = png.data();
  job.inSize = png.size();
  // Declared after the job, hence destroyed before it, while the job that libpng points to still
  // exists.
  ReadStructs s;
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
  if (s.png != nullptr) s.info = png_create_info_struct(s.png);
  // Catches both failures, since info stays null when png could not be created.
  if (s.info == nullptr) {
    message = "libpng could not start";
    return false;
  }
  if (!ReadHeader(job, s.png, s.info)) {
    message = std::string("not a readable PNG: ") + job.error;
    return false;
  }
  std::vector<uint8_t> pixels(job.stride * static_cast<std::size_t>(job.height));
  if (!ReadRows(job, s.png, s.info, pixels.data())) {
    message = std::string("not a readable PNG: ") + job.error;
    return false;
  }
  // `contents` is first changed here, so a file that fails to decode leaves the caller's old
  // contents as they were.
  contents.grey = job.grey;
  contents.picture = RgbPicture(job.width, job.height);
  uint8_t* out = contents.picture.Bytes();
  for (std::size_t i = 0; i < contents.picture.PixelCount(); ++i, out += 3) {
    const uint8_t* p = pixels.data() + i * static_cast<std::size_t>(job.channels);
    out[0] = p[0];
    out[1] = job.grey ? p[0] : p[1];
    out[2] = job.grey ? p[0] : p[2];
  }
  png_textp texts = nullptr;
  const int count = png_get_text(s.png, s.info, &texts, nullptr);
  contents.texts.clear();
  // libpng owns these texts and frees them with `s`, so they are copied into strings.
  for (int i = 0; i < count; ++i)
    contents.texts.push_back({texts[i].key, std::string(texts[i].text, texts[i].text_length)});
  return true;
}

}  // namespace picture
