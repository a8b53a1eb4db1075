/*
 * Gathers facts about the machine and its system and adds them as lines of text to a list widget.
 * FyllSystemliste reads the memory figures and the system's version first, then runs one step for
 * each group of lines. Each step writes to a list of its own through Steg, so a group that fails
 * with a VbError drops out whole while the others stand. The finished lines are appended in one
 * go, after whatever the widget already holds. The functions after it turn the platform's raw
 * processor, network and printer data into text for the steps.
 */
#include "brisna/main/Systemliste.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "platform/system/SystemInfo.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QVariant>

namespace brisna {

namespace {

const QString Innrykk = QStringLiteral("     ");
// GetIpAddress ends its lines with this and Nettverk splits them at it, so both must go on using
// the same text.
const QString CrLf = QStringLiteral("\r\n");

QString Post(const QString& etikett, const QString& verdi)
{
    return Innrykk + etikett + u'\t' + verdi;
}

// Whole kilobytes, rounded down: 2047 bytes count as 1.
QString Kb(double byte)
{
    return platform::Format(std::floor(byte / 1024.0), QStringLiteral("#,#"));
}

// A step whose fact cannot be read leaves its lines out.
void Steg(QStringList& linjer, const std::function<void(QStringList&)>& steg)
{
    // The step fills a separate list, so lines it wrote before throwing are dropped with the rest.
    // Only VbError is caught; other exceptions go on to the caller.
    QStringList nye;
    try {
        steg(nye);
    } catch (const platform::VbError&) {
        return;
    }
    linjer += nye;
}

void Diverse(QStringList& l)
{
    l << QStringLiteral("Diverse") << Post(QStringLiteral("Brukernavn:  "), GetLoginName());
    // A width of 0 stands for an unknown work area, and the height is then not asked for.
    const qint32 bredde = GetWorkArea(0);
    l << Post(QStringLiteral("Arbeidsflate: "),
              bredde == 0 ? QStringLiteral("Ukjent")
                          : QString::number(bredde) + QStringLiteral(" x ") +
                                QString::number(GetWorkArea(1)) + QStringLiteral(" punkter."));
    // Qt gives null when there is no screen; the line is then left out.
    if (const QScreen* skjerm = QGuiApplication::primaryScreen())
        l << Post(QStringLiteral("Skjerm oppl.: "),
                  QString::number(skjerm->geometry().width()) + QStringLiteral(" x ") +
                      QString::number(skjerm->geometry().height()) + QStringLiteral(" punkter."));
    l << Post(QStringLiteral("Farger:           "), GetColorDepth(platform::ColourDepth(), 1).toString());
}

void Cpu(QStringList& l)
{
    l << QString() << QStringLiteral("CPU")
      << Post(QStringLiteral("Antall:            "), GetProcessorInfo(0) + QStringLiteral(" stk."));
    const QString navn = Prosessornavn().trimmed();
    // "(ukjent)" is what Prosessornavn returns when the name is empty. The two texts must stay
    // alike, or the placeholder would be shown as a name instead of the type line.
    if (!navn.isEmpty() && navn != QStringLiteral("(ukjent)"))
        l << Post(QStringLiteral("Navn:            "), navn + u'.');
    else
        l << Post(QStringLiteral("Type:            "), GetProcessorInfo(1) + u'.');
    l << Post(QStringLiteral("Modell:           "), Prosessorbeskrivelse() + u'.');
}

void Nettverk(QStringList& l)
{
    QString type;
    // The call fills `type` by reference, and the condition is finished before the chosen branch
    // runs, so the text is ready when it is appended.
    const QString internett =
        Internettilkobling(type) ? QStringLiteral("Oppkobling via ") + type : QStringLiteral("Nei");
    // Added before the check, so a machine without a network still gets this blank line between
    // the groups.
    l << QString();
    if (!IsNetworkPresent())
        return;
    // A text that is no number converts to 0 and therefore stops here too.
    if (Tilstand().OSInfo[0].toInt() < 3) {
        l << QString();
        return;
    }
    l << QStringLiteral("Nettverk\t\tJa") << QStringLiteral("Internet \t\t") + internett;
    const QString adresser = GetIpAddress();
    if (!adresser.isEmpty()) {
        l << QString() << QStringLiteral("IP adresser");
        QStringList rader = adresser.split(CrLf);
        // The text ends with a line break, so the split leaves an empty last element: two lines
        // give three parts. Without this an indented blank row would be listed.
        if (rader.last().isEmpty())
            rader.removeLast();
        for (const QString& rad : rader)
            l << Innrykk + rad;
    }
    l << QString();
}

void Systemet(QStringList& l)
{
    // Called in a statement of its own so that it runs before OSInfo[1] is read; inside the chain
    // below, the name would be read first.
    const QString versjon = FinnOS();
    l << QStringLiteral("Operativsystem") << Post(QStringLiteral("Navn:            "), Tilstand().OSInfo[1])
      << Post(QStringLiteral("Versjons nr.: "), versjon) << QString();
}

void Skriver(QStringList& l)
{
    // Skriverlinjer returns three elements on each of its paths, which the fixed indexes below
    // depend on.
    const QStringList deler = Skriverlinjer(platform::DefaultPrinterDevice());
    l << QStringLiteral("Standerskriver") << Post(QStringLiteral("Navn:    "), deler[0])
      << Post(QStringLiteral("Spooler: "), deler[1]) << Post(QStringLiteral("Port:    "), deler[2])
      << QString();
}

void Stier(QStringList& l)
{
    // The system has no folder of system files here: its line is left out.
    l << QStringLiteral("Stier") << Post(QStringLiteral("System: "), GetWindowsFolder())
      << Post(QStringLiteral("Temp: "), GetTempFolder()) << QString();
}

void Minne(QStringList& l, const QString& overskrift, quint64 total, quint64 ledig, bool medMb)
{
    QString totalt = Kb(double(total)) + QStringLiteral(" KB.");
    if (medMb)
        totalt += QStringLiteral(" (") + QString::number(total / 1024 / 1024) + QStringLiteral(" MB.)");
    // Both figures are rounded down before the subtraction, so used and free add up to the total
    // shown. With 4096 bytes in all and 1500 free this gives 4 - 1 = 3, where rounding the
    // difference of 2596 bytes would give 2.
    const double brukt = std::floor(double(total) / 1024.0) - std::floor(double(ledig) / 1024.0);
    l << overskrift << Post(QStringLiteral("Totalt: "), totalt)
      << Post(QStringLiteral("Ledig: "), Kb(double(ledig)) + QStringLiteral(" KB."))
      << Post(QStringLiteral("Brukt: "),
              platform::Format(brukt, QStringLiteral("#,#")) + QStringLiteral(" KB."))
      << QString();
}

} // namespace

void FyllSystemliste(QListWidget* lst1)
{
    qint32 last = 0;
    quint64 totalFysisk = 0, ledigFysisk = 0, totalSide = 0, ledigSide = 0, totalVirtuelt = 0,
            ledigVirtuelt = 0;
    // The figures count only when this succeeds; otherwise both memory groups are left out below.
    const bool minne =
        MinneStatus(last, totalFysisk, ledigFysisk, totalSide, ledigSide, totalVirtuelt, ledigVirtuelt);
    // The network's lines ask for the system's version.
    FinnOS();
    QStringList linjer;
    // The order here is the order of the groups in the list.
    for (const auto& steg : {Diverse, Cpu, Nettverk, Systemet, Skriver, Stier})
        Steg(linjer, steg);
    if (minne) {
        Steg(linjer,
             [&](QStringList& l) { Minne(l, QStringLiteral("Minne"), totalFysisk, ledigFysisk, true); });
        Steg(linjer,
             [&](QStringList& l) { Minne(l, QStringLiteral("Vekslefil"), totalSide, ledigSide, true); });
    }
    lst1->addItems(linjer);
}

QString Prosessornavn()
{
    const QString navn = platform::ReadProcessorInfo().name;
    return navn.isEmpty() ? QStringLiteral("(ukjent)") : navn;
}

QString Prosessorbeskrivelse()
{
    const platform::ProcessorInfo info = platform::ReadProcessorInfo();
    return QStringLiteral("x86 compatible ") + info.vendor + QStringLiteral(", family ") +
           QString::number(info.family) + QStringLiteral(" model ") + QString::number(info.model) +
           QStringLiteral(" stepping ") + QString::number(info.stepping);
}

bool Internettilkobling(QString& sType)
{
    const int flagg = platform::ReadNetwork().connection;
    const std::pair<int, const char*> typer[] = {{platform::ConnectionLan, "LAN"},
                                                 {platform::ConnectionModem, "Modem"},
                                                 {platform::ConnectionProxy, "Proxy"},
                                                 {platform::ConnectionOffline, "Offline"},
                                                 {platform::ConnectionConfigured, "Configured"}};
    // The first match in the table's order wins: with both the LAN and the modem bit set, the type
    // is "LAN". When a flag is set but none of these five, the function still returns true and
    // sType keeps what the caller put in it.
    for (const auto& [bit, navn] : typer) {
        if ((flagg & bit) != 0) {
            sType = QString::fromLatin1(navn);
            break;
        }
    }
    return flagg != 0;
}

QString GetIpAddress()
{
    const QList<platform::IpAddressRow> rader = platform::ReadNetwork().addresses;
    if (rader.isEmpty())
        return {};
    // A heading and a rule of dashes come first, then two lines and a rule of asterisks for each
    // address. Without addresses the text is empty, by which Nettverk knows to leave the group
    // out.
    QString tekst = QString::number(rader.size()) + QStringLiteral("  IP adresser funnet på denne pc.") +
                    CrLf + QString(55, u'-') + CrLf;
    for (const platform::IpAddressRow& rad : rader)
        tekst += QStringLiteral("IP adresse          : ") + AddressToString(rad.address) + CrLf +
                 QStringLiteral("Nettverksmaske : ") + AddressToString(rad.mask) + CrLf + QString(41, u'*') +
                 CrLf;
    return tekst;
}

// The highest byte is written first: 0x01020304 gives the parts 1, 2, 3 and 4 in that order, so
// the value must come with the address's first part on top.
QString AddressToString(quint32 lAdresse)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(lAdresse >> 24)
        .arg((lAdresse >> 16) & 0xFF)
        .arg((lAdresse >> 8) & 0xFF)
        .arg(lAdresse & 0xFF);
}

// Cuts the printer's device text at its first two commas into name, spooler and port. Parts that
// are missing come back empty, and a third comma stays in the port.
QStringList Skriverlinjer(const QString& sEnhet)
{
    // An empty device gets a placeholder name, so the name line always has a text.
    const QString enhet = sEnhet.isEmpty() ? QStringLiteral("xxx") : sEnhet;
    const qsizetype forste = enhet.indexOf(u',');
    const qsizetype andre = forste < 0 ? -1 : enhet.indexOf(u',', forste + 1);
    if (forste < 0)
        return {enhet, QString(), QString()};
    if (andre < 0)
        return {enhet.left(forste), enhet.mid(forste + 1), QString()};
    // For "A4,win,LPT1" the commas are at 2 and 6, so the middle part starts at 3 and is 6 - 2 - 1
    // = 3 characters long: "win".
    return {enhet.left(forste), enhet.mid(forste + 1, andre - forste - 1), enhet.mid(andre + 1)};
}

} // namespace brisna
