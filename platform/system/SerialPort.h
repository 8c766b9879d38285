#pragma once
// A serial port for output: opened by its device path (/dev/ttyS0, /dev/ttyUSB0, a pseudo-terminal)
// at 57600 baud, 8 data bits, no parity, one stop bit and no flow control of any kind (no RTS/CTS,
// DTR/DSR or XON/XOFF), raw bytes. Behind an interface so tests can use a fake.
#include <termios.h>

#include <string>
#include <vector>

namespace kx::system {

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Opens and sets up the port; false with the system's reason in `error`.
  virtual bool open(const std::string& device, std::string& error) = 0;
  virtual bool isOpen() const = 0;
  // Writes the bytes; false with the reason. A port whose buffer stays full drops the rest and
  // stays open; a port that fails otherwise is closed, so the next write has to open it again.
  virtual bool write(const std::string& bytes, std::string& error) = 0;
  virtual void close() = 0;
};

// termios on the device. Only a character device opens; closing it gives the device back the
// terminal settings it had before.
class TermiosSerialPort : public SerialPort {
 public:
  ~TermiosSerialPort() override { close(); }
  bool open(const std::string& device, std::string& error) override;
  bool isOpen() const override { return fd_ >= 0; }
  bool write(const std::string& bytes, std::string& error) override;
  void close() override;

 private:
  int fd_ = -1;
  termios previous_{};
};

// Records what is opened and written.
class FakeSerialPort : public SerialPort {
 public:
  std::vector<std::string> opened;  // device of every open() call
  std::vector<std::string> writes;
  bool failOpen = false;            // open() fails
  bool open(const std::string& device, std::string& error) override {
    opened.push_back(device);
    if (failOpen) {
      error = "cannot open";
      return false;
    }
    open_ = true;
    return true;
  }
  bool isOpen() const override { return open_; }
  bool write(const std::string& bytes, std::string& error) override {
    if (!open_) {
      error = "not open";
      return false;
    }
    writes.push_back(bytes);
    return true;
  }
  void close() override { open_ = false; }

 private:
  bool open_ = false;
};

}  // namespace kx::system
