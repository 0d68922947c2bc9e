#include "config/black_mark_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "config/black_mark.h"
#include "config/black_mark_texts.h"
#include "core/settings.h"
#include "link/link_manager.h"
#include "link/printer_wait_dialog.h"
#include "ui/xp_button.h"

using namespace black_mark_texts;

CBlackMark::CBlackMark(LinkManager& links, int model, BlmOffset& offset, QWidget* parent)
    : DialogBase(parent), m_links(links), m_model(model), m_offset(offset) {
    setWindowTitle(QString::fromUtf8(kCaption));
    createControls();
    OnInitDialog();
}

int CBlackMark::Open(QWidget* parent, LinkManager& links, int model, BlmOffset& offset) {
    CBlackMark dialog(links, model, offset, parent);
    return dialog.exec();
}

void CBlackMark::createControls() {
    addControl<QRadioButton>(IDC_FEED_DIRECTION, 14, 8, 118, 10);
    addControl<QRadioButton>(IDC_BACK_DIRECTION, 140, 8, 118, 10);
    radioGroup({IDC_FEED_DIRECTION, IDC_BACK_DIRECTION});

    // The four distances: the button that sends one, its edit and the unit.
    const std::pair<int, int> rows[] = {{IDC_MAX_LENGTH, IDC_LENGTH},
                                        {IDC_MAX_WIDTH, IDC_WIDTH},
                                        {IDC_CUT_OFFSET, IDC_CUT},
                                        {IDC_PRINT_START, IDC_START}};
    int y = 26;
    for (const auto& [button, edit] : rows) {
        addControl<CXPButton>(button, 10, y, 204, 16);
        addControl<QLineEdit>(edit, 220, y + 1, 34, 14);
        addControl<QLabel>(kNoControlId, 258, y + 4, 16, 8, QString::fromUtf8(kMillimetres));
        y += 21;
    }
    for (const int ticket : {IDC_TICKET1, IDC_TICKET2, IDC_TICKET3}) {
        addControl<CXPButton>(ticket, 60, y + 6, 160, 16);
        y += 20;
    }
    addControl<CXPButton>(IDC_CLOSE_MARK, 34, y + 14, 96, 18);
    addControl<CXPButton>(IDC_OPEN_MARK, 150, y + 14, 96, 18);
    setDialogSize(280, y + 42);

    const std::pair<int, void (CBlackMark::*)()> handlers[] = {
        {IDC_CLOSE_MARK, &CBlackMark::OnCloseBlackMark},
        {IDC_OPEN_MARK, &CBlackMark::OnOpenBlackMark},
        {IDC_MAX_LENGTH, &CBlackMark::OnMaxLength},
        {IDC_MAX_WIDTH, &CBlackMark::OnMaxWidth},
        {IDC_CUT_OFFSET, &CBlackMark::OnCutOffset},
        {IDC_PRINT_START, &CBlackMark::OnPrintStart},
    };
    for (const auto& [id, handler] : handlers) {
        connect(control<QPushButton>(id), &QPushButton::clicked, this, handler);
    }
    const std::pair<int, int> tickets[] = {{IDC_TICKET1, 1}, {IDC_TICKET2, 2}, {IDC_TICKET3, 3}};
    for (const auto& [id, ticket] : tickets) {
        connect(control<QPushButton>(id), &QPushButton::clicked, this,
                [this, ticket = ticket] { OnTicket(ticket); });
    }
}

void CBlackMark::OnInitDialog() {
    const std::pair<int, const Message*> texts[] = {
        {IDC_FEED_DIRECTION, &kFeedRadio}, {IDC_BACK_DIRECTION, &kBackRadio},
        {IDC_MAX_LENGTH, &kMaxLength},     {IDC_MAX_WIDTH, &kMaxWidth},
        {IDC_CUT_OFFSET, &kCutOffset},     {IDC_PRINT_START, &kPrintStart},
        {IDC_TICKET1, &kTicket1},          {IDC_TICKET2, &kTicket2},
        {IDC_TICKET3, &kTicket3},          {IDC_CLOSE_MARK, &kClose},
        {IDC_OPEN_MARK, &kOpen},
    };
    for (const auto& [id, message] : texts) {
        setControlText(id, Text(*message, m_links.chinese()));
    }
    const IniSnapshot file(SettingsFile());
    m_nX = ReadSetting(file, kIniBlmLCut);
    m_nP = ReadSetting(file, kIniBlmPrtCut);
    m_nL = ReadSetting(file, kIniBlmMax);
    m_nW = ReadSetting(file, kIniBlmWitch);
    m_nD = kFeedDirection;
    showFields();
}

void CBlackMark::exchangeFields(FieldExchange& exchange) {
    exchange.integer(IDC_CUT, m_nX, 0, 1000);
    exchange.integer(IDC_LENGTH, m_nL, 50, 500);
    exchange.integer(IDC_START, m_nP);
    exchange.radio({IDC_FEED_DIRECTION, IDC_BACK_DIRECTION}, m_nD);
    exchange.integer(IDC_WIDTH, m_nW, 3, 30);
}

void CBlackMark::OnCloseBlackMark() {
    WaitForPrinter(this, m_links, [&] { SetBlackMarkMode(m_links, false); });
}

void CBlackMark::OnOpenBlackMark() {
    WaitForPrinter(this, m_links, [&] { SetBlackMarkMode(m_links, true); });
}

void CBlackMark::OnMaxLength() {
    if (!readFields()) {
        return;
    }
    WriteSetting(kIniBlmMax, m_nL);
    WaitForPrinter(this, m_links, [&] { SetBlackMarkMaxLength(m_links, m_nL); });
}

void CBlackMark::OnMaxWidth() {
    if (!readFields()) {
        return;
    }
    WriteSetting(kIniBlmWitch, m_nW);
    WaitForPrinter(this, m_links, [&] { SetBlackMarkMaxWidth(m_links, m_nW, m_offset); });
}

void CBlackMark::OnCutOffset() {
    // Cleared first: a cut offset the fields refuse still forgets the old offset.
    m_offset = BlmOffset{};
    if (!readFields()) {
        return;
    }
    WriteSetting(kIniBlmLCut, m_nX);
    WaitForPrinter(this, m_links,
                   [&] { SendCutOffset(m_links, m_model, m_nX, m_nL, m_nD, m_offset); });
}

void CBlackMark::OnPrintStart() {
    if (!readFields()) {
        return;
    }
    WriteSetting(kIniBlmPrtCut, m_nP);
    WaitForPrinter(this, m_links, [&] { SendPrintStart(m_links, m_model, m_nP, m_nD, m_offset); });
}

void CBlackMark::OnTicket(int ticket) {
    // The values as last read or restored: an edit changed since then does not count.
    WaitForPrinter(this, m_links, [&] { PrintBlackMarkTicket(m_links, ticket, m_nP, m_nX, m_nD); });
}
