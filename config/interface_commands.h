#pragma once

// The printer's host interfaces: the serial speed and the USB mode.

#include <cstdint>

#include "core/bytes.h"

// Serial speeds in the order of the list; the command carries the position, not the rate.
inline constexpr int kPrinterBaudRates[] = {9600, 19200, 38400, 115200};

// 1F 1B 1F BE r 0A 00, r the list position 0..3.
Bytes BaudRateCommand(std::uint8_t position);

// 1F 1B 1F B8 13 14 m 00: m 00 printer class, 01 virtual serial port.
enum class UsbMode : std::uint8_t { Printer = 0x00, VirtualCom = 0x01 };
Bytes UsbModeCommand(UsbMode mode);
