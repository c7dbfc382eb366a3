#pragma once
// Which device a numbered port is, and why a port could not open.
//
// COM1 to COM4 are /dev/ttyS0 to /dev/ttyS3 and COM5 to COM9 /dev/ttyUSB0 to /dev/ttyUSB4,
// so that a program's own port choice reaches a USB serial adapter. The environment
// variable SUITE_COM<n> names any other device for COMn (/dev/ttyACM0, a pseudo-terminal);
// a device set by setComDevice (tests) comes before both.

#include <string>

namespace platform {

// The device of COMn; empty for a number that maps to none.
std::string comDevice(int comNumber);
// Makes COMn this device until it is cleared with an empty text.
void setComDevice(int comNumber, const std::string& device);
// The name of the environment variable that names the device of COMn.
std::string comVariable(int comNumber);

// The highest port of COM1 to COM9 whose device is there (0 when none is): the number of
// ports the programs offer and search.
constexpr int kMaxComPorts = 9;
int comPortCount();

// Why opening the device of COMn failed, as one line for a message (Windows-1252):
// permission denied names the dialout group and how to join it, a missing device names
// SUITE_COM<n>, and a busy device or a file that is no serial port says so.
std::string serialOpenReason(int error, const std::string& device, int comNumber);

} // namespace platform
