#include "graphics/logo_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include "core/program_state.h"
#include "graphics/logo_actions.h"
#include "graphics/logo_info.h"
#include "graphics/logo_messages.h"
#include "graphics/logo_texts.h"
#include "graphics/nv_image.h"
#include "link/link_manager.h"
#include "link/printer_wait_dialog.h"
#include "ui/picture_area.h"
#include "ui/ui_service.h"
#include "ui/windows_font.h"
#include "ui/xp_button.h"

QString SampleLogoPath() {
    return QDir(g_strAppDir.get()).filePath(QStringLiteral("Logo_Sample/POS.bmp"));
}

namespace {

// The waits after a download (the printer stores the image) and after a print.
constexpr int kAfterDownloadMs = 200;
constexpr int kAfterDownloadCloseMs = 700;
constexpr int kAfterPrintMs = 100;

Dither ChosenDither(int index) {
    return index == 1 ? Dither::FloydSteinberg : index == 2 ? Dither::Atkinson : Dither::Threshold;
}

}  // namespace

CLogoDialog::CLogoDialog(LinkManager& links, QWidget* parent)
    : DialogBase(parent), m_links(links), m_strLogoPath(SampleLogoPath()) {
    setWindowTitle(QString::fromLatin1(logo_texts::kCaption));
    setFont(WindowsFont(QStringLiteral("Arial"), 10));
    createControls();
    OnInitDialog();
}

int CLogoDialog::Open(QWidget* parent, LinkManager& links) {
    CLogoDialog dialog(links, parent);
    return dialog.exec();
}

void CLogoDialog::createControls() {
    addControl<QGroupBox>(IDC_PREVIEW_GROUP, 4, 4, 354, 235);
    // Placed by fitPreview, not by the dialog units: it takes the picture's size.
    m_previewArea = new PictureArea(this);
    registerControl(IDC_PREVIEW, m_previewArea);
    m_previewArea->setFrameShape(QFrame::Box);
    QPalette black = m_previewArea->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_previewArea->setPalette(black);
    addControl<QGroupBox>(kNoControlId, 362, 4, 75, 234);
    addControl<QRadioButton>(IDC_NORMAL, 365, 17, 69, 10);
    addControl<QRadioButton>(IDC_DOUBLE_WIDTH, 365, 33, 69, 10);
    addControl<QRadioButton>(IDC_DOUBLE_HEIGHT, 365, 50, 69, 10);
    addControl<QRadioButton>(IDC_DOUBLE_BOTH, 365, 65, 69, 10);
    radioGroup({IDC_NORMAL, IDC_DOUBLE_WIDTH, IDC_DOUBLE_HEIGHT, IDC_DOUBLE_BOTH});
    auto* cut = addControl<QCheckBox>(IDC_CUT, 365, 81, 69, 10);
    addControl<CXPButton>(IDC_OPEN, 365, 103, 69, 20);
    auto* dither = addControl<QComboBox>(IDC_DITHER, 365, 124, 69, 60);
    addControl<CXPButton>(IDC_DOWNLOAD, 365, 141, 69, 20);
    addControl<CXPButton>(IDC_PRINT, 365, 178, 69, 20);
    addControl<CXPButton>(IDC_CLEAR, 365, 213, 69, 20);
    addControl<QLineEdit>(IDC_STATUS, 3, 242, 434, 17);
    setDialogSize(442, 263);

    const std::pair<int, void (CLogoDialog::*)()> handlers[] = {
        {IDC_OPEN, &CLogoDialog::OnOpenLogo},
        {IDC_DOWNLOAD, &CLogoDialog::OnDownloadLogo},
        {IDC_PRINT, &CLogoDialog::OnPrintLogo},
        {IDC_CLEAR, &CLogoDialog::OnClearLogo},
    };
    for (const auto& [id, handler] : handlers) {
        auto* button = control<QPushButton>(id);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
    }
    connect(cut, &QCheckBox::clicked, this, [this] { readFields(); });
    connect(dither, &QComboBox::activated, this, [this] {
        readFields();
        showPreview();
    });
}

void CLogoDialog::OnInitDialog() {
    showFields();
    m_links.setStatus(Text(logo_messages::kGreeting, m_links.chinese()));
    showStatus(m_links.status());
    SetLogoDialogTexts(m_links.chinese());
    LoadLogoPreview(m_strLogoPath);
    CloseNetworkLink(m_links);
}

void CLogoDialog::exchangeFields(FieldExchange& exchange) {
    exchange.radio({IDC_NORMAL, IDC_DOUBLE_WIDTH, IDC_DOUBLE_HEIGHT, IDC_DOUBLE_BOTH}, m_nSizeMode);
    exchange.check(IDC_CUT, m_bCutPaper);
    exchange.comboIndex(IDC_DITHER, m_nDither);
}

