#pragma once
// A fuzz input as a file: the bytes in an anonymous memory file (memfd), so
// thousands of executions a second touch no disk and leave nothing behind.
// Code that opens files by name gets Path() ("/proc/self/fd/<n>"); code that
// reads a descriptor gets Descriptor(), positioned at the first byte.

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzFile {
 public:
  FuzzFile(const std::uint8_t* data, std::size_t size);
  ~FuzzFile();
  FuzzFile(const FuzzFile&) = delete;
  FuzzFile& operator=(const FuzzFile&) = delete;

  int Descriptor() const { return fd_; }
  std::string Path() const;

 private:
  int fd_;
};
