#pragma once

// Prints the serial and parallel devices present and the USB printers with a known vendor ID:
// as groups of lines, or with `json` as one object on one line:
//   {"command": "ports", "serial": [{"name": "COM1", "device": "/dev/ttyS0"}, ...],
//    "parallel": ["/dev/lp0", ...], "usb": [DEVICE PATH, ...]}
void PrintPresentPorts(bool json = false);
