// tarnwick as a user starts it: without a display, with --help and --version, and under a real
// window manager (openbox on a virtual X server this test starts itself), where the painted
// caption and the menus must work from the first click.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include <gtest/gtest.h>

namespace {

QString BuiltProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tarnwick");
}

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun RunProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    ProgramRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    return env;
}

TEST(DesktopStart, WithoutADisplayItSaysHowToStart) {
    const ProgramRun run = RunProgram(BuiltProgram(), {}, WithoutDisplay());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("no display")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("xvfb-run tarnwick")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("platform plugin")) << run.err.toStdString();
}

TEST(DesktopStart, HelpAndVersionNeedNoDisplay) {
    const ProgramRun version = RunProgram(BuiltProgram(), {"--version"}, WithoutDisplay());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "tarnwick 3.0C\n");
    const ProgramRun help = RunProgram(BuiltProgram(), {"--help"}, WithoutDisplay());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: tarnwick [options]")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--no-splash"));
    const ProgramRun cli = RunProgram(QCoreApplication::applicationDirPath() + "/tarnwick-cli",
                                      {"--version"}, WithoutDisplay());
    EXPECT_EQ(cli.exitCode, 0);
    EXPECT_EQ(cli.out, "tarnwick-cli 3.0C\n");
}

// Xvfb with openbox on a free display, and tarnwick run from a folder of its own (so its
// settings file lands there). Everything is looked at and done through the X server with
// xdotool, as a user's pointer would.
class OpenboxSession : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
            }
        }
        m_xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                              "-nolisten", "unix", "-nolisten", "local"});
        // Xvfb writes the display number it took once it accepts clients.
        QByteArray number;
        QElapsedTimer timer;
        timer.start();
        while (!number.contains('\n') && timer.elapsed() < 20000 && m_xvfb.waitForReadyRead(500)) {
            number += m_xvfb.readAllStandardOutput();
        }
        if (!number.contains('\n')) {
            // Without abstract sockets some Xvfb builds refuse "-nolisten local": try plainly.
            m_xvfb.kill();
            m_xvfb.waitForFinished();
            m_xvfb.start("Xvfb",
                         {"-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"});
            while (!number.contains('\n') && m_xvfb.waitForReadyRead(10000)) {
                number += m_xvfb.readAllStandardOutput();
            }
        }
        ASSERT_TRUE(number.contains('\n')) << "Xvfb did not start";
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
        m_env.insert("QT_QPA_PLATFORM", "xcb");
        m_env.insert("XDG_CONFIG_HOME", m_dir.path());
        m_env.remove("WAYLAND_DISPLAY");

        const QString ready = m_dir.path() + "/openbox-ready";
        m_openbox.setProcessEnvironment(m_env);
        m_openbox.start("openbox", {"--startup", "touch " + ready});
        for (int i = 0; i < 200 && !QFile::exists(ready); ++i) {
            QThread::msleep(50);
        }
        ASSERT_TRUE(QFile::exists(ready)) << "openbox did not start";
        ASSERT_TRUE(QFile::copy(BuiltProgram(), m_dir.path() + "/tarnwick"));
        QFile::setPermissions(m_dir.path() + "/tarnwick", QFile::ReadOwner | QFile::ExeOwner);
    }

    void TearDown() override {
        stopProgram();
        for (QProcess* p : {&m_openbox, &m_xvfb}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished();
                }
            }
        }
    }

    QString xdotool(const QStringList& args) {
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.start("xdotool", args);
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // Starts tarnwick and returns its main window's id once it is shown.
    QString startProgram() {
        stopProgram();
        m_program = std::make_unique<QProcess>();
        m_program->setProcessEnvironment(m_env);
        m_program->start(m_dir.path() + "/tarnwick", {"--no-splash"});
        if (!m_program->waitForStarted(10000)) {
            return {};
        }
        // Generous: a sanitizer build on a loaded machine takes many seconds to its first frame.
        for (int i = 0; i < 1200; ++i) {
            const QStringList ids = visibleWindows();
            if (!ids.isEmpty()) {
                return ids.first();
            }
            QThread::msleep(25);
        }
        return {};
    }

    void stopProgram() {
        if (m_program && m_program->state() != QProcess::NotRunning) {
            m_program->kill();
            m_program->waitForFinished();
        }
    }

    QStringList visibleWindows() {
        return xdotool(
                   {"search", "--onlyvisible", "--pid", QString::number(m_program->processId())})
            .split('\n', Qt::SkipEmptyParts);
    }

    // Where the X server has the window (root coordinates).
    QPoint position(const QString& window) {
        QPoint p(-1, -1);
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
            if (line.startsWith("X=")) {
                p.setX(line.mid(2).toInt());
            } else if (line.startsWith("Y=")) {
                p.setY(line.mid(2).toInt());
            }
        }
        return p;
    }

    QSize size(const QString& window) {
        QSize s;
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
            if (line.startsWith("WIDTH=")) {
                s.setWidth(line.mid(6).toInt());
            } else if (line.startsWith("HEIGHT=")) {
                s.setHeight(line.mid(7).toInt());
            }
        }
        return s;
    }

    void screenshot(const QString& name) {
        if (QStandardPaths::findExecutable("import").isEmpty()) {
            return;
        }
        const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
        QDir().mkpath(dir);
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.start("import", {"-window", "root", dir + "/" + name});
        process.waitForFinished(20000);
    }

    QTemporaryDir m_dir;
    QProcess m_xvfb;
    QProcess m_openbox;
    std::unique_ptr<QProcess> m_program;
    QProcessEnvironment m_env;
};

