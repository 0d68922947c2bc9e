#include "graphics/graphics_window.h"

#include "app/main_commands.h"
#include "app/main_window.h"
#include "graphics/barcode_dialog.h"
#include "graphics/logo_dialog.h"

void InstallGraphicsCommands(CQUENLORDlg& window) {
    window.setCommandHandler(ID_LOGO_DOWN,
                             [&window] { CLogoDialog::Open(&window, window.links()); });
}

void AddGraphicsOpeners(CQUENLORDlg& window, AdvancedOpeners& openers) {
    openers.insert(CCAdvencedDialog::IDC_NV_DOWNLOAD,
                   [&window](QWidget* parent) { CLogoDialog::Open(parent, window.links()); });
    openers.insert(CCAdvencedDialog::IDC_QR_TEST,
                   [&window](QWidget* parent) { CBarCodeDialog::Open(parent, window.links()); });
}
