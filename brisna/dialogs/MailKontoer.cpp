/*
 * Reads and writes the mail accounts, with passwords plain in the table and enciphered in the
 * file. Each pass uses one cipher for all accounts, and since every password takes the next share
 * of its stream, passwords must be deciphered in the order they were enciphered. Sorting therefore
 * waits until the whole file is read, and a save enciphers afresh in the table's present order. As
 * in the address book, a failed reading sets lesefeil_ and blocks saving.
 */
#include "brisna/dialogs/MailKontoer.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/FeilRegistrer.h"
#include "brisna/dialogs/MailFiler.h"
#include "brisna/dialogs/cipher.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"

#include <algorithm>

namespace brisna {

namespace {

const QString kMailKontoerModul = QStringLiteral("frmMail");

// Undoes the steps of KontoLagre in reverse: Shrink first, then DoXor. The cipher comes by
// reference so that its stream runs on from one account to the next.
MailKonto KontoFraPost(const QStringList& felt, cipher& chiffer)
{
    chiffer.setText(felt[8]);
    chiffer.Shrink();
    chiffer.DoXor();
    return {felt[0], felt[1], felt[2], felt[3], felt[4], felt[5], felt[6], felt[7], chiffer.Text()};
}

// The eight unenciphered fields, in the order KontoFraPost expects them at positions 0 to 7; the
// password follows as field 8.
QStringList KlareFelt(const MailKonto& konto)
{
    return {konto.ID,       konto.Navn, konto.Epost, konto.Login,
            konto.POPLogin, konto.SMTP, konto.POP3,  konto.Brukernavn};
}

// An account the file cannot carry whole is left out before anything is enciphered: each
// password takes its own share of the stream, and one left out afterwards would spoil every
// password after it.
bool KanLagres(const MailKonto& konto)
{
    const QStringList felt = KlareFelt(konto);
    return std::all_of(felt.begin(), felt.end(), platform::DataTextCanHold) &&
           cipher::KanHolde(konto.Passord);
}

} // namespace

QStringList MailKontoer::cboKonto() const
{
    QStringList navn;
    for (const MailKonto& konto : lvwKonto)
        navn.append(konto.ID);
    return navn;
}

void MailKontoer::KontoLes()
{
    cipher chiffer;
    chiffer.setKeyString(MailNokkel());
    lvwKonto.clear();
    ListIndex = -1;
    lesefeil_ = false;
    try {
        for (const QStringList& felt : platform::ReadDataRecords(MailKontoFil(), 9))
            lvwKonto.append(KontoFraPost(felt, chiffer));
    } catch (const platform::VbError& feil) {
        if (feil.number() != 53) {
            lesefeil_ = true;
            FeilRegistrer(kMailKontoerModul, QStringLiteral("General_KontoLes"), feil);
        }
        // After any error, a missing file included, no account is selected.
        return;
    }
    std::stable_sort(lvwKonto.begin(), lvwKonto.end(), [](const MailKonto& a, const MailKonto& b) {
        return QString::compare(a.ID, b.ID, Qt::CaseInsensitive) < 0;
    });
    if (lvwKonto.isEmpty())
        return;
    const qint64 siste = LesTall(innstilling::SisteKonto);
    // With three accounts, a stored 2 selects position 2, 7 selects 0 and -4 selects none. The
    // comparison is made in 64 bits, before the value is narrowed to int.
    ListIndex = siste < 0 ? -1 : siste < lvwKonto.size() ? static_cast<int>(siste) : 0;
}

bool MailKontoer::KontoLagre()
{
    if (lesefeil_) {
        MailLagringAvvist(MailKontoFil());
        return false;
    }
    cipher chiffer;
    chiffer.setKeyString(MailNokkel());
    QList<platform::DataRecord> poster;
    for (const MailKonto& konto : lvwKonto) {
        // Skipped before the cipher is touched, so the stream advances only for accounts that are
        // written, just as it will when they are read.
        if (!KanLagres(konto)) {
            MailOppforingUtelatt(MailKontoFil(), konto.ID);
            continue;
        }
        chiffer.setText(konto.Passord);
        chiffer.DoXor();
        chiffer.Stretch();
        platform::DataRecord post;
        for (const QString& felt : KlareFelt(konto))
            post.append(felt);
        post.append(chiffer.Text());
        poster.append(post);
    }
    try {
        // A failure here throws past the write, so no passwords are written when the permissions
        // cannot be set.
        MailKontoFilBeskytt();
        platform::WriteDataRecords(MailKontoFil(), poster);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(kMailKontoerModul, QStringLiteral("General_KontoLagre"), feil);
        return false;
    }
    return true;
}

} // namespace brisna
