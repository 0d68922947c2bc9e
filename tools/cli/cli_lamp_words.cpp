#include "cli_lamp_words.h"

#include "netadmin/net_monitor_texts.h"

QString ColourWord(Lamp lamp) {
    return lamp == Lamp::Red     ? QStringLiteral("red")
           : lamp == Lamp::Green ? QStringLiteral("green")
                                 : QStringLiteral("black");
}

QString LampLabel(int n) {
    return QString::fromUtf8(net_monitor_texts::kControlTexts[n].en);
}