void CLogoDialog::SetLogoDialogTexts(bool chinese) {
    using namespace logo_texts;
    const std::pair<int, const Message*> texts[] = {
        {IDC_PREVIEW_GROUP, &kPreviewGroup},
        {IDC_CUT, &kCut},
        {IDC_OPEN, &kOpen},
        {IDC_DOWNLOAD, &kDownload},
        {IDC_PRINT, &kPrint},
        {IDC_CLEAR, &kClear},
        {IDC_NORMAL, &kNormal},
        {IDC_DOUBLE_WIDTH, &kDoubleWidth},
        {IDC_DOUBLE_HEIGHT, &kDoubleHeight},
        {IDC_DOUBLE_BOTH, &kDoubleBoth},
    };
    for (const auto& [id, message] : texts) {
        setControlText(id, Text(*message, chinese));
    }
    auto* dither = control<QComboBox>(IDC_DITHER);
    dither->clear();
    for (const Message& choice : kDitherChoices) {
        dither->addItem(Text(choice, chinese));
    }
    dither->setCurrentIndex(m_nDither);
}

void CLogoDialog::showStatus(const QString& text) {
    auto* status = control<QLineEdit>(IDC_STATUS);
    status->setText(text);
    status->setCursorPosition(0);
}

// The preview reads Windows bitmaps only; the download reads more (see OnDownloadLogo).
void CLogoDialog::LoadLogoPreview(const QString& path) {
    m_picture = QImage();
    showPreview();
    const QImage image = DecodeBitmapFile(path);
    if (image.isNull()) {
        messageBox(Text(logo_messages::kLoadFailed, m_links.chinese()));
        return;
    }
    m_picture = image;
    showPreview();
    m_links.setStatus(LogoInfoLine(QDir::toNativeSeparators(path), image.width(), image.height(),
                                   m_links.chinese()));
    showStatus(m_links.status());
}

// The picture as it will print with the dithering chosen.
void CLogoDialog::showPreview() {
    m_preview = NvLogoPicture(m_picture, ChosenDither(m_nDither));
    m_previewArea->setPicture(QPixmap::fromImage(m_preview));
    fitPreview();
}

// The frame keeps its top-left corner and takes the picture's size (and its own border); with
// no picture it has its size from the dialog units.
void CLogoDialog::fitPreview() {
    const QRect frame = mapDialogRect(QRect(10, 14, 342, 221));
    const int border = m_previewArea->frameWidth();
    m_previewArea->setGeometry(
        m_preview.isNull() ? frame
                           : QRect(frame.topLeft(), QSize(m_preview.width() + 2 * border,
                                                          m_preview.height() + 2 * border)));
}

bool CLogoDialog::event(QEvent* event) {
    const bool result = DialogBase::event(event);
    if (m_previewArea &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange)) {
        fitPreview();
    }
    return result;
}

void CLogoDialog::OnOpenLogo() {
    using namespace logo_texts;
    const QString path = ChooseOpenFile(
        this, {Text(kOpenTitle, m_links.chinese()), QString::fromLatin1(kOpenFilter), {}, {}});
    if (path.isEmpty()) {
        return;
    }
    m_strLogoPath = path;
    LoadLogoPreview(m_strLogoPath);
    update();
}

// The printer's time to take in what it was sent, with the dialog still painted.
void CLogoDialog::pause(int milliseconds) {
    WaitForPrinter(this, m_links, [milliseconds] { QThread::msleep(milliseconds); });
}

void CLogoDialog::OnDownloadLogo() {
    auto* button = control<QPushButton>(IDC_DOWNLOAD);
    button->setEnabled(false);
    CloseNetworkLink(m_links);
    LogoDownload result = LogoDownload::Failed;
    WaitForPrinter(this, m_links, [&] {
        result = DownloadNvLogo(m_links, m_strLogoPath, ChosenDither(m_nDither));
    });
    if (result == LogoDownload::NoPath) {
        messageBox(m_links.status());
    } else if (result == LogoDownload::Unreadable) {
        showStatus(m_links.ownStatus());
    } else {
        pause(kAfterDownloadMs);
        showStatus(m_links.ownStatus());
    }
    CloseNetworkLink(m_links);
    pause(kAfterDownloadCloseMs);
    button->setEnabled(true);
}

void CLogoDialog::OnPrintLogo() {
    auto* button = control<QPushButton>(IDC_PRINT);
    button->setEnabled(false);
    readFields();
    WaitForPrinter(this, m_links, [&] { PrintNvLogo(m_links, m_nSizeMode, m_bCutPaper != 0); });
    showStatus(m_links.ownStatus());
    pause(kAfterPrintMs);
    button->setEnabled(true);
}

void CLogoDialog::OnClearLogo() {
    WaitForPrinter(this, m_links, [&] { ClearNvLogo(m_links); });
    showStatus(m_links.ownStatus());
    CloseNetworkLink(m_links);
}
