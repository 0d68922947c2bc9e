#include "graphics/barcode_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "core/ansi_text.h"
#include "core/program_state.h"
#include "core/settings.h"
#include "graphics/barcode_texts.h"
#include "graphics/nv_image.h"
#include "graphics/qr_commands.h"
#include "graphics/qr_encoder.h"
#include "graphics/qr_messages.h"
#include "graphics/temp_file.h"
#include "link/link_manager.h"
#include "link/printer_wait_dialog.h"
#include "ui/picture_area.h"
#include "ui/program_pictures.h"
#include "ui/windows_font.h"
#include "ui/xp_button.h"

using namespace barcode_texts;

CBarCodeDialog::CBarCodeDialog(LinkManager& links, QWidget* parent)
    : DialogBase(parent), m_links(links) {
    setWindowTitle(QString::fromLatin1(kCaption));
    setFont(WindowsFont(QStringLiteral("Arial"), 9));
    setWindowIcon(ProgramIcon());
    createControls();
    OnInitDialog();
}

int CBarCodeDialog::Open(QWidget* parent, LinkManager& links) {
    CBarCodeDialog dialog(links, parent);
    return dialog.exec();
}

void CBarCodeDialog::createControls() {
    addControl<QGroupBox>(kNoControlId, 10, 5, 145, 206);
    addControl<QGroupBox>(kNoControlId, 159, 5, 256, 206);
    addControl<QGroupBox>(IDC_LEVEL_GROUP, 16, 22, 125, 45);
    auto* level = addControl<QComboBox>(IDC_LEVEL, 46, 37, 59, 30);
    level->addItems(QrLevelTexts());
    addControl<QGroupBox>(IDC_SCALE_GROUP, 14, 80, 126, 48);
    auto* scale = addControl<QComboBox>(IDC_SCALE, 47, 97, 59, 30);
    scale->addItems(QrScaleTexts());
    setMinimumDroppedRows(scale, kQrScaleMax);
    // The preview: drawn one pixel to one pixel from this corner, the picture's own size.
    // Placed by fitPicture, not by the dialog units: it takes the picture's size.
    m_picture = new PictureArea(this);
    registerControl(IDC_PICTURE, m_picture);
    m_picture->hide();
    fitPicture();
    auto* text = addControl<QPlainTextEdit>(IDC_TEXT, 10, 215, 405, 120);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    addControl<CXPButton>(IDC_BACK, 10, 341, 59, 24);
    addControl<QCheckBox>(IDC_CUT, 128, 348, 32, 10);
    addControl<CXPButton>(IDC_CLEAR, 172, 341, 66, 24);
    addControl<CXPButton>(IDC_GENERATE, 260, 340, 66, 25);
    addControl<CXPButton>(IDC_SEND, 354, 340, 61, 25);
    setDialogSize(427, 376);

    const std::pair<int, void (CBarCodeDialog::*)()> handlers[] = {
        {IDC_SEND, &CBarCodeDialog::OnSendQr},
        {IDC_CLEAR, &CBarCodeDialog::OnClear},
        {IDC_GENERATE, &CBarCodeDialog::GenerateQrPreview},
    };
    for (const auto& [id, handler] : handlers) {
        auto* button = control<QPushButton>(id);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
    }
    auto* back = control<QPushButton>(IDC_BACK);
    back->setAutoDefault(false);
    connect(back, &QPushButton::clicked, this, &QDialog::close);
    connect(control<QCheckBox>(IDC_CUT), &QCheckBox::clicked, this, [this] { readFields(); });
    // Only the user's changes regenerate: showing the fields blocks the controls' signals.
    connect(level, &QComboBox::currentIndexChanged, this, &CBarCodeDialog::GenerateQrPreview);
    connect(scale, &QComboBox::currentIndexChanged, this, &CBarCodeDialog::GenerateQrPreview);
    connect(text, &QPlainTextEdit::textChanged, this, &CBarCodeDialog::onTextChanged);
}

