// The commands of the printer network and Wi-Fi settings dialog. They go over the selected link
// like the dialog's buttons, and print the status the send left; nothing is stored.
#include "cli_args.h"
#include "cli_commands.h"
#include "cli_options.h"
#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "netadmin/net_setting.h"

namespace {

bool ReadAddress(const QString& text, std::uint32_t& out, int& exit) {
    const auto address = ParseDottedQuad(text);
    if (!address) {
        exit = Usage(QStringLiteral("\"%1\" is not an address A.B.C.D").arg(text));
        return false;
    }
    out = *address;
    return true;
}

bool ReadWifi(const QStringList& in, WifiSettings& out, int& exit) {
    const auto keyType = WifiKeyTypeIndex(in[2]);
    if (!keyType) {
        exit = Usage(QStringLiteral("\"%1\" is no key type: %2, or 0..9")
                         .arg(in[2], WifiKeyTypes().join(QStringLiteral(", "))));
        return false;
    }
    out = {in[0], in[1], *keyType};
    return true;
}

int Run(LinkManager& links, NetCommand command, const NetSettingValues& values) {
    const QString refusal = NetSettingRefusal(command, values, links.chinese());
    if (!refusal.isEmpty()) {
        return Usage(refusal);
    }
    const bool ok = SendNetSetting(links, command, values);
    links.showStatus();
    return Result(ok);
}

// net-ip, net-mask, net-gateway: one address.
int RunSingle(LinkManager& links, const QStringList& in, NetCommand command) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 1, args)) {
        return *exit;
    }
    NetSettingValues values;
    std::uint32_t address = 0;
    int exit = kExitUsage;
    if (!ReadAddress(args.positional[0], address, exit)) {
        return exit;
    }
    (command == NetCommand::Ip     ? values.ip
     : command == NetCommand::Mask ? values.mask
                                   : values.gateway) = address;
    return Run(links, command, values);
}

int RunIp(LinkManager& links, const ProgramState&, const QStringList& in) {
    return RunSingle(links, in, NetCommand::Ip);
}
int RunMask(LinkManager& links, const ProgramState&, const QStringList& in) {
    return RunSingle(links, in, NetCommand::Mask);
}
int RunGateway(LinkManager& links, const ProgramState&, const QStringList& in) {
    return RunSingle(links, in, NetCommand::Gateway);
}

bool ReadAddresses(const QStringList& in, NetSettingValues& values, int& exit) {
    return ReadAddress(in[0], values.ip, exit) && ReadAddress(in[1], values.mask, exit) &&
           ReadAddress(in[2], values.gateway, exit);
}

int RunAll(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 3, args)) {
        return *exit;
    }
    NetSettingValues values;
    int exit = kExitUsage;
    if (!ReadAddresses(args.positional, values, exit)) {
        return exit;
    }
    return Run(links, NetCommand::Addresses, values);
}

int RunWifi(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 3, args)) {
        return *exit;
    }
    NetSettingValues values;
    int exit = kExitUsage;
    if (!ReadWifi(args.positional, values.wifi, exit)) {
        return exit;
    }
    return Run(links, NetCommand::Wifi, values);
}

int RunEverything(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 6, args)) {
        return *exit;
    }
    NetSettingValues values;
    int exit = kExitUsage;
    if (!ReadAddresses(args.positional, values, exit) ||
        !ReadWifi(args.positional.mid(3), values.wifi, exit)) {
        return exit;
    }
    return Run(links, NetCommand::Everything, values);
}

}  // namespace

QList<CliCommand> NetworkSettingsCliCommands() {
    return {
        {"net-ip", "A.B.C.D", "net setting: the printer's own IP address", RunIp},
        {"net-mask", "A.B.C.D", "net setting: the printer's subnet mask", RunMask},
        {"net-gateway", "A.B.C.D", "net setting: the printer's default gateway", RunGateway},
        {"net-all", "IP MASK GW", "net setting: the three addresses at once", RunAll},
        {"wifi", "SSID KEY TYPE",
         "net setting: Wi-Fi name, key and key type (list text such as WPA2_AES_PSK, or 0..9)",
         RunWifi},
        {"net-everything", "IP MASK GW SSID KEY TYPE",
         "net setting: the three addresses and the Wi-Fi settings at once", RunEverything},
    };
}
