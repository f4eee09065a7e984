#include "radiosim/PseudoTerminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace radiosim {
namespace {

struct SpeedCode {
  speed_t code;
  int bits;
};

constexpr std::array<SpeedCode, 31> kSpeeds{{
    {B50, 50},           {B75, 75},           {B110, 110},         {B134, 134},
    {B150, 150},         {B200, 200},         {B300, 300},         {B600, 600},
    {B1200, 1200},       {B1800, 1800},       {B2400, 2400},       {B4800, 4800},
    {B9600, 9600},       {B19200, 19200},     {B38400, 38400},     {B57600, 57600},
    {B115200, 115200},   {B230400, 230400},   {B460800, 460800},   {B500000, 500000},
    {B576000, 576000},   {B921600, 921600},   {B1000000, 1000000}, {B1152000, 1152000},
    {B1500000, 1500000}, {B2000000, 2000000}, {B2500000, 2500000}, {B3000000, 3000000},
    {B3500000, 3500000}, {B4000000, 4000000}, {B0, 0},
}};

bool Fail(const char* step, std::string& why) {
  why = std::string(step) + ": " + std::strerror(errno);
  return false;
}

void CloseDescriptor(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

int SpeedBits(unsigned code) {
  for (const SpeedCode& speed : kSpeeds) {
    if (speed.code == code) return speed.bits;
  }
  return 0;
}

PseudoTerminal::~PseudoTerminal() { Close(); }

bool PseudoTerminal::Open(std::string& why) {
  Close();
  if (OpenPair(why)) return true;
  Close();
  return false;
}

bool PseudoTerminal::OpenPair(std::string& why) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (master_ < 0) return Fail("posix_openpt", why);
  if (::grantpt(master_) != 0) return Fail("grantpt", why);
  if (::unlockpt(master_) != 0) return Fail("unlockpt", why);
  char name[256];
  if (::ptsname_r(master_, name, sizeof name) != 0) return Fail("ptsname", why);
  path_ = name;
  slave_ = ::open(name, O_RDWR | O_NOCTTY);
  if (slave_ < 0) return Fail(name, why);
  // A serial line passes bytes untouched; a fresh pseudo-terminal would echo
  // the receiver's answers back to it and turn LF into CR LF.
  termios raw{};
  if (::tcgetattr(slave_, &raw) != 0) return Fail("tcgetattr", why);
  ::cfmakeraw(&raw);
  raw.c_cflag |= CLOCAL | CREAD;
  if (::tcsetattr(slave_, TCSANOW, &raw) != 0) return Fail("tcsetattr", why);
  return true;
}

int PseudoTerminal::LineSpeed() const {
  termios line{};
  if (slave_ < 0 || ::tcgetattr(slave_, &line) != 0) return 0;
  // An input speed of 0 means "the same as the output speed".
  const int input = SpeedBits(::cfgetispeed(&line));
  return input != 0 ? input : SpeedBits(::cfgetospeed(&line));
}

void PseudoTerminal::Close() {
  CloseDescriptor(master_);
  CloseDescriptor(slave_);
  path_.clear();
}

}  // namespace radiosim