void CBarCodeDialog::OnInitDialog() {
    const QSignalBlocker levelBlock(control<QComboBox>(IDC_LEVEL));
    const QSignalBlocker scaleBlock(control<QComboBox>(IDC_SCALE));
    control<QComboBox>(IDC_LEVEL)->setCurrentIndex(0);
    control<QComboBox>(IDC_SCALE)->setCurrentIndex(6);
    const std::pair<int, const Message*> texts[] = {
        {IDC_LEVEL_GROUP, &kLevelGroup},
        {IDC_SCALE_GROUP, &kScaleGroup},
        {IDC_BACK, &kBack},
        {IDC_CUT, &kCut},
        {IDC_CLEAR, &kClear},
        {IDC_GENERATE, &kGenerate},
        {IDC_SEND, &kSend},
    };
    for (const auto& [id, message] : texts) {
        setControlText(id, Text(*message, m_links.chinese()));
    }
    m_strText = QString::fromLatin1(kWelcome);
    {
        const QSignalBlocker textBlock(control<QPlainTextEdit>(IDC_TEXT));
        control<QPlainTextEdit>(IDC_TEXT)->setPlainText(ToEditLineBreaks(m_strText));
    }
    GenerateQrPreview();
}

void CBarCodeDialog::exchangeFields(FieldExchange& exchange) {
    auto* text = control<QPlainTextEdit>(IDC_TEXT);
    const QSignalBlocker textBlock(text);
    const QSignalBlocker levelBlock(control<QComboBox>(IDC_LEVEL));
    const QSignalBlocker scaleBlock(control<QComboBox>(IDC_SCALE));
    // The text is written back only when it differs, so the caret stays where the user types.
    if (exchange.reading() || ToFieldLineBreaks(text->toPlainText()) != m_strText) {
        exchange.text(IDC_TEXT, m_strText);
    }
    exchange.check(IDC_CUT, m_bCut);
    exchange.comboText(IDC_LEVEL, m_strLevel);
    exchange.comboText(IDC_SCALE, m_strScale);
}

void CBarCodeDialog::fitPicture() {
    const QRect place = mapDialogRect(QRect(164, 13, 15, 13));
    m_picture->setGeometry(m_preview.isNull() ? place : QRect(place.topLeft(), m_preview.size()));
}

bool CBarCodeDialog::event(QEvent* event) {
    const bool result = DialogBase::event(event);
    if (m_picture &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange)) {
        fitPicture();
    }
    return result;
}

void CBarCodeDialog::onTextChanged() {
    // The last line in view, as the user types on.
    QScrollBar* bar = control<QPlainTextEdit>(IDC_TEXT)->verticalScrollBar();
    bar->setValue(bar->maximum());
    GenerateQrPreview();
}

void CBarCodeDialog::OnClear() {
    m_strText.clear();
    showFields();
}

// The settings the encoder reads go to the settings file first and are read back; the text
// goes to the encoder and to its text file; the encoder leaves the picture, which the dialog
// shows.
void CBarCodeDialog::GenerateQrPreview() {
    ++m_generations;
    const QString settingsPath = SettingsFilePath();
    readFields();
    WriteSetting(kIniQrEccLevel, m_strLevel);
    WriteSetting(kIniQrScale, m_strScale);
    m_strLevel = ReadSetting(kIniQrEccLevel);
    m_strScale = ReadSetting(kIniQrScale);

    QByteArray text = ToAnsi(m_strText);
    WriteTempFile(QrTextFilePath(), text + '\0');
    CQrEncoder encoder;
    QString doubled = settingsPath;
    encoder.SetQrConFile(ToAnsi(doubled.replace(QStringLiteral("\\"), QStringLiteral("\\\\"))));
    const char* result = encoder.EnQrText(text.constData(), "");
    showFields();

    if (qstrcmp(result ? result : "(null)", "(null)") <= 0) {
        messageBox(Text(qr_messages::kCannotCreate, m_links.chinese()));
        return;
    }
    const QImage image = DecodeBitmapFile(encoder.bitmapPath());
    if (!image.isNull()) {
        m_preview = image;
        m_picture->setPicture(QPixmap::fromImage(image));
        fitPicture();
        m_picture->show();
    }
    update();
}

void CBarCodeDialog::OnSendQr() {
    readFields();
    const int level = control<QComboBox>(IDC_LEVEL)->currentIndex();
    const int scale = control<QComboBox>(IDC_SCALE)->currentIndex() + 1;
    QrSendResult result{};
    WaitForPrinter(this, m_links,
                   [&] { result = SendQrCode(m_links, m_strText, level, scale, m_bCut != 0); });
    if (IsQrRefusal(result)) {
        messageBox(QrSendRefusal(result, m_strText, m_links.chinese(), level));
    }
}
