#pragma once

// A UiService for window tests: records every message box instead of showing it, answers file
// dialogs with paths the test queued and the print dialog with a printer and a number of copies
// the test queued (an empty answer, or none queued, is a cancel).
// Installed while it lives; the previous service comes back when it goes.
//
//     UiRecorder ui;
//     ui.answerFile("/tmp/x.txt");
//     ...click...
//     EXPECT_EQ(ui.lastText(), "请输入一个整数。");
//     ui.answerPrint("POS-80", 2);

#include <QPrinter>
#include <QStringList>
#include <deque>
#include <vector>

#include "ui/ui_service.h"

class UiRecorder final : public UiService {
public:
    struct Box {
        QString text;
        QString title;
        MessageIcon icon;
        QWidget* parent;
    };
    struct FileDialog {
        bool save;
        FileDialogRequest request;
    };
    // The printer the print dialog opened on.
    struct PrintDialog {
        QString printerName;
        int copies;
    };

    UiRecorder() : m_previous(InstallUiService(this)) {}
    ~UiRecorder() override { InstallUiService(m_previous); }
    UiRecorder(const UiRecorder&) = delete;
    UiRecorder& operator=(const UiRecorder&) = delete;

    void messageBox(QWidget* parent, const QString& text, const QString& title,
                    MessageIcon icon) override {
        boxes.push_back({text, title, icon, parent});
    }
    QString openFileName(QWidget*, const FileDialogRequest& request) override {
        return answer(false, request);
    }
    QString saveFileName(QWidget*, const FileDialogRequest& request) override {
        return answer(true, request);
    }

    bool printDialog(QWidget*, QPrinter& printer) override {
        printDialogs.push_back({printer.printerName(), printer.copyCount()});
        if (m_printAnswers.empty()) {
            return false;
        }
        const auto [name, copies] = m_printAnswers.front();
        m_printAnswers.pop_front();
        if (name.isEmpty()) {
            return false;
        }
        printer.setPrinterName(name);
        printer.setCopyCount(copies);
        return true;
    }

    // The next file dialog returns this path.
    void answerFile(const QString& path) { m_answers.push_back(path); }
    // The next print dialog chooses this printer and number of copies (empty name: Cancel).
    void answerPrint(const QString& printerName, int copies = 1) {
        m_printAnswers.push_back({printerName, copies});
    }

    QStringList texts() const {
        QStringList result;
        for (const Box& box : boxes) {
            result << box.text;
        }
        return result;
    }
    QString lastText() const { return boxes.empty() ? QString() : boxes.back().text; }

    std::vector<Box> boxes;
    std::vector<FileDialog> fileDialogs;
    std::vector<PrintDialog> printDialogs;

private:
    QString answer(bool save, const FileDialogRequest& request) {
        fileDialogs.push_back({save, request});
        if (m_answers.empty()) {
            return QString();
        }
        QString path = m_answers.front();
        m_answers.pop_front();
        return path;
    }

    UiService* m_previous;
    std::deque<QString> m_answers;
    std::deque<std::pair<QString, int>> m_printAnswers;
};
