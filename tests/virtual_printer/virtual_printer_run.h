#pragma once

// A real tarnwick-virtual-printer process on a free loopback address, and tarnwick-cli run
// against it: the end-to-end rig of the virtual printer's tests.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "core/bytes.h"
#include "core/dotted_quad.h"
#include "tests/support/empty_settings_file.h"
#include "tests/support/loopback_address.h"

inline QString BinPath(const char* name) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

class VirtualPrinterRun : public testing::Test {
protected:
    void SetUp() override {
        // A free address for both ports; released just before the printer takes it.
        LoopbackBinding binding = BindFreeLoopbackAddress({9100, 4000}, false);
        for (const int fd : binding.sockets) {
            ::close(fd);
        }
        m_address = DottedQuad(binding.hostAddress);
        startPrinter();
    }

    void TearDown() override { stopPrinter(); }

    void startPrinter(const QStringList& extra = {}) {
        m_output.clear();
        m_printer.start(BinPath("tarnwick-virtual-printer"),
                        QStringList{"--listen", m_address, "--out", m_out.path()} + extra);
        ASSERT_TRUE(waitForLine("ready")) << m_output.toStdString();
    }

    void stopPrinter() {
        if (m_printer.state() == QProcess::NotRunning) {
            return;
        }
        m_printer.write("quit\n");
        EXPECT_TRUE(m_printer.waitForFinished(20000));
        EXPECT_EQ(m_printer.exitCode(), 0);
    }

    bool waitForLine(const QByteArray& line) {
        for (int i = 0; i < 200 && !m_output.contains(line + '\n'); ++i) {
            m_printer.waitForReadyRead(100);
            m_output += m_printer.readAllStandardOutput();
        }
        return m_output.contains(line + '\n');
    }

    // Runs tarnwick-cli on the network link to this printer, unless `link` names another.
    QString cli(const QStringList& args, int expectedExit = 0, const QStringList& link = {}) {
        QProcess process;
        process.start(
            BinPath("tarnwick-cli"),
            QStringList{"--ini", EmptySettingsFile(), "--lang", "en"} +
                (link.isEmpty() ? QStringList{"--port", "net", "--ip", m_address} : link) + args);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), expectedExit) << process.readAllStandardError().data();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString folder() const { return QDir(m_out.path()).filePath(m_address); }

    QString receiptPath(int number) const {
        return QDir(folder()).filePath(
            QStringLiteral("receipt-%1.png").arg(number, 4, 10, QLatin1Char('0')));
    }

    QByteArray events() const {
        QFile file(QDir(folder()).filePath("events.jsonl"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // Waits until the event log holds the text (the printer writes it as the bytes arrive).
    bool waitForEvent(const QByteArray& text) const {
        for (int i = 0; i < 100; ++i) {
            if (events().contains(text)) {
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    // The receipt with this number, once the printer has written it; null after a wait.
    QImage waitForReceipt(int number) const {
        if (!waitForEvent(receiptPath(number).toUtf8())) {
            return {};
        }
        return QImage(receiptPath(number));
    }

    QTemporaryDir m_out;
    QString m_address;
    QProcess m_printer;
    QByteArray m_output;
};

// The same printer with its serial pseudo-terminal, and its conditions switched by control line.
class SerialPrinterRun : public VirtualPrinterRun {
protected:
    void SetUp() override {
        VirtualPrinterRun::SetUp();
        stopPrinter();
        startPrinter({"--serial"});
        const qsizetype at = m_output.indexOf("serial /dev/");
        ASSERT_GE(at, 0) << m_output.toStdString();
        m_serialPath = QString::fromUtf8(m_output.mid(at + 7, m_output.indexOf('\n', at) - at - 7));
    }
    void condition(const QByteArray& line) {
        m_output.clear();
        m_printer.write(line + '\n');
        ASSERT_TRUE(waitForLine("ok")) << line.toStdString();
    }
    QString m_serialPath;
};

inline int Ink(const QImage& image, QRect area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 128;
        }
    }
    return dark;
}

// Bytes as the hex text `tarnwick-cli send --hex` takes.
inline QString HexOf(const Bytes& bytes) {
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                          static_cast<qsizetype>(bytes.size()))
                                   .toHex(' '));
}
