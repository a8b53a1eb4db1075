/*
 * Drives the delete dialog through its opener and checks the summary text, the returned answer,
 * the stored confirmation choice and the trash icon. An answerer is set up before the dialog
 * opens, its callback works the controls while apne is still running, and apne's return value
 * lands in svar_ for the test to read afterwards. The remembered choice is read straight from the
 * settings store, apart from the dialog.
 */
#include "brisna/dialogs/frmSlett.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/dialogs/tests/Hjelpsider.h"

#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeBox.h"
#include "platform/files/Trash.h"
#include "platform/text/Settings.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class frmSlettTest : public brisna_test::Hjelpsider {
protected:
    // Opens the dialog through its opener and works it as the user would: the permanent
    // option and the confirmation box clicked when asked, then OK or Avbryt.
    QString Apne(bool permanent, bool klikkBekreftelser, bool ok,
                 const brisna::SlettForesporsel& foresporsel = {QStringLiteral("a.txt"), 1})
    {
        QString oppsummering;
        platform::ScopedDialogAnswerer svar;
        // Must be registered before apne is called: the answer is apne's return value, so a click
        // made after that call would come too late.
        svar->answerExec([&](QDialog& vindu) {
            if (permanent)
                Klikk(vindu, QStringLiteral("chkSlett(1)"));
            if (klikkBekreftelser)
                Klikk(vindu, QStringLiteral("chkBekreftelser"));
            // Read after the option clicks and before the closing click, so it is the text for the
            // choice just made.
            oppsummering = vindu.findChild<zqShadeBox*>(QStringLiteral("shbStatus"))->Text();
            Klikk(vindu, ok ? QStringLiteral("cmdOk") : QStringLiteral("cmdAvbryt"));
        });
        svar_ = brisna::SlettApner().apne(hoved_, foresporsel);
        return oppsummering;
    }

    static void Klikk(QDialog& vindu, const QString& navn)
    {
        // A missing control fails here by name. ASSERT_NE needs a void function and leaves only
        // this one, not the calling test.
        QWidget* kontroll = vindu.findChild<QWidget*>(navn);
        ASSERT_NE(kontroll, nullptr) << navn.toStdString();
        QTest::mouseClick(kontroll, Qt::LeftButton, {}, kontroll->rect().center());
    }

    static QString Lagret()
    {
        // The default <ingen> tells nothing stored apart from a stored False.
        return platform::GetSetting(brisna::ProgramTittel, QStringLiteral("Tilpass"),
                                    QStringLiteral("SlettBekreft"), QStringLiteral("<ingen>"));
    }

    brisna_test::FalskHovedvindu hoved_;
    brisna::SlettSvar svar_;
};

struct Oppsummering {
    QByteArray navn; // the bytes of the name handed over
    qint32 antall;
    bool permanent;
    QString forventet;
};

// A single item is named whatever its name reads like; several are counted.
TEST_F(frmSlettTest, OppsummeringNavnerEttElementOgTellerFlere)
{
    // The count picks the wording, not the text: 7 with count 1 is named, 12 with count 12 is
    // counted. The last name is split because \xe5 followed by b would be read as one longer hex
    // escape; its two Latin-1 bytes are expected as U+FFFD.
    const Oppsummering tilfeller[] = {
        {"bilde.jpg", 1, false, QStringLiteral("Flytter bilde.jpg til papirkurven.")},
        {"bilde.jpg", 1, true, QStringLiteral("Sletter bilde.jpg permanent, kan ikke angre.")},
        {"12", 12, false, QStringLiteral("Flytter 12 elementer til papirkurven.")},
        {"12", 12, true, QStringLiteral("Sletter 12 elementer permanent, kan ikke angre.")},
        {"7", 1, false, QStringLiteral("Flytter 7 til papirkurven.")},
        {"0", 1, false, QStringLiteral("Flytter 0 til papirkurven.")},
        {"0", 1, true, QStringLiteral("Sletter 0 permanent, kan ikke angre.")},
        {"bl\xe5"
         "b\xe6r.jpg",
         1, false, QStringLiteral("Flytter bl\uFFFDb\uFFFDr.jpg til papirkurven.")},
    };
    for (const Oppsummering& t : tilfeller) {
        SCOPED_TRACE(t.forventet.toStdString());
        EXPECT_EQ(Apne(t.permanent, false, true, {platform::DecodeFileName(t.navn), t.antall}), t.forventet);
        EXPECT_TRUE(svar_.OK);
        EXPECT_EQ(svar_.Permanent, t.permanent);
    }
}