// The first menu (its title sits 27, 38 into the window) opens right under the menu bar, on
// every start and from the very first click.
TEST_F(OpenboxSession, MenusOpenUnderTheMenuBarFromTheFirstClick) {
    for (int start = 0; start < 6; ++start) {
        const QString window = startProgram();
        ASSERT_FALSE(window.isEmpty()) << "no window";
        const QPoint at = position(window);
        xdotool({"mousemove", QString::number(at.x() + 27), QString::number(at.y() + 38), "click",
                 "1"});
        QPoint popup(-1, -1);
        for (int i = 0; i < 200 && popup.x() < 0; ++i) {
            for (const QString& id : visibleWindows()) {
                if (id != window) {
                    popup = position(id);
                }
            }
            QThread::msleep(25);
        }
        if (start == 0) {
            screenshot("openbox_first_menu.png");
        }
        ASSERT_GE(popup.x(), 0) << "the menu did not open";
        // Under the menu bar: the menu's left edge at its title, its top at the bar's bottom.
        EXPECT_GE(popup.x() - at.x(), 0) << "start " << start;
        EXPECT_LE(popup.x() - at.x(), 27) << "start " << start;
        EXPECT_GE(popup.y() - at.y(), 40) << "start " << start;
        EXPECT_LE(popup.y() - at.y(), 60) << "start " << start;
    }
}

// The About box (help menu, second item) opens centred on the window from the first click.
TEST_F(OpenboxSession, DialogsOpenCentredOnTheWindowFromTheFirstClick) {
    for (int start = 0; start < 3; ++start) {
        const QString window = startProgram();
        ASSERT_FALSE(window.isEmpty()) << "no window";
        const QPoint at = position(window);
        xdotool({"mousemove", QString::number(at.x() + 248), QString::number(at.y() + 38), "click",
                 "1"});
        QThread::msleep(300);
        xdotool({"mousemove", QString::number(at.x() + 299), QString::number(at.y() + 82), "click",
                 "1"});
        QString dialog;
        for (int i = 0; i < 200 && dialog.isEmpty(); ++i) {
            for (const QString& id : visibleWindows()) {
                if (id != window && size(id).width() > 200) {
                    dialog = id;
                }
            }
            QThread::msleep(25);
        }
        ASSERT_FALSE(dialog.isEmpty()) << "the About box did not open";
        if (start == 0) {
            screenshot("openbox_about_box.png");
        }
        const QPoint windowCentre = at + QPoint(size(window).width(), size(window).height()) / 2;
        const QPoint dialogCentre =
            position(dialog) + QPoint(size(dialog).width(), size(dialog).height()) / 2;
        // Within the window manager's frame around the box (its title bar).
        EXPECT_LE((dialogCentre - windowCentre).manhattanLength(), 40)
            << "start " << start << ": box centre " << dialogCentre.x() << "," << dialogCentre.y()
            << ", window centre " << windowCentre.x() << "," << windowCentre.y();
    }
}

// Dragging the caption moves the window by exactly the pointer's travel, the first drag too.
TEST_F(OpenboxSession, ACaptionDragMovesTheWindowByThePointersTravel) {
    for (int start = 0; start < 3; ++start) {
        const QString window = startProgram();
        ASSERT_FALSE(window.isEmpty()) << "no window";
        for (const QPoint travel : {QPoint(40, 25), QPoint(-70, -30)}) {
            const QPoint before = position(window);
            const QPoint grip = before + QPoint(300, 12);  // the caption, left of its buttons
            xdotool({"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown",
                     "1"});
            QThread::msleep(100);
            const QPoint half = grip + travel / 2;
            xdotool({"mousemove", QString::number(half.x()), QString::number(half.y())});
            QThread::msleep(100);
            const QPoint end = grip + travel;
            xdotool({"mousemove", QString::number(end.x()), QString::number(end.y())});
            QThread::msleep(150);
            xdotool({"mouseup", "1"});
            QPoint after;
            for (int i = 0; i < 100 && (after = position(window)) != before + travel; ++i) {
                QThread::msleep(25);
            }
            EXPECT_EQ(after, before + travel) << "start " << start;
        }
        if (start == 0) {
            screenshot("openbox_after_drag.png");
        }
    }
}

}  // namespace
