#include "config/advanced_main_window.h"

#include "app/main_controls.h"
#include "app/main_window.h"

void InstallAdvancedCommands(CQUENLORDlg& window, AdvancedOpeners openers) {
    window.setCommandHandler(IDC_ADVANCED, [&window, openers] {
        CCAdvencedDialog dialog(window.links(), &window);
        for (auto opener = openers.cbegin(); opener != openers.cend(); ++opener) {
            dialog.setOpener(opener.key(), opener.value());
        }
        dialog.exec();
    });
}
