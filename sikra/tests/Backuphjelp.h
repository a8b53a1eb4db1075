#pragma once

#include "sikra/Malliste.h"
#include "sikra/frmBackup.h"
#include "sikra/modBackup.h"
#include "sikra/tests/Vinduhjelp.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "platform/files/Attributes.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

namespace sikra_test {

// A dialog answerer that also lets the test act when a message box is asked (lift a limit,
// press a key), before the scripted answer is given.
class KrokSvarer : public platform::DialogAnswerer {
public:
    std::function<void(const QString& tekst)> krok;

    int msgBox(QWidget* eier, const QString& tekst, int stil, const QString& tittel) override
    {
        if (krok)
            krok(tekst);
        return DialogAnswerer::msgBox(eier, tekst, stil, tittel);
    }
};

class ScopedKrokSvarer {
public:
    ScopedKrokSvarer()
    {
        auto svarer = std::make_unique<KrokSvarer>();
        svarer_ = svarer.get();
        forrige_ = platform::DialogService::install(std::move(svarer));
    }
    ~ScopedKrokSvarer() { platform::DialogService::install(std::move(forrige_)); }
    ScopedKrokSvarer(const ScopedKrokSvarer&) = delete;
    ScopedKrokSvarer& operator=(const ScopedKrokSvarer&) = delete;
    KrokSvarer* operator->() { return svarer_; }
    KrokSvarer& operator*() { return *svarer_; }

    // The texts of the message boxes asked, in order.
    QStringList tekster() const
    {
        QStringList tekster;
        for (const platform::DialogQuestion& sporsmal : svarer_->questions())
            tekster.append(sporsmal.text);
        return tekster;
    }

private:
    KrokSvarer* svarer_;
    std::unique_ptr<platform::DialogService> forrige_;
};

// Catches what the window would open in the desktop's viewers.
class Apnet : public QObject {
    Q_OBJECT
public:
    QList<QUrl> adresser;
public slots:
    void apne(const QUrl& adresse) { adresser.append(adresse); }
};

// The backup window, showing the template of that name.
inline std::unique_ptr<sikra::frmBackup> ApneMal(const QString& mal)
{
    auto vindu = std::make_unique<sikra::frmBackup>(QString());
    Vis(*vindu);
    QComboBox* velger = Finn<QComboBox>(*vindu, "cboMal");
    velger->setCurrentIndex(velger->findText(mal));
    return vindu;
}

// A source folder "kilde" and a target folder "backup" in the test's own folder, templates
// for them, and the backup window that runs them.
class Backuptest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        QDir().mkpath(kilde());
        QDir().mkpath(mottaker());
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &apnet_, "apne");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        TempHome::TearDown();
    }

    QString kilde() const { return root() + "/kilde"; }
    QString mottaker() const { return root() + "/backup"; }
    // Where a plain backup of "kilde" puts its files.
    QString kopi() const { return mottaker() + "/Backup av kilde"; }

    QString skriv(const QString& relativ, const QByteArray& innhold) const
    {
        return writeFile("kilde/" + relativ, innhold);
    }

    struct Mal {
        QString navn{};
        bool endrede = false;
        bool zip = false;
        bool underkat = true;
        QString fra{};
        QString til{};
    };
    // The templates file, one line per template; folders default to "kilde" and "backup".
    void skrivMaler(const QList<Mal>& maler) const
    {
        QString tekst;
        for (const Mal& mal : maler) {
            const QString fra = mal.fra.isEmpty() ? kilde() + "/" : mal.fra;
            const QString til = mal.til.isEmpty() ? mottaker() + "/" : mal.til;
            tekst += QStringLiteral("\"%1\",\"%2\",\"%3\",%4,%5,\"\",%6\r\n")
                         .arg(mal.navn, fra, til)
                         .arg(mal.underkat ? -1 : 0)
                         .arg(mal.endrede ? -1 : 0)
                         .arg(mal.zip ? -1 : 0);
        }
        QFile fil(sikra::BackupMalFil());
        ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
        fil.write(tekst.toUtf8());
    }

    // The window, showing the template of that name.
    static std::unique_ptr<sikra::frmBackup> apne(const QString& mal) { return ApneMal(mal); }

    static QString logg(const QString& navn)
    {
        return QString::fromUtf8(readFile(sikra::DataMappe() + "/" + navn));
    }
    // The log with every date and time of a run written as "<tid>".
    static QString loggUtenTid(const QString& navn)
    {
        static const QRegularExpression tid(
            QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}   kl\\. \\d\\d:\\d\\d:\\d\\d"));
        return logg(navn).replace(tid, QStringLiteral("<tid>"));
    }

    // The files of the result list, in its order.
    static QStringList listet(const sikra::frmBackup& vindu)
    {
        zqFileList* liste = Finn<zqFileList>(vindu, "lvw1");
        QStringList filer;
        for (int i = 1; i <= liste->GetCount(); ++i)
            filer.append(liste->GetFile(i));
        return filer;
    }

    // Every file below a folder, as relative paths.
    static QStringList filerUnder(const QString& mappe)
    {
        QStringList filer;
        QDirIterator it(mappe, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            filer.append(QDir(mappe).relativeFilePath(it.next()));
        filer.sort();
        return filer;
    }

    // Presses Esc in the window, where its focus is, as soon as `klar` holds; `etterpaa` runs
    // right after the press, when the stop wish is set.
    static std::unique_ptr<QTimer> escNar(sikra::frmBackup& vindu, std::function<bool()> klar,
                                          std::function<void()> etterpaa = {})
    {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(0);
        QTimer* t = timer.get();
        QObject::connect(
            t, &QTimer::timeout, &vindu, [t, &vindu, klar = std::move(klar), etterpaa = std::move(etterpaa)] {
                if (!klar())
                    return;
                t->stop();
                QTest::keyClick(vindu.focusWidget() ? vindu.focusWidget() : &vindu, Qt::Key_Escape);
                if (etterpaa)
                    etterpaa();
            });
        t->start();
        return timer;
    }

    // Presses Esc in the window once the copy has settled its first file.
    static std::unique_ptr<QTimer> escUnderKopien(sikra::frmBackup& vindu)
    {
        return escNar(vindu, [&vindu] { return Finn<zqProgress>(vindu, "pgr1")->Value() >= 1; });
    }

    // Presses Esc in the window once the zip library has announced its first file.
    static std::unique_ptr<QTimer> escUnderZip(sikra::frmBackup& vindu)
    {
        return escNar(vindu, [&vindu] {
            return Finn<zqShadeBox>(vindu, "shbStatus")->Text().startsWith("Legger til i zip: ");
        });
    }

    const QList<QUrl>& apnet() const { return apnet_.adresser; }

private:
    Apnet apnet_;
};

// The files a run log names as saved, in order.
inline QStringList LoggedeFiler(const QString& tekst)
{
    QStringList filer;
    for (const QString& linje : tekst.split("\r\n")) {
        if (linje.startsWith("  "))
            filer.append(linje.mid(2));
    }
    return filer;
}

// The report questions a run may end with.
inline const QString SeLoggen = QStringLiteral("\nVil du se loggfilen for detaljer?");

} // namespace sikra_test
