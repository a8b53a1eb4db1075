#pragma once

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/tests/UtvalgFixtur.h"
#include "brisna/media/frmFilm.h"
#include "brisna/media/modVolume.h"

#include "platform/files/NativeFiles.h"
#include "platform/media/MciInterpreter.h"
#include "platform/testing/MediaFixtures.h"

#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace film_test {

// The player over media the test makes in a list folder named by plain or Latin-1 bytes,
// playing through the interpreter with no sound or picture out.
class FilmFixtur : public utvalg_test::UtvalgFixtur {
protected:
    void SetUp() override
    {
        UtvalgFixtur::SetUp();
        brisna::SetWaveVolume("10");
        brisna::Tilstand().ListeType = QStringLiteral("filer");
        brisna::Tilstand().AktivSti = mappe + u'/';
        filmappe = path(QStringLiteral("Musikk ø/x")).chopped(2);
    }
    void TearDown() override
    {
        vindu.reset();
        brisna::SetWaveVolume("100");
        UtvalgFixtur::TearDown();
    }

    brisna::frmFilm& Apne(const QStringList& filbuffer = {})
    {
        brisna::Tilstand().Filbuffer = filbuffer;
        vindu = std::make_unique<brisna::frmFilm>(hoved, mci);
        vindu->Form_Load();
        return *vindu;
    }
    void Lukk()
    {
        vindu->close();
        vindu.reset();
    }

    // A sound file in the media folder (a play list holds only names its UTF-8 text can
    // hold), or in the folder given.
    QString wav(const QString& navn, int ms = 3000, const QString& i = {}) const
    {
        return media_fixtures::WriteWav((i.isEmpty() ? filmappe : i) + u'/' + navn, ms);
    }
    // A sound file ending in an ID3v1 record of the texts given.
    QString mp3(const QString& navn, const QByteArray& tittel, const QByteArray& artist,
                const QByteArray& album, const QString& i = {}) const
    {
        const QString sti = wav(navn, 6000, i);
        const auto felt = [](const QByteArray& tekst, int bredde) {
            return tekst.leftJustified(bredde, '\0', true);
        };
        const QByteArray tag = "TAG" + felt(tittel, 30) + felt(artist, 30) + felt(album, 30) +
                               felt("2001", 4) + felt({}, 30) + QByteArray(1, '\x0c');
        platform::WriteFileAtomically(sti, platform::ReadWholeFile(sti) + tag);
        return sti;
    }
    QString tekstfil(const QString& navn) const
    {
        const QString sti = filmappe + u'/' + navn;
        platform::WriteFileAtomically(sti, "tekst");
        return sti;
    }

    QStringList kolonne(int k) const
    {
        QStringList tekster;
        for (int i = 0; i < vindu->lvw1->topLevelItemCount(); ++i)
            tekster << vindu->lvw1->topLevelItem(i)->text(k);
        return tekster;
    }
    QStringList stier() const
    {
        QStringList tekster;
        for (int rad = 1; rad <= vindu->lvw1->topLevelItemCount(); ++rad)
            tekster << vindu->RadSti(rad);
        return tekster;
    }
    void ventPaLengder() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !vindu->LengdeFylles(); }, 20000));
    }
    void ventPaSpill() const
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return vindu->Motor().MediaTilstede && !vindu->Motor().Fader(); }, 5000));
    }

    QString filmappe;
    platform::MciInterpreter mci;
    std::unique_ptr<brisna::frmFilm> vindu;
};

} // namespace film_test
