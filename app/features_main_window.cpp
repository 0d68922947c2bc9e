// The buttons and menu items of the main window that open the features' dialogs.

#include "app/main_window.h"
#include "config/advanced_main_window.h"
#include "config/black_mark_dialog.h"
#include "config/black_mark_net_setting_window.h"
#include "drivertest/driver_test_main_window.h"
#include "graphics/graphics_window.h"
#include "netadmin/net_setting_dialog.h"
#include "netadmin/netadmin_window.h"

void CQUENLORDlg::installFeatureCommands() {
    InstallNetAdminCommands(*this);
    InstallBlackMarkAndNetSettingCommands(*this);
    InstallDriverTestCommands(*this);
    InstallGraphicsCommands(*this);
    // The advanced dialog opens the same network-settings and black-mark dialogs as the menus.
    AdvancedOpeners openers;
    openers.insert(CCAdvencedDialog::IDC_NET_SETTING,
                   [this](QWidget* parent) { CNetSetting::Open(parent, links()); });
    openers.insert(CCAdvencedDialog::IDC_BLACK_MARK,
                   [this](QWidget* parent) { CBlackMark::Open(parent, links()); });
    AddGraphicsOpeners(*this, openers);
    InstallAdvancedCommands(*this, openers);
}
