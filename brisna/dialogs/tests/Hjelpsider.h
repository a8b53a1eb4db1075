#pragma once

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/TempHome.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace brisna_test {

// A help folder and a data folder of their own for each test, pages written as RTF.
class Hjelpsider : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        forrigeMeldinger_ = qInstallMessageHandler(&Hjelpsider::Melding);
        brisna::TilstandNullstill();
        brisna::FargeTemaPalettTom();
        brisna::FargeTemaSett(0);
        brisna::BrisnaTilstand& t = brisna::Tilstand();
        t.HlpMappe = path(QStringLiteral("Hlp/x")).chopped(1);
        t.DataMappe = path(QStringLiteral("Data/x")).chopped(2);
        t.ResMappe = platform::ResFolder() + QStringLiteral("/");
    }

    void TearDown() override
    {
        qInstallMessageHandler(forrigeMeldinger_);
        TempHome::TearDown();
    }

    // A page whose body is plain text (RTF-escaped here), dated as given.
    QString Side(const QString& navn, const QString& tekst, const QDateTime& dato = {}) const
    {
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
        for (const QChar ch : tekst) {
            if (ch == u'\n')
                rtf += "\\par ";
            else if (ch == u'{' || ch == u'}' || ch == u'\\')
                rtf += '\\' + QByteArray(1, char(ch.unicode()));
            else if (ch.unicode() < 0x80)
                rtf += char(ch.unicode());
            else
                rtf += "\\u" + QByteArray::number(ch.unicode()) + '?';
        }
        rtf += "}";
        const QString sti = RtfSide(navn, rtf);
        if (dato.isValid())
            SettDato(sti, dato);
        return sti;
    }

    // A page written as the RTF given.
    static QString RtfSide(const QString& navn, const QByteArray& rtf)
    {
        const QString sti = brisna::Tilstand().HlpMappe + navn;
        platform::WriteFileAtomically(sti, rtf);
        return sti;
    }

    static void SettDato(const QString& sti, const QDateTime& dato)
    {
        const timespec tider[2] = {{dato.toSecsSinceEpoch(), 0}, {dato.toSecsSinceEpoch(), 0}};
        ::utimensat(AT_FDCWD, platform::EncodeFileName(sti).constData(), tider, 0);
    }

    // The real help pages, copied into the test's help folder.
    void KopierHjelpen() const
    {
        const QString fra = platform::HlpFolder() + QStringLiteral("/");
        for (const platform::FolderEntry& post : platform::ReadFolder(fra))
            platform::WriteFileAtomically(brisna::Tilstand().HlpMappe + post.name,
                                          platform::ReadWholeFile(fra + post.name));
    }

private:
    // The off-screen platform cannot pass a window's size bounds on or raise a window, and
    // says so each time; every other message goes through.
    static void Melding(QtMsgType type, const QMessageLogContext& sted, const QString& tekst)
    {
        if (tekst == QStringLiteral("This plugin does not support propagateSizeHints()") ||
            tekst == QStringLiteral("This plugin does not support raise()"))
            return;
        if (forrigeMeldinger_ != nullptr)
            forrigeMeldinger_(type, sted, tekst);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, sted, tekst)));
    }

    static inline QtMessageHandler forrigeMeldinger_ = nullptr;
};

} // namespace brisna_test
