#pragma once
// A serial line over the Linux terminal interface: open a device with line
// settings, change the bit rate, read and write raw bytes non-blocking, and
// close it again with the terminal settings it had before. The names follow
// the port classes the receiver controller was first written against; this
// is plain C++ with no windowing library behind it.
//
// While open, the device is locked (flock and TIOCEXCL) so that two programs
// never talk to one receiver at once. Every failure is returned as a negative
// result; an open that fails also leaves a sentence for the user in
// LastFailure() naming the device and the reason.

#include <termios.h>

#include <string>

enum wxBaud : int {
  wxBAUD_150 = 150,
  wxBAUD_300 = 300,
  wxBAUD_600 = 600,
  wxBAUD_1200 = 1200,
  wxBAUD_2400 = 2400,
  wxBAUD_4800 = 4800,
  wxBAUD_9600 = 9600,
  wxBAUD_19200 = 19200,
  wxBAUD_38400 = 38400,
  wxBAUD_57600 = 57600,
  wxBAUD_115200 = 115200,
  wxBAUD_230400 = 230400,
  wxBAUD_460800 = 460800,
  wxBAUD_921600 = 921600,
};

enum wxParity : int {
  wxPARITY_NONE = 0,
  wxPARITY_ODD = 1,
  wxPARITY_EVEN = 2,
  wxPARITY_MARK = 3,
  wxPARITY_SPACE = 4,
};

// Equal to the kernel's modem-control bits (TIOCM_*).
enum wxSerialLineState : int {
  wxSERIAL_LINESTATE_NULL = 0,
  wxSERIAL_LINESTATE_DTR = 2,
  wxSERIAL_LINESTATE_RTS = 4,
  wxSERIAL_LINESTATE_CTS = 32,
  wxSERIAL_LINESTATE_DCD = 64,
  wxSERIAL_LINESTATE_RING = 128,
  wxSERIAL_LINESTATE_DSR = 256,
};

struct wxSerialPort_DCS {
  wxBaud baud = wxBAUD_19200;
  wxParity parity = wxPARITY_NONE;
  unsigned char wordlen = 8;
  unsigned char stopbits = 1;
  bool rtscts = false;
};

// Line errors counted since the port was opened.
struct wxSerialPort_EINFO {
  int brk = 0;
  int frame = 0;
  int overrun = 0;
  int parity = 0;
};

enum {
  CTB_RESET = 0,
  CTB_SER_GETEINFO = 256,
  CTB_SER_GETBRK = 257,
  CTB_SER_GETFRM = 258,
  CTB_SER_GETOVR = 259,
  CTB_SER_GETPAR = 260,
};

class wxIOBase {
 public:
  virtual int CloseDevice() = 0;
  virtual int OpenDevice(const char* devname, void* settings) = 0;
  virtual ~wxIOBase() = default;
  virtual int Ioctl(int request, void* args);
  virtual int Read(char* buf, unsigned len) = 0;
  virtual int Write(const char* buf, unsigned len) = 0;

  int Open(const char* devname, void* settings = nullptr) { return OpenDevice(devname, settings); }
  int Close() { return CloseDevice(); }
};

class wxSerialPort_x : public wxIOBase {
 public:
  int Ioctl(int request, void* args) override;
  virtual int ChangeLineState(wxSerialLineState lines) = 0;
  virtual int ClrLineState(wxSerialLineState lines) = 0;
  virtual int GetLineState(wxSerialLineState* lines) = 0;
  // "%i%c%i %i %s": stop bits, parity letter, data bits, bit rate, device.
  virtual int GetSettingsAsString(char* buf, unsigned size);
  virtual int SendBreak(int duration) = 0;
  virtual int SetBaudRate(wxBaud baud) = 0;
  virtual int SetLineState(wxSerialLineState lines) = 0;

 protected:
  wxSerialPort_DCS m_dcs;
  // The device as given to the last open, whatever its length (a USB
  // adapter's /dev/serial/by-id/... name is long).
  std::string m_devname;
};

// The kernel's interrupt and error counters of a line (TIOCGICOUNT).
struct wxSerialCounters {
  int brk = 0;
  int frame = 0;
  int overrun = 0;
  int parity = 0;
};

class wxSerialPort : public wxSerialPort_x {
 public:
  wxSerialPort() = default;
  wxSerialPort(const wxSerialPort&) = delete;
  wxSerialPort& operator=(const wxSerialPort&) = delete;
  ~wxSerialPort() override;

  int CloseDevice() override;
  int OpenDevice(const char* devname, void* settings) override;
  int Ioctl(int request, void* args) override;
  int Read(char* buf, unsigned len) override;
  int Write(const char* buf, unsigned len) override;
  int ChangeLineState(wxSerialLineState lines) override;
  int ClrLineState(wxSerialLineState lines) override;
  int GetLineState(wxSerialLineState* lines) override;
  int SendBreak(int duration) override;
  int SetBaudRate(wxBaud baud) override;
  int SetLineState(wxSerialLineState lines) override;

  bool IsOpen() const { return fd >= 0; }
  int Descriptor() const { return fd; }
  // Why the last open failed, for the user: device and reason.
  const std::string& LastFailure() const { return why_; }

  // The terminal speed constant for a bit rate; 19200 for any rate not known.
  static speed_t AdaptBaudrate(wxBaud baud);

 private:
  int Fail(const std::string& reason);
  int Configure();
  int LineCall(unsigned long request, int* bits);
  int ReadCounters(wxSerialCounters& out) const;

  int fd = -1;
  struct termios t {};
  struct termios save_t {};
  wxSerialCounters save_info;
  wxSerialCounters last_info;
  std::string why_;
};

// Puts the line settings of `dcs` into `t` and makes the line raw: no echo,
// no line editing or signals, no translation of bytes either way, reads that
// never wait. Pseudo-terminals ignore data bits and parity, so this step is
// kept apart where it can be checked on its own.
void ApplyLineSettings(termios& t, const wxSerialPort_DCS& dcs);

// The sentence for a failed open of `device` with the system's `error`.
std::string DescribeSerialFailure(const std::string& device, int error);
