#include "config/dip_dialog.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/settings.h"
#include "link/link_manager.h"
#include "link/printer_wait_dialog.h"
#include "ui/windows_font.h"
#include "ui/xp_button.h"

namespace {

// The option groups stand in two columns.
constexpr int kMargin = 7;
constexpr int kCellWidth = 130;
constexpr int kCellHeight = 30;
constexpr int kColumnPitch = kCellWidth + 7;
constexpr int kRowPitch = kCellHeight + 6;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 16;
constexpr int kDialogWidth = 2 * kMargin + kColumnPitch + kCellWidth;

}  // namespace

bool DipDialog::chinese() const {
    return m_links.chinese();
}

DipDialog::DipDialog(LinkManager& links, const Family& family, QWidget* parent)
    : DialogBase(parent), m_links(links), m_family(family) {
    setWindowTitle(QString::fromLatin1(family.caption));
    setFont(WindowsFont(QStringLiteral("MS Shell Dlg"), 9));
}

void DipDialog::build(int extraCells, int extraHeight) {
    const int pairCount = static_cast<int>(m_family.pairs.size());
    auto cellX = [](int cell) { return kMargin + (cell % 2) * kColumnPitch; };
    auto cellY = [](int cell) { return kMargin + (cell / 2) * kRowPitch; };
    for (int i = 0; i < pairCount; ++i) {
        const dip_texts::DipPair& pair = m_family.pairs[i];
        const int x = cellX(i);
        const int y = cellY(i);
        addControl<QGroupBox>(kNoControlId, x, y, kCellWidth, kCellHeight,
                              Text(pair.group, chinese()));
        addControl<QRadioButton>(pair.firstId, x + 8, y + 13, 56, 10,
                                 QString::fromLatin1(pair.first));
        addControl<QRadioButton>(pair.secondId, x + 68, y + 13, 56, 10,
                                 QString::fromLatin1(pair.second));
        radioGroup({pair.firstId, pair.secondId});
    }
    int bottom = cellY(pairCount - 1) + kCellHeight;
    for (int cell = pairCount; cell < pairCount + extraCells; ++cell) {
        createExtraControls(cellX(cell), cellY(cell), kCellWidth, extraHeight);
        bottom = cellY(cell) + extraHeight;
    }
    const int buttonY = bottom + 8;
    const int buttonX = (kDialogWidth - kButtonWidth) / 2;
    QPushButton* button =
        m_family.roundedButton
            ? addControl<CXPButton>(IDC_SETTING, buttonX, buttonY, kButtonWidth, kButtonHeight)
            : addControl<QPushButton>(IDC_SETTING, buttonX, buttonY, kButtonWidth, kButtonHeight);
    connect(button, &QPushButton::clicked, this, &DipDialog::OnSetting);
    setDialogSize(kDialogWidth, buttonY + kButtonHeight + kMargin);

    // The choices of the byte this dialog stored last (0 when none).
    m_choices = RestoreDipChoices(m_family.family, ReadSetting(*m_family.storedKey));
    showFields();
    setControlText(IDC_SETTING, Text(*m_family.settingText, chinese()));
    setExtraTexts();
}

void DipDialog::exchangeFields(FieldExchange& exchange) {
    const int pairCount = static_cast<int>(m_family.pairs.size());
    m_choices.pairs.resize(m_family.pairs.size());
    for (int i = 0; i < pairCount; ++i) {
        exchange.radio({m_family.pairs[i].firstId, m_family.pairs[i].secondId}, m_choices.pairs[i]);
    }
    exchangeExtra(exchange);
}

// Stored first, then sent; the result of the send is left in the status unseen.
void DipDialog::OnSetting() {
    if (!readFields()) {
        return;
    }
    const std::uint8_t byte = ComposeDipByte(m_family.family, m_choices);
    WriteSetting(*m_family.storedKey, DipStoredValue(byte));
    WaitForPrinter(this, m_links, [&] { m_links.SendToPrinter(DipCommand(byte)); });
}
