#include "brisna/main/SisteDokumentliste.h"

#include "brisna/core/modZQFunk.h"

#include "platform/text/DataText.h"
#include "platform/text/VbError.h"

namespace brisna {

void SisteDokumentliste::LeggTil(const QString& sSti)
{
    if (stier_.size() >= Maks)
        stier_.removeLast();
    stier_.removeIf([](const QString& sti) { return !FilFinnes(sti); });
    stier_.removeOne(sSti);
    stier_.prepend(sSti);
}

void SisteDokumentliste::Les(const QString& sFil)
{
    try {
        platform::DataTextReader leser = platform::DataTextReader::fromFile(sFil);
        while (true) {
            leser.skipBlankLines();
            if (leser.atEnd())
                break;
            const QString sti = leser.input();
            if (!stier_.contains(sti))
                stier_.append(sti);
        }
    } catch (const platform::VbError&) {
        // A missing file is an empty list; a broken one keeps what was read before the fault.
    }
}

QStringList SisteDokumentliste::Lagre(const QString& sFil) const
{
    QList<platform::DataRecord> poster;
    poster.reserve(stier_.size());
    for (const QString& sti : stier_)
        poster.append({platform::DataField(sti)});
    QStringList utelatt;
    for (const int i : platform::WriteDataRecords(sFil, poster))
        utelatt.append(stier_.at(i));
    return utelatt;
}

} // namespace brisna
