#include "drivertest/driver_test_main_window.h"

#include "app/main_controls.h"
#include "app/main_window.h"
#include "drivertest/driver_test_dialog.h"
#include "link/link_manager.h"

void InstallDriverTestCommands(CQUENLORDlg& window) {
    window.setCommandHandler(IDC_DRIVER_TEST, [&window] {
        window.links().CloseAllLinks();
        CDriverTest dialog(&window);
        dialog.exec();
    });
}
