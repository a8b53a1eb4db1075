/*
 * Checks how LagArbeidsliste builds a list and reports its progress, using a window that records
 * instead of drawing. The function under test calls a maker for the entries and sends its percent
 * texts to the window, whose records are then compared with the expected ones.
 */
#include "sikra/Backupkjoring.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A backup window that only writes down what it was asked to show.
class Opptaker : public sikra::Backupvindu {
public:
    QWidget* Eier() override { return nullptr; }
    void VisStatus(const QString& tekst) override { vist.append(tekst); }
    // Shares the list of texts with VisStatus, but only this method records a value.
    void VisFremgang(const QString& tekst, int verdi, bool) override
    {
        vist.append(tekst);
        verdier.append(verdi);
    }
    void StartFremdrift(int) override {}
    void SkjulFremdrift() override {}
    void GiPlass() override {}
    void LagreSistKjort(const QString&) override {}

    QStringList vist;
    QList<int> verdier;
};

struct Liste {
    qsizetype antall;
    QStringList vist;
};

TEST(Arbeidsliste, TellsEachWholePercentOnceWhileTheListIsMade)
{
    // The percent counts the entries made so far, rounded to the nearest whole: 1 of 3 gives 33, 2
    // of 3 gives 67. An empty list tells nothing.
    const Liste tilfeller[] = {
        {1, {"Klargjør kildebuffer. 100%"}},
        {3, {"Klargjør kildebuffer. 33%", "Klargjør kildebuffer. 67%", "Klargjør kildebuffer. 100%"}},
        {0, {}},
    };
    for (const Liste& t : tilfeller) {
        Opptaker vindu;
        const QStringList liste = sikra::LagArbeidsliste(vindu, "Klargjør kildebuffer. ", t.antall,
                                                         [](qsizetype i) { return QString::number(i * 10); });
        ASSERT_EQ(liste.size(), t.antall);
        for (qsizetype i = 0; i < t.antall; ++i)
            EXPECT_EQ(liste.at(i), QString::number(i * 10));
        EXPECT_EQ(vindu.vist, t.vist) << t.antall;
    }

    Opptaker vindu;
    sikra::LagArbeidsliste(vindu, "Klargjør destinasjonsbuffer. ", 20000,
                           [](qsizetype) { return QString(); });
    ASSERT_EQ(vindu.vist.size(), 101) << "a text for each whole percent, not one per entry";
    EXPECT_EQ(vindu.vist.constFirst(), "Klargjør destinasjonsbuffer. 0%");
    EXPECT_EQ(vindu.vist.constLast(), "Klargjør destinasjonsbuffer. 100%");
    // As many values as texts, so each text came through VisFremgang.
    EXPECT_EQ(vindu.verdier, QList<int>(101, 0)) << "the progress bar stays at the start";
}

} // namespace
