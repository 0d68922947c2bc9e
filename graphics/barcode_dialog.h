#pragma once

// The QR test dialog: a text, an error-correction level and a module size; the code previewed
// on screen (made by the QR encoder, regenerated on every change) and printed by the printer's
// own QR commands.

#include <QImage>
#include <QString>

#include "ui/dialog_base.h"

class LinkManager;
class PictureArea;

class CBarCodeDialog : public DialogBase {
    Q_OBJECT

public:
    enum ControlId : int {
        IDC_LEVEL = 1007,
        IDC_SCALE = 1008,
        IDC_BACK = 1014,
        IDC_SEND = 1015,
        IDC_CLEAR = 1016,
        IDC_GENERATE = 1017,
        IDC_TEXT = 1020,
        IDC_CUT = 1024,
        IDC_LEVEL_GROUP = 1174,
        IDC_SCALE_GROUP = 1175,
        IDC_PICTURE = 1176,
    };

    explicit CBarCodeDialog(LinkManager& links, QWidget* parent = nullptr);

    // The advanced dialog's command: runs a new dialog modally.
    static int Open(QWidget* parent, LinkManager& links);

    void GenerateQrPreview();
    void OnSendQr();
    void OnClear();

    // The preview shown (null until a generation succeeded), and how many generations ran.
    const QImage& previewImage() const { return m_preview; }
    int generationCount() const { return m_generations; }

    QString m_strText;
    int m_bCut = 0;
    QString m_strLevel;
    QString m_strScale;

protected:
    void exchangeFields(FieldExchange& exchange) override;
    bool event(QEvent* event) override;

private:
    void createControls();
    void OnInitDialog();
    void onTextChanged();
    void fitPicture();

    LinkManager& m_links;
    PictureArea* m_picture = nullptr;
    QImage m_preview;
    int m_generations = 0;
};
