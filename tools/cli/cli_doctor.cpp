// doctor: why the printer cannot be reached over the selected link, one line per check.
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_args.h"
#include "cli_commands.h"
#include "cli_console.h"
#include "core/program_state.h"
#include "link/link_manager.h"
#include "netadmin/connection_diagnosis.h"

namespace {

QString JsonLine(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

int RunDoctor(LinkManager& links, const ProgramState&, const QStringList& in) {
    CommandArgs args;
    if (const auto exit = Prepare(in, 0, args, {"--json"})) {
        return *exit;
    }
    const bool json = args.flags.contains("--json");
    const bool chinese = links.chinese();
    const Diagnosis diagnosis = DiagnoseConnection(links);
    CliConsole console;
    for (const DiagnosisLine& line : diagnosis.lines) {
        console.showStatusText(json ? JsonLine({{"check", line.what},
                                                {"finding", line.finding},
                                                {"fix", line.fix},
                                                {"fault", line.fault}})
                                    : DiagnosisText(line, chinese));
    }
    if (json) {
        console.showStatusText(JsonLine({{"reachable", diagnosis.reachable}}));
    }
    return Result(diagnosis.reachable);
}

}  // namespace

QList<CliCommand> DoctorCliCommands() {
    return {
        {"doctor", "[--json]",
         "check the selected link and say what is wrong and how to fix it; exit 0 when the "
         "printer is reachable",
         RunDoctor},
    };
}
