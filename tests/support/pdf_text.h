#pragma once

// Reading a printed PDF back with poppler's tools.

#include <QProcess>
#include <QString>
#include <QStringList>

// The text of the PDF (pdftotext, pages separated by form feeds); empty when it cannot be read.
inline QString PdfText(const QString& path) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The text lines of each page, empty lines left out.
inline QList<QStringList> PdfPageLines(const QString& path) {
    QList<QStringList> pages;
    QStringList pageTexts = PdfText(path).split(QChar(u'\f'));
    if (!pageTexts.isEmpty() && pageTexts.last().trimmed().isEmpty()) {
        pageTexts.removeLast();
    }
    for (const QString& page : pageTexts) {
        QStringList lines;
        for (const QString& line : page.split(u'\n')) {
            if (!line.trimmed().isEmpty()) {
                lines << line;
            }
        }
        pages << lines;
    }
    return pages;
}