// Only the confirmation choice is remembered: every opening starts with the trash chosen.
TEST_F(frmSlettTest, ApnerAlltidMedPapirkurvenValgt)
{
    Apne(true, false, true);
    // Unless the first answer was permanent, the second opening could not show that the choice is
    // forgotten.
    ASSERT_TRUE(svar_.Permanent);
    // Apne hands back only the summary, so this opening has its own callback to read the trash
    // option before closing.
    platform::ScopedDialogAnswerer svar;
    bool papirkurv = false;
    svar->answerExec([&](QDialog& vindu) {
        papirkurv = vindu.findChild<zqCheckBox*>(QStringLiteral("chkSlett(0)"))->Value();
        Klikk(vindu, QStringLiteral("cmdAvbryt"));
    });
    svar_ = brisna::SlettApner().apne(hoved_, {QStringLiteral("a.txt"), 1});
    EXPECT_TRUE(papirkurv);
    EXPECT_FALSE(svar_.OK);
    EXPECT_FALSE(svar_.Permanent);
}

struct Bekreftelse {
    const char* lagretFor; // nullptr: nothing stored yet
    bool klikk;
    bool ok;
    QString lagretEtter;
    // Compared only in rows that end in OK.
    bool utenBekreftelse;
};

// Avbryt stores nothing even after the box was changed; OK stores the box, changed or not.
TEST_F(frmSlettTest, BekreftelsesvalgetLagresBareVedOk)
{
    // A click flips the box from its stored state: True becomes False. Nothing stored counts as
    // unticked, so OK alone writes False.
    const Bekreftelse tilfeller[] = {
        {nullptr, true, false, QStringLiteral("<ingen>"), false},
        {"True", true, false, QStringLiteral("True"), true},
        {nullptr, false, true, QStringLiteral("False"), false},
        {"True", false, true, QStringLiteral("True"), true},
        {"True", true, true, QStringLiteral("False"), false},
        {"False", true, true, QStringLiteral("True"), true},
    };
    for (const Bekreftelse& t : tilfeller) {
        SCOPED_TRACE(std::string(t.lagretFor ? t.lagretFor : "-") + (t.klikk ? " klikk" : "") +
                     (t.ok ? " OK" : ""));
        // The rows share one store. The second row leaves True behind, and without this the third,
        // which expects False from an empty store, would start ticked.
        platform::DeleteSetting(brisna::ProgramTittel, QStringLiteral("Tilpass"),
                                QStringLiteral("SlettBekreft"));
        if (t.lagretFor != nullptr)
            brisna::Lagre(brisna::innstilling::SlettBekreft, QString::fromLatin1(t.lagretFor));
        Apne(false, t.klikk, t.ok);
        EXPECT_EQ(Lagret(), t.lagretEtter);
        EXPECT_EQ(svar_.OK, t.ok);
        if (t.ok) {
            EXPECT_EQ(svar_.UtenBekreftelse, t.utenBekreftelse);
        }
    }
}

// The trash option shows the full trash while the home trash holds anything.
TEST_F(frmSlettTest, PapirkurvikonetViserOmPapirkurvenHarInnhold)
{
    // Builds a new dialog on each call, so the second reading can see the file written after the
    // first.
    const auto ikon = [] {
        brisna::frmSlett vindu;
        return vindu.findChild<QLabel*>(QStringLiteral("imgSlett(0)"))->property("ikonnavn").toString();
    };
    EXPECT_EQ(ikon(), QStringLiteral("user-trash"));
    writeFile(QStringLiteral("data/Trash/files/gammel.txt"), "x");
    // Confirms that the trash looked in is the one under the test's data folder; a bare file there
    // is enough, with no trashinfo record beside it.
    EXPECT_EQ(platform::HomeTrashFolder(), dataHome() + QStringLiteral("/Trash"));
    EXPECT_EQ(ikon(), QStringLiteral("user-trash-full"));
}

} // namespace
