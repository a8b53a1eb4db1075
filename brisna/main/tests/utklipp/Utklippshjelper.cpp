// A second program on the same X display that the clipboard tests talk to, written as the
// desktop's file managers write and read file lists, without the suite's own clipboard code.
//   Utklippshjelper les                  prints the markers and addresses on the clipboard
//   Utklippshjelper klipp|kopier PATH…   offers the files with the GNOME cut or copy marker
//   Utklippshjelper kde-klipp PATH…      offers the files with the KDE cut marker
// (each PATH percent-encoded, as it stands in a file address)
// An offering helper prints "klar" once it owns the clipboard and serves it until it loses
// it or 60 seconds have passed.
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

const QString Gnome = QStringLiteral("x-special/gnome-copied-files");
const QString Kde = QStringLiteral("application/x-kde-cutselection");
const QString UriListe = QStringLiteral("text/uri-list");

void Skriv(const QByteArray& linje)
{
    std::fwrite(linje.constData(), 1, size_t(linje.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int Les()
{
    QElapsedTimer klokke;
    klokke.start();
    const QMimeData* data = nullptr;
    while (klokke.elapsed() < 10000) {
        data = QGuiApplication::clipboard()->mimeData();
        if (data != nullptr && data->hasFormat(UriListe))
            break;
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    if (data == nullptr || !data->hasFormat(UriListe))
        return 1;
    Skriv("gnome:" + data->data(Gnome).split('\n').value(0));
    Skriv("kde:" + data->data(Kde).trimmed());
    for (const QByteArray& uri : data->data(UriListe).split('\n'))
        if (!uri.trimmed().isEmpty())
            Skriv("uri:" + uri.trimmed());
    return 0;
}

// The files come percent-encoded, as they stand in their addresses, so any name's bytes pass.
int Tilby(const QByteArray& modus, char** filer, int antall)
{
    QByteArrayList uris;
    for (int i = 0; i < antall; ++i)
        uris << "file://" + QByteArray(filer[i]);
    auto* data = new QMimeData;
    data->setData(UriListe, uris.join("\r\n") + "\r\n");
    if (modus == "kde-klipp")
        data->setData(Kde, "1");
    else
        data->setData(Gnome, (modus == "klipp" ? "cut\n" : "copy\n") + uris.join('\n'));
    QClipboard* utklipp = QGuiApplication::clipboard();
    utklipp->setMimeData(data);
    QObject::connect(utklipp, &QClipboard::dataChanged, qApp, [utklipp] {
        if (!utklipp->ownsClipboard())
            QCoreApplication::quit();
    });
    QTimer::singleShot(60000, qApp, &QCoreApplication::quit);
    QTimer::singleShot(0, qApp, [] { Skriv("klar"); });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Qt has taken its own options (-platform) out of argv.
    if (argc >= 2 && QByteArray(argv[1]) == "les")
        return Les();
    if (argc >= 3)
        return Tilby(argv[1], argv + 2, argc - 2);
    return 2;
}
