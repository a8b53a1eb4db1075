#pragma once

#include "brisna/main/tests/Brisnastart.h"

#include "controls/filelist/zqFileList.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/ImageFixtures.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMenu>
#include <QTest>

namespace brisna_test {

// Brisna started in a folder of files, with the file commands' menus within reach: a menu
// is opened (its opener runs) before its item is chosen, as the user does it.
class Filkommandostart : public Brisnastart {
protected:
    void SetUp() override
    {
        Brisnastart::SetUp();
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        QApplication::clipboard()->clear();
        Brisnastart::TearDown();
    }

    static QString Navn(const QByteArray& bytes) { return platform::DecodeFileName(bytes); }

    // Writes the files into root()/<mappe> and starts Brisna listing that folder.
    brisna::frmBrisna& StartI(const QString& mappe, const filejob_tests::Tree& filer)
    {
        mappe_ = root() + u'/' + mappe;
        filejob_tests::MakeFolders(mappe_);
        filejob_tests::WriteTree(mappe_, filer);
        brisna::frmBrisna& v = Start(mappe_);
        liste_ = v.Faner().lsvRapportA(0);
        liste_->setShowFolders(true);
        liste_->Refresh();
        const QString ventet = platform::WithTrailingSeparator(mappe_);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return liste_->Path() == ventet && liste_->GetCount() == qint32(filer.size()); }, 5000));
        brisna::Tilstand().AntallFiler = liste_->GetCount();
        return v;
    }

    // Starts Brisna over a folder "bilder" of two pictures, a.jpg and b.png, and a text of the
    // given name, with the first picture marked and every hand-over value a window reads on
    // opening pointing at the pictures. Gives the pictures' paths.
    QStringList StartIBilder(const QString& tekst)
    {
        filejob_tests::Tree filer;
        for (const char* navn : {"a.jpg", "b.png"}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image_fixtures::Quarters(64, 48).save(&buffer, QByteArray(navn).endsWith("jpg") ? "JPG" : "PNG");
            filer.insert(QString::fromLatin1(navn), bytes);
        }
        filer.insert(tekst, QByteArray("tekst"));
        StartI(QStringLiteral("bilder"), filer);
        const QStringList bilder = {mappe_ + QStringLiteral("/a.jpg"), mappe_ + QStringLiteral("/b.png")};
        Merk({bilder[0]});
        brisna::BrisnaTilstand& t = brisna::Tilstand();
        t.AktivFil = bilder[0];
        t.Filbuffer = bilder;
        t.KonverterFiler = bilder;
        t.Vedlegg = bilder;
        return bilder;
    }

    // Marks the rows of the paths in the active list, the last one current, with the focus
    // on the list (as its click and focus handlers publish it).
    void Merk(const QStringList& stier)
    {
        brisna::BrisnaTilstand& t = brisna::Tilstand();
        zqFileList* liste = vindu_->Faner().lsvRapportA(t.AktivFane);
        liste->ListSelectClear();
        if (!stier.isEmpty())
            liste->ListFind(stier.last());
        for (const QString& sti : stier)
            liste->ListSelect(liste->GetFileIndex(sti));
        t.AntallFiler = liste->GetCount();
        t.AntallMerket = qint32(stier.size());
        t.Fokuskontroll = 2;
    }

    QAction* Punkt(const QString& navn) const
    {
        QAction* punkt = vindu_->findChild<QAction*>(navn);
        EXPECT_NE(punkt, nullptr) << qPrintable(navn);
        return punkt;
    }

    // Opens the menu the item stands in and chooses the item; false when it is disabled.
    bool Velg(const QString& navn)
    {
        QAction* punkt = Punkt(navn);
        for (QObject* o = punkt->parent(); o != nullptr; o = o->parent())
            if (auto* meny = qobject_cast<QMenu*>(o)) {
                emit meny->aboutToShow();
                break;
            }
        if (!punkt->isEnabled())
            return false;
        punkt->trigger();
        return true;
    }

    // The Edit menu's item i.
    bool Rediger(int i) { return Velg(QStringLiteral("mnuRedigerDrop(%1)").arg(i)); }

    QString mappe_;
    zqFileList* liste_ = nullptr;
};

} // namespace brisna_test
