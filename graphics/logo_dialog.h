#pragma once

// The logo dialog: shows a bitmap at its natural size with its size figures, turns it into the
// printer's NV image (thresholded, or dithered with a preview) and downloads it, prints the stored
// image in four sizes (with or without a cut) and clears it. Every result shows in the dialog's own
// status line.

#include <QImage>
#include <QString>

#include "ui/dialog_base.h"

class LinkManager;
class PictureArea;

class CLogoDialog : public DialogBase {
    Q_OBJECT

public:
    enum ControlId : int {
        IDC_NORMAL = 1004,
        IDC_DOUBLE_WIDTH = 1005,
        IDC_DOUBLE_HEIGHT = 1006,
        IDC_DOUBLE_BOTH = 1039,
        IDC_CUT = 1024,
        IDC_OPEN = 1014,
        IDC_DOWNLOAD = 1015,
        IDC_PRINT = 1016,
        IDC_CLEAR = 1017,
        IDC_PREVIEW = 1106,
        IDC_STATUS = 1107,
        IDC_PREVIEW_GROUP = 1154,
        IDC_DITHER = 1300,
    };

    // Starts with the sample logo.
    explicit CLogoDialog(LinkManager& links, QWidget* parent = nullptr);

    // The menu item's and the advanced dialog's command: runs a new dialog modally.
    static int Open(QWidget* parent, LinkManager& links);

    void SetLogoDialogTexts(bool chinese);
    void LoadLogoPreview(const QString& path);
    void OnOpenLogo();
    void OnDownloadLogo();
    void OnPrintLogo();
    void OnClearLogo();

    // The picture the dialog works on (m_strLogoPath): the sample beside the executable until
    // the user opens another. Not stored in the settings file.
    const QString& logoPath() const { return m_strLogoPath; }
    // The picture the next download uses, as Open leaves it but without loading the preview.
    void setLogoPath(const QString& path) { m_strLogoPath = path; }
    // The picture the preview shows (null when none is loaded).
    const QImage& previewImage() const { return m_preview; }

    int m_nSizeMode = 0;
    int m_bCutPaper = 1;
    int m_nDither = 0;  // Dither: threshold (the printer's own rule), Floyd-Steinberg, Atkinson

protected:
    void exchangeFields(FieldExchange& exchange) override;
    bool event(QEvent* event) override;

private:
    // Waits beside the dialog: the printer takes in what it was sent.
    void pause(int milliseconds);
    void createControls();
    void OnInitDialog();
    void showStatus(const QString& text);
    void fitPreview();
    void showPreview();

    LinkManager& m_links;
    QString m_strLogoPath;
    PictureArea* m_previewArea = nullptr;
    QImage m_picture;  // as loaded
    QImage m_preview;  // as it will print
};

// The sample logo: Logo_Sample/POS.bmp in the executable's folder.
QString SampleLogoPath();
