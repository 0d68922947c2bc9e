#pragma once

// The texts of the connection diagnosis: what each check looked at, what it found, and the fix.

#include "core/message.h"

namespace diagnosis_messages {

// What was checked.
inline constexpr Message kDeviceNode{"设备节点", "Device node"};
inline constexpr Message kPermission{"访问权限", "Permission"};
inline constexpr Message kShippedRule{"udev规则", "udev rule"};
inline constexpr Message kHolders{"占用端口的程序", "Programs holding the port"};
inline constexpr Message kKernelDriver{"内核打印驱动", "Kernel printer driver"};
inline constexpr Message kCupsQueue{"CUPS队列", "CUPS queue"};
inline constexpr Message kSerialSpeed{"串口速率", "Serial speed"};
inline constexpr Message kStatusAnswer{"打印机状态", "Printer status"};
inline constexpr Message kRoute{"路由", "Route"};
inline constexpr Message kSubnet{"子网", "Subnet"};
inline constexpr Message kArp{"ARP", "ARP"};
inline constexpr Message kPort{"端口%1", "Port %1"};
inline constexpr Message kReachable{"结论", "Verdict"};

// Findings.
inline constexpr Message kNoDevicePath{"端口名%1不对应任何设备", "port name %1 names no device"};
inline constexpr Message kMissing{"%1不存在", "%1 is missing"};
inline constexpr Message kPresent{"%1存在", "%1 is present"};
inline constexpr Message kOpened{"当前用户可以打开%1", "%1 opens for this user"};
inline constexpr Message kDenied{"无权打开%1(属主%2,组%3,权限%4)",
                                 "permission denied on %1 (owner %2, group %3, mode %4)"};
inline constexpr Message kOpenFailed{"无法打开%1: %2", "%1 does not open: %2"};
inline constexpr Message kRuleInstalled{"已安装%1", "%1 is installed"};
inline constexpr Message kRuleMissing{"未安装%1", "%1 is not installed"};
inline constexpr Message kNobodyHolds{"没有其他程序打开该端口", "no other program has it open"};
inline constexpr Message kHeldBy{"被%1(进程%2)打开", "held by %1 (pid %2)"};
inline constexpr Message kUsblpBound{"usblp驱动占用接口%1", "usblp is bound to interface %1"};
inline constexpr Message kUsblpNotBound{"usblp未占用", "usblp is not bound"};
inline constexpr Message kQueueUses{"队列%1使用同一台打印机(%2)",
                                    "queue %1 uses the same printer (%2)"};
inline constexpr Message kNoQueue{"没有CUPS队列使用该打印机", "no CUPS queue uses this printer"};
inline constexpr Message kAnswersAt{"在%1 bit/s %2应答", "answers at %1 bit/s %2"};
inline constexpr Message kAnswersElsewhere{"在%1 bit/s应答,设置的是%2 bit/s",
                                           "answers at %1 bit/s, the port is set to %2 bit/s"};
inline constexpr Message kSilentAllSpeeds{"%1的所有速率均无应答", "no answer at any of %1 bit/s"};
inline constexpr Message kAnswered{"已应答:%1", "answered: %1"};
inline constexpr Message kNoAnswer{"无应答", "no answer"};
inline constexpr Message kLinkNotOpened{"无法打开链路", "the link does not open"};
inline constexpr Message kVia{"经%1,本机地址%2", "via %1, local address %2"};
inline constexpr Message kNoRoute{"没有到%1的路由", "no route to %1"};
inline constexpr Message kInSubnet{"%1在本机子网%2内", "%1 is in the local subnet %2"};
inline constexpr Message kOtherSubnet{"%1不在本机子网%2内", "%1 is not in the local subnet %2"};
inline constexpr Message kArpEntry{"%1的硬件地址%2", "%1 is at %2"};
inline constexpr Message kNoArpEntry{"没有%1的ARP记录", "no ARP entry for %1"};
inline constexpr Message kArpNotUsed{"回环接口不用ARP", "the loopback interface uses no ARP"};
inline constexpr Message kPortOpen{"打开,往返%1 ms", "open, round trip %1 ms"};
inline constexpr Message kPortClosed{"关闭(拒绝连接)", "closed (connection refused)"};
inline constexpr Message kPortSilent{"无响应(超时)", "no reply (timed out)"};
inline constexpr Message kReachableYes{"打印机可以连接", "the printer is reachable"};
inline constexpr Message kReachableNo{"打印机无法连接", "the printer is not reachable"};

// Fixes.
inline constexpr Message kFixLabel{"解决办法：", "Fix: "};
inline constexpr Message kFixMissing{"连接并打开打印机,或选择存在的端口(tarnwick-cli ports)",
                                     "connect the printer and switch it on, or choose a port "
                                     "that is present (tarnwick-cli ports)"};
inline constexpr Message kFixGroup{"把用户加入组%1(sudo usermod -aG %1 $USER),然后重新登录",
                                   "add the user to group %1 (sudo usermod -aG %1 $USER), "
                                   "then log in again"};
inline constexpr Message kFixRule{
    "安装%1到/etc/udev/rules.d/,然后udevadm control --reload && "
    "udevadm trigger",
    "install %1 into /etc/udev/rules.d/, then udevadm control "
    "--reload && udevadm trigger"};
inline constexpr Message kFixHolder{"关闭%1(或kill %2)", "close %1 (or kill %2)"};
inline constexpr Message kFixModemManager{
    "ModemManager在探测串口适配器:sudo systemctl stop ModemManager,或用udev规则设置"
    "ENV{ID_MM_DEVICE_IGNORE}=\"1\"",
    "ModemManager probes the serial adapter: sudo systemctl stop ModemManager, or set "
    "ENV{ID_MM_DEVICE_IGNORE}=\"1\" in a udev rule"};
inline constexpr Message kFixUsblp{
    "本程序打开时会暂时卸下usblp;若失败,先停止使用/dev/usb/lp*的程序",
    "Tarnwick detaches it while the port is open; if opening "
    "fails, stop what uses /dev/usb/lp* first"};
inline constexpr Message kFixQueue{"测试期间暂停该队列(cupsdisable %1)",
                                   "pause the queue while testing (cupsdisable %1)"};
inline constexpr Message kFixSpeed{"把串口速率设为%1(--baud %1)",
                                   "set the port's speed to %1 (--baud %1)"};
inline constexpr Message kFixSilentSerial{
    "检查打印机电源、串口线(9针打印机接口需交叉线)以及打印机接口是否为串口",
    "check the printer's power, the cable (a null-modem cable for a 9-pin printer port) and "
    "that the printer's interface is serial"};
inline constexpr Message kFixSilent{"检查打印机电源和连线", "check the printer's power and cable"};
inline constexpr Message kFixRoute{"接好网线,或给本机一个打印机子网内的地址",
                                   "connect the network cable, or give this computer an "
                                   "address in the printer's subnet"};
inline constexpr Message kFixSubnet{"用\"设置IP\"给打印机一个本子网内的地址(tarnwick-cli set-ip)",
                                    "\"Set New IP\" gives the printer an address in this subnet "
                                    "(tarnwick-cli set-ip)"};
inline constexpr Message kFixArp{
    "检查打印机电源和网线;打印机可能使用了别的地址(tarnwick-cli discover)",
    "check the printer's power and cable; it may have another "
    "address (tarnwick-cli discover)"};
inline constexpr Message kFixPort{"该地址不是本类网络打印机,或属于别的设备",
                                  "the address is not a network printer of this kind, or "
                                  "belongs to another device"};

}  // namespace diagnosis_messages
