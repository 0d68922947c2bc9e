#include "config/black_mark_net_setting_window.h"

#include "app/main_commands.h"
#include "app/main_window.h"
#include "config/black_mark_dialog.h"
#include "netadmin/net_setting_dialog.h"

void InstallBlackMarkAndNetSettingCommands(CQUENLORDlg& window) {
    window.setCommandHandler(ID_BLACK_MARK,
                             [&window] { CBlackMark::Open(&window, window.links()); });
    const auto openNetSetting = [&window] { CNetSetting::Open(&window, window.links()); };
    window.setCommandHandler(ID_NET_SETTING_ZH, openNetSetting);
    window.setCommandHandler(ID_NET_SETTING_EN, openNetSetting);
}
