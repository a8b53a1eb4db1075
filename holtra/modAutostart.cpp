#include "holtra/modAutostart.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/system/Process.h"
#include "platform/text/VbError.h"

#include <QHash>
#include <optional>

namespace holtra {

namespace {

const QString kSkrivebordsgruppe = QStringLiteral("[Desktop Entry]");
const QString kProgram = QStringLiteral("Holtra");
const QString kOppforingsnavn = QStringLiteral("no.brisna.Holtra.desktop");
// The name the entry had before the suite's entries got their reverse-DNS names.
const QString kGammeltNavn = QStringLiteral("Holtra.desktop");

// A desktop entry's string values escape backslashes and control characters.
QString Escape(const QString& verdi)
{
    QString tekst;
    for (QChar tegn : verdi) {
        if (tegn == QLatin1Char('\\'))
            tekst += QStringLiteral("\\\\");
        else if (tegn == QLatin1Char('\n'))
            tekst += QStringLiteral("\\n");
        else if (tegn == QLatin1Char('\t'))
            tekst += QStringLiteral("\\t");
        else if (tegn == QLatin1Char('\r'))
            tekst += QStringLiteral("\\r");
        else
            tekst += tegn;
    }
    return tekst;
}

QString Unescape(const QString& verdi)
{
    QString tekst;
    for (qsizetype i = 0; i < verdi.size(); ++i) {
        if (verdi[i] != QLatin1Char('\\') || i + 1 == verdi.size()) {
            tekst += verdi[i];
            continue;
        }
        const QChar neste = verdi[++i];
        switch (neste.unicode()) {
        case 's':
            tekst += QLatin1Char(' ');
            break;
        case 'n':
            tekst += QLatin1Char('\n');
            break;
        case 't':
            tekst += QLatin1Char('\t');
            break;
        case 'r':
            tekst += QLatin1Char('\r');
            break;
        default:
            tekst += neste;
        }
    }
    return tekst;
}

// The keys of the entry's main group.
QHash<QString, QString> Nokler(const QByteArray& innhold)
{
    QHash<QString, QString> nokler;
    bool iGruppen = false;
    for (const QString& linje : QString::fromUtf8(innhold).split(QLatin1Char('\n'))) {
        const QString ren = linje.trimmed();
        if (ren.startsWith(QLatin1Char('['))) {
            iGruppen = ren == kSkrivebordsgruppe;
            continue;
        }
        const qsizetype likhet = ren.indexOf(QLatin1Char('='));
        if (iGruppen && likhet > 0 && !ren.startsWith(QLatin1Char('#')))
            nokler.insert(ren.left(likhet).trimmed(), Unescape(ren.mid(likhet + 1).trimmed()));
    }
    return nokler;
}

bool Er(const QString& verdi, const char* sannhet)
{
    return verdi.compare(QLatin1String(sannhet), Qt::CaseInsensitive) == 0;
}

QByteArray Oppforing(const QString& program)
{
    const QString tekst = kSkrivebordsgruppe +
                          QStringLiteral("\nType=Application\nName=Holtra\n"
                                         "Comment=Viser hvor mye av minnet som er i bruk\n") +
                          QStringLiteral("Exec=") + Escape(ExecTekst(program)) +
                          QStringLiteral("\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
    return tekst.toUtf8();
}

// The entry is UTF-8 text: a program path whose bytes are not UTF-8 cannot be written in it.
bool Skriv(const QString& fil, const QByteArray& innhold)
{
    try {
        platform::MakeFolderPath(fil.left(fil.lastIndexOf(u'/')));
        platform::WriteFileAtomically(fil, innhold);
        return true;
    } catch (const platform::VbError&) {
        return false;
    }
}

// An installed Holtra starts at login as the menu starts it: by a copy of its own desktop
// entry. Run from a program folder of its own, it writes an entry for the program there.
std::optional<QByteArray> NyOppforing()
{
    const QString program = platform::SuiteCommandPath(kProgram);
    if (program != platform::SuiteProgramPath(kProgram)) {
        try {
            return platform::ReadWholeFile(platform::InstallPrefix() +
                                           QStringLiteral("/share/applications/") + kOppforingsnavn);
        } catch (const platform::VbError&) {
        }
    }
    if (platform::HasEscapedBytes(program))
        return std::nullopt;
    return Oppforing(program);
}

bool Fjern(const QString& fil)
{
    try {
        if (platform::PathExists(fil))
            platform::RemoveFile(fil);
        return true;
    } catch (const platform::VbError&) {
        return false;
    }
}

QString AutostartMappe()
{
    const QString satt = platform::DecodeFileName(qgetenv("XDG_CONFIG_HOME"));
    return (satt.startsWith(u'/') ? satt
                                  : platform::DecodeFileName(qgetenv("HOME")) + QStringLiteral("/.config")) +
           QStringLiteral("/autostart/");
}

QString AutostartNyFil()
{
    return AutostartMappe() + kOppforingsnavn;
}

} // namespace

QString AutostartFil()
{
    const QString gammel = AutostartMappe() + kGammeltNavn;
    return !platform::PathExists(AutostartNyFil()) && platform::PathExists(gammel) ? gammel
                                                                                   : AutostartNyFil();
}

QString AutostartLes()
{
    QByteArray innhold;
    try {
        innhold = platform::ReadWholeFile(AutostartFil());
    } catch (const platform::VbError&) {
        return {};
    }
    const QHash<QString, QString> nokler = Nokler(innhold);
    // The desktop's own settings turn an entry off with these keys instead of deleting it.
    if (Er(nokler.value(QStringLiteral("Hidden")), "true") ||
        Er(nokler.value(QStringLiteral("X-GNOME-Autostart-enabled")), "false"))
        return {};
    return nokler.value(QStringLiteral("Exec"));
}

bool AutostartSkriv(bool bFjern)
{
    const QString gammel = AutostartMappe() + kGammeltNavn;
    if (bFjern)
        return Fjern(AutostartNyFil()) && Fjern(gammel);
    // The entry replaces one under the old name, which goes once the new one is written.
    const std::optional<QByteArray> innhold = NyOppforing();
    return innhold && Skriv(AutostartNyFil(), *innhold) && Fjern(gammel);
}

QString ExecTekst(const QString& program)
{
    // Inside double quotes only these four keep a meaning of their own; "%" starts a field code.
    QString tekst;
    for (QChar tegn : program) {
        if (QStringLiteral("\"`$\\").contains(tegn))
            tekst += QLatin1Char('\\');
        tekst += tegn;
        if (tegn == QLatin1Char('%'))
            tekst += QLatin1Char('%');
    }
    return QLatin1Char('"') + tekst + QLatin1Char('"');
}

} // namespace holtra
