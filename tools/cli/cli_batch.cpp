#include "cli_batch.h"

#include <QJsonDocument>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "cli_args.h"
#include "cli_console.h"
#include "cli_json_result.h"
#include "cli_printer_list.h"
#include "core/dotted_quad.h"
#include "core/program_state.h"
#include "link/link_manager.h"

namespace {

constexpr int kDefaultJobs = 16;

// Commands that would give every printer the same address.
const QStringList kAddressChangers{"set-ip", "net-ip", "net-all", "net-everything"};
// Commands that talk to no network printer, or never end.
const QStringList kNotForBatches{"ports", "discover", "driver-test", "qr-preview"};

// The command against one printer, as a single run would do it, its output kept.
CliRunResult RunOne(const CliCommand& command, const ProgramState& state,
                    const QStringList& arguments, std::uint32_t printer) {
    ConsoleCapture capture;
    CliConsole console;
    CliRunResult outcome;
    outcome.exitCode = kExitPrinterFailed;
    {
        LinkManager links([&state, printer] { return ProgramLinkSettings(state, printer); });
        links.setObserver(&console);
        outcome.exitCode = command.run(links, state, arguments);
    }
    outcome.lines = capture.lines;
    outcome.usageErrors = capture.usageErrors;
    return outcome;
}

void PrintLine(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString ResultLine(std::uint32_t printer, const CliRunResult& outcome) {
    const QStringList text = outcome.lines + outcome.usageErrors;
    QString line = DottedQuad(printer) + (outcome.exitCode == kExitOk ? QStringLiteral(" ok")
                                                                      : QStringLiteral(" failed"));
    if (!text.isEmpty()) {
        line += QStringLiteral(": ") + text.join(QStringLiteral("; "));
    }
    return line;
}

// Why this command line cannot run as a batch; nothing when it can.
std::optional<QString> Refusal(const CliCommand& command, const ProgramState& state,
                               const CommandLine& line, std::size_t printers) {
    const QString name = QLatin1String(command.name);
    if (kAddressChangers.contains(name) && printers > 1) {
        return QStringLiteral(
                   "%1 gives a printer a new address and would give all %2 printers the "
                   "same one: name one printer only")
            .arg(name)
            .arg(printers);
    }
    if (kNotForBatches.contains(name) ||
        (name == QLatin1String("status") && line.arguments.contains(QStringLiteral("--watch")))) {
        return QStringLiteral("%1 %2 does not run against several printers")
            .arg(name, line.arguments.join(QLatin1Char(' ')))
            .simplified();
    }
    if (state.nPortType.load() != PORT_NET) {
        return QStringLiteral("several printers need the network link (--port net)");
    }
    if (line.link.monitorIp) {
        return QStringLiteral(
            "--monitor-ip names one printer's status port: not with several "
            "printers");
    }
    return std::nullopt;
}

// Runs the jobs `jobs` at a time and prints each printer's line in the order of the printers
// as soon as it and those before it are done. The first finished job decides whether the
// arguments are fine: a usage error there stops the batch (every job would refuse the same
// arguments, and a refused job sends nothing).
class BatchRun {
public:
    BatchRun(const CliCommand& command, const ProgramState& state, const QStringList& arguments,
             std::vector<std::uint32_t> printers, bool json)
        : m_command(command),
          m_state(state),
          m_arguments(arguments),
          m_json(json),
          m_printers(std::move(printers)),
          m_outcomes(m_printers.size()) {}

    int run(int jobs) {
        std::vector<std::thread> workers;
        const std::size_t count =
            std::min<std::size_t>(static_cast<std::size_t>(jobs), m_printers.size());
        for (std::size_t i = 0; i < count; ++i) {
            workers.emplace_back([this] { work(); });
        }
        int succeeded = 0;
        int failed = 0;
        {
            std::unique_lock lock(m_mutex);
            for (std::size_t shown = 0; shown < m_printers.size() && !m_usageError; ++shown) {
                m_changed.wait(lock, [&] { return m_outcomes[shown] || m_usageError; });
                if (m_usageError) {
                    break;
                }
                const CliRunResult& outcome = *m_outcomes[shown];
                ++(outcome.exitCode == kExitOk ? succeeded : failed);
                const QString text = m_json ? JsonLine(m_printers[shown], outcome)
                                            : ResultLine(m_printers[shown], outcome);
                lock.unlock();
                PrintLine(text);
                lock.lock();
            }
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
        if (m_usageError) {
            PrintUsageError(*m_usageError);
            if (m_json) {
                PrintJsonObject(UsageErrorObject(name(), *m_usageError));
            }
            return kExitUsage;
        }
        const int exitCode = failed == 0 ? kExitOk : kExitPrinterFailed;
        if (m_json) {
            PrintJsonObject(BatchSummaryObject(name(), static_cast<int>(m_printers.size()),
                                               succeeded, exitCode));
        } else {
            PrintLine(QStringLiteral("%1 printers: %2 succeeded, %3 failed")
                          .arg(m_printers.size())
                          .arg(succeeded)
                          .arg(failed));
        }
        return exitCode;
    }

private:
    QString name() const { return QString::fromLatin1(m_command.name); }

    QString JsonLine(std::uint32_t printer, const CliRunResult& outcome) const {
        return QString::fromUtf8(
            QJsonDocument(
                ResultObject(name(), m_arguments, ProgramLinkSettings(m_state, printer), outcome))
                .toJson(QJsonDocument::Compact));
    }

    void work() {
        for (;;) {
            std::size_t index = 0;
            {
                std::lock_guard lock(m_mutex);
                if (m_usageError || m_next >= m_printers.size()) {
                    return;
                }
                index = m_next++;
            }
            CliRunResult outcome = RunOne(m_command, m_state, m_arguments, m_printers[index]);
            std::lock_guard lock(m_mutex);
            if (!m_decided && outcome.exitCode == kExitUsage) {
                m_usageError = outcome.usageErrors.value(0, QStringLiteral("usage error"));
            }
            m_decided = true;
            m_outcomes[index] = std::move(outcome);
            m_changed.notify_all();
        }
    }

    const CliCommand& m_command;
    const ProgramState& m_state;
    const QStringList m_arguments;
    const bool m_json;
    const std::vector<std::uint32_t> m_printers;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::optional<CliRunResult>> m_outcomes;  // under m_mutex
    std::size_t m_next = 0;                               // under m_mutex
    bool m_decided = false;                               // under m_mutex
    std::optional<QString> m_usageError;                  // under m_mutex
};

}  // namespace

int RunBatch(const CliCommand& command, const ProgramState& state, const CommandLine& line) {
    const QString name = QString::fromLatin1(command.name);
    QStringList arguments = line.arguments;
    const bool json = TakeJsonFlag(name, arguments) ||
                      (PrintsOwnJson(name) && arguments.contains(QStringLiteral("--json")));
    const auto refuse = [&](const QString& error) {
        if (json) {
            PrintJsonObject(UsageErrorObject(name, error));
        }
        return Usage(error);
    };
    std::vector<std::uint32_t> printers;
    if (const auto error = BatchPrinters(line.link, printers)) {
        return refuse(*error);
    }
    if (const auto refusal = Refusal(command, state, line, printers.size())) {
        return refuse(*refusal);
    }
    return BatchRun(command, state, arguments, std::move(printers), json)
        .run(line.link.jobs.value_or(kDefaultJobs));
}
