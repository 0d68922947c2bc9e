#pragma once

// Checks of a port's device node: there, openable by this user (and if not, which group or
// udev rule gives access), held by another process, and for a USB printer the kernel's printer
// driver and the shipped udev rule.

#include <QString>
#include <QStringList>

#include "netadmin/diagnosis_line.h"

inline constexpr char kShippedRuleName[] = "70-tarnwick-pos-printers.rules";

// Device node present; false (and a fault line) when it is missing.
bool CheckDeviceNode(const QString& path, bool chinese, DiagnosisLines& lines);

// Opens the node read-write as this user; false when it does not open.
bool CheckPermission(const QString& path, bool chinese, DiagnosisLines& lines);

// Processes (other than this one) with the node open, found through procDir/*/fd; each named.
void CheckHolders(const QString& path, bool chinese, DiagnosisLines& lines,
                  const QString& procDir = QStringLiteral("/proc"));

// Whether the shipped rule is in one of ruleDirs.
void CheckShippedRule(bool chinese, DiagnosisLines& lines,
                      const QStringList& ruleDirs = {QStringLiteral("/etc/udev/rules.d"),
                                                     QStringLiteral("/usr/lib/udev/rules.d"),
                                                     QStringLiteral("/lib/udev/rules.d")});

// Whether the kernel's usblp driver has an interface (driverDir lists the bound interfaces).
void CheckUsblp(bool chinese, DiagnosisLines& lines,
                const QString& driverDir = QStringLiteral("/sys/bus/usb/drivers/usblp"));

// CUPS queues whose device URI names this printer (a usb:// URI for USB, else the device
// path), from `lpstat -v`; no line when lpstat is not there.
void CheckCupsQueues(const QString& devicePathOrUsb, bool chinese, DiagnosisLines& lines);
