#include "SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kx::system {

namespace {

std::string reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

bool TermiosSerialPort::open(const std::string& device, std::string& error) {
  close();
  // Non-blocking open: a modem line that is not ready must not hang the simulator.
  const int fd = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = reason(device.c_str());
    return false;
  }
  // Only a device: a file or a pipe named in the settings is never written to.
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
    error = device + ": is no serial device";
    ::close(fd);
    return false;
  }
  termios t{};
  if (::tcgetattr(fd, &t) != 0) {
    error = reason(device.c_str());
    ::close(fd);
    return false;
  }
  previous_ = t;
  ::cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
  t.c_cflag |= CS8 | CLOCAL;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  ::cfsetispeed(&t, B57600);
  ::cfsetospeed(&t, B57600);
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    error = reason(device.c_str());
    ::close(fd);
    return false;
  }
  // DTR and RTS off. A pseudo-terminal has no modem lines; that is no error.
  int lines = TIOCM_DTR | TIOCM_RTS;
  (void)::ioctl(fd, TIOCMBIC, &lines);
  fd_ = fd;
  return true;
}

bool TermiosSerialPort::write(const std::string& bytes, std::string& error) {
  if (fd_ < 0) {
    error = "the serial port is not open";
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Full: wait a moment for the line to drain, but never hold up the caller; the rest is
      // dropped and the port stays open.
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, 20) > 0) continue;
      error = "the serial port does not take the data";
      return false;
    }
    error = reason("write to the serial port");
    close();
    return false;
  }
  return true;
}

void TermiosSerialPort::close() {
  if (fd_ < 0) return;
  // The device is left as it was found: its own speed, line discipline and modes.
  ::tcsetattr(fd_, TCSANOW, &previous_);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace kx::system
