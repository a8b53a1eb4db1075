/*
 * Drives the favourites tree, its menus, its drags and its file through a started window, and
 * compares the result with the tree's text, the questions asked and the bytes on disk. A typical
 * test makes its folders, writes the favourites file and then starts the window, because the tree
 * is filled from the file at start. Dialogs run inside the command that raises them, so their
 * answers are queued before that command is given. The last tests build the favourites area alone,
 * on a small window that logs each request made of it, and there the test itself connects the
 * commands and asks for the reading.
 */
#include "brisna/core/frmInputBox.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/main/Favorittnoder.h"
#include "brisna/main/tests/Brisnastart.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/ShortenedPath.h"

#include "common/Favorittfil.h"
#include "common/Favorittmeny.h"
#include "controls/filelist/DragFiles.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

using brisna::frmBrisna;
using brisna::Tilstand;
namespace favoritt = brisna::favoritt;

// Fixture for the tests that follow, with helpers that write the file, describe the tree and send
// input. The helpers take the window as a parameter, since a test may start a second one and then
// has to look at that.
class frmBrisnaFavoritterTest : public brisna_test::Brisnastart {
protected:
    void SetUp() override
    {
        Brisnastart::SetUp();
        // Just a path is formed here, nothing is made on disk. Folders appear when Mappe is
        // called, so a test can use mapper_ with some other name as a favourite whose folder is
        // missing.
        mapper_ = root() + QStringLiteral("/mapper");
    }

    void TearDown() override
    {
        // A menu may still be open when a test ends, for instance after an ASSERT has returned
        // early. It is closed while the window it belongs to has not yet been torn down by the
        // base.
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
        Brisnastart::TearDown();
    }

    QString Mappe(const QString& navn) const
    {
        const QString sti = mapper_ + u'/' + navn;
        filejob_tests::MakeFolders(sti);
        return sti;
    }

    // Replaces the file's whole content. Call it before Start, or before the refresh command, as a
    // tree already filled does not change by the writing alone.
    static void SkrivFavoritter(const QString& tekst)
    {
        filejob_tests::MakeFolders(platform::DataFolder());
        platform::WriteFileAtomically(common::Favorittfil(), tekst.toUtf8());
    }

    // Builds one record: Post("2", "G", "A", "/a") gives "2","G","A","/a" and a CR LF. Type 1 is a
    // group, with name and path empty, and type 2 a favourite. The join sets the inner quotes, so
    // the outer two are added here. Quotes inside a field are not escaped, and the fields passed
    // must have none.
    static QString Post(const QString& type, const QString& gruppe, const QString& navn, const QString& sti)
    {
        return QStringList{type, gruppe, navn, sti}.join(QStringLiteral("\",\"")).prepend(u'"') +
               QStringLiteral("\"\r\n");
    }

    // The whole file as one text, so that a comparison also covers the order of the records and
    // their line ends.
    static QString LagretFil() { return QString::fromUtf8(readFile(common::Favorittfil())); }

    static zqTreeView* Tre(frmBrisna& v) { return v.findChild<zqTreeView*>(QStringLiteral("tvw1")); }

    // The tree as lines: a group "Name" (bold), its favourites "  Name = path".
    static QStringList Beskriv(frmBrisna& v)
    {
        QStringList linjer;
        // The iterator goes depth first and does not skip closed groups, so a favourite follows
        // its group whether or not it is shown. A favourite outside the groups has no parent and
        // gets no indent, which tells the two cases apart in the result.
        for (QTreeWidgetItemIterator i(Tre(v)); *i != nullptr; ++i) {
            const QTreeWidgetItem* node = *i;
            if (favoritt::ErGruppe(node))
                linjer << node->text(0) + (node->font(0).bold() ? "" : " (not bold)");
            else
                linjer << (node->parent() ? "  " : "") + node->text(0) + " = " + favoritt::Sti(node);
        }
        return linjer;
    }

    // Looks through all levels for the whole text and expects a single hit, so the name must be
    // unique in the tree. Where a group and a favourite share a name the tests go by topLevelItem
    // and child instead. With no hit the test is marked as failed and null is returned.
    static QTreeWidgetItem* Node(frmBrisna& v, const QString& tekst)
    {
        const QList<QTreeWidgetItem*> funnet =
            Tre(v)->findItems(tekst, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(funnet.size(), 1) << tekst.toStdString();
        return funnet.value(0);
    }

    // Makes the node current, which is what the menu commands and FavorittLeggTil then work on.
    static void Velg(frmBrisna& v, const QString& tekst) { Tre(v)->setCurrentItem(Node(v, tekst)); }

    static void Kommando(frmBrisna& v, const char* navn)
    {
        // An action nobody connected would trigger without effect, and a test that expects no
        // change would still pass. The property is therefore checked first. The ASSERTs leave this
        // helper alone, not the calling test, which goes on after a failure.
        auto* punkt = v.findChild<QAction*>(QString::fromUtf8(navn));
        ASSERT_NE(punkt, nullptr) << navn;
        ASSERT_TRUE(punkt->property("Tilkoblet").toBool()) << navn;
        punkt->trigger();
    }

    // The input box answered with the text, as typed and confirmed.
    void SvarInput(const QString& tekst)
    {
        // Queues the answer; the lambda runs later, when the dialog is executed, and so keeps its
        // own copy of the text. The cast to a reference throws if another kind of dialog turns up.
        // The box is shown before the click because simulated mouse input needs a visible widget.
        answerer->answerExec([tekst](QDialog& dialog) {
            auto& boks = dynamic_cast<brisna::frmInputBox&>(dialog);
            boks.show();
            boks.txtInput()->setText(tekst);
            QTest::mouseClick(boks.cmdOk(), Qt::LeftButton);
        });
    }

    QStringList Sporsmal()
    {
        // The list grows through the whole test, so later checks pick out their part with mid,
        // filter or last.
        QStringList tekster;
        for (const platform::DialogQuestion& q : answerer->questions())
            tekster << q.text;
        return tekster;
    }

    QStringList MenyTekster(frmBrisna& v) const
    {
        // The four blanks before a favourite are part of its menu text and are kept, which lets a
        // result show the difference between a heading and an entry.
        QStringList tekster;
        for (const QAction* punkt : v.findChild<QMenu*>(QStringLiteral("mnuFav"))->actions())
            tekster << (punkt->isSeparator() ? QStringLiteral("-")
                                             : punkt->text() + (punkt->isEnabled() ? "" : " (grey)"));
        return tekster;
    }

    // Sends a drag over the node and then a drop on it; true when the drop was taken.
    static bool Slipp(frmBrisna& v, QTreeWidgetItem* node, const QMimeData& data,
                      Qt::KeyboardModifiers taster = Qt::NoModifier, Qt::DropAction* handling = nullptr)
    {
        // Item views take drag and mouse events on their viewport, and visualItemRect is given in
        // the viewport's coordinates. The node has to be showing: for one in a closed group the
        // rectangle is invalid and the point would be meaningless.
        QWidget* flate = Tre(v)->viewport();
        const QPoint punkt = Tre(v)->visualItemRect(node).center();
        // Both actions are offered, so the action found afterwards is the tree's own choice and
        // not the sole one possible.
        const Qt::DropActions mulige = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent inn(punkt, mulige, &data, Qt::LeftButton, taster);
        QApplication::sendEvent(flate, &inn);
        QDragMoveEvent over(punkt, mulige, &data, Qt::LeftButton, taster);
        QApplication::sendEvent(flate, &over);
        // Set also when the drag is refused, so a value left from an earlier call is not mistaken
        // for this one's.
        if (handling != nullptr)
            *handling = over.isAccepted() ? over.dropAction() : Qt::IgnoreAction;
        // A real drag gives no drop where the last move was refused, so none is sent. True
        // therefore means that the move was accepted and the drop sent; what the drop did must be
        // checked separately.
        if (!over.isAccepted())
            return false;
        QDropEvent slipp(punkt, mulige, &data, Qt::NoButton, taster);
        QApplication::sendEvent(flate, &slipp);
        return true;
    }

    static void Filer(QMimeData& data, const QStringList& stier) { DragFiles::Add(data, stier); }

    // The drag data of a favourite the tree itself drags.
    static void DrattFavoritt(QMimeData& data, const QTreeWidgetItem* node)
    {
        // The data is the process id, a bar and the node's key, with the key as it is at the time
        // of the call.
        data.setData(
            QStringLiteral("application/x-brisna-favoritt"),
            (QString::number(QCoreApplication::applicationPid()) + u'|' + zqTreeView::keyOf(node)).toUtf8());
    }

    QString mapper_;
    // Hands out the queued answers and records the questions. A test that queues several checks
    // mismatches() at its end, to see that questions and answers met in the expected order.
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

TEST_F(frmBrisnaFavoritterTest, TheFileIsReadIntoGroupsAndRewrittenSortedForEveryReader)
{
    const QString foto = Mappe("Foto");
    const QString jobb = Mappe("Jobb");
    const QString reise = Mappe("Reise");
    const QString borte = mapper_ + "/Borte";
    // The records are out of order on purpose: a favourite comes before its group, the group
    // Ukjent has no record of its own, and the last favourite has an empty group and a stored name
    // that differs from its folder's.
    SkrivFavoritter(Post("2", "Privat", "Reiser", reise) + Post("1", "Privat", "", "") +
                    Post("2", "Arbeid", "Jobb", jobb) + Post("2", "Ukjent", "Uten gruppe", foto) +
                    Post("2", "Privat", "Bilder", foto) + Post("1", "Arbeid", "", "") +
                    Post("2", "Privat", "Borte", borte) + Post("2", "", "Lagret navn", jobb));

    frmBrisna& v = Start();
    // Groups stand in the order of their records, Privat before Arbeid, while the favourites
    // inside are sorted by name. The favourite without a group comes last, at the top level, and
    // shows its folder's name Jobb instead of the stored one. The favourite in Ukjent has no group
    // to go under and is not in the tree.
    EXPECT_EQ(Beskriv(v),
              (QStringList{"Privat", "  Bilder = " + foto, "  Borte = " + borte, "  Reiser = " + reise,
                           "Arbeid", "  Jobb = " + jobb, "Jobb = " + jobb}));
    EXPECT_EQ(Node(v, "Borte")->foreground(0).color(), favoritt::Knappeskygge());
    EXPECT_EQ(zqTreeView::imageOf(Node(v, "Borte")), "favorittsteddis");
    EXPECT_EQ(zqTreeView::imageOf(Node(v, "Bilder")), "favorittsted");

    // The menu reads the file: the favourite without a group record is there, the missing
    // folder is not.
    v.Favoritter().FavoritterMeny(&v, 1);
    // The menu sorts the groups, the empty one first with an empty heading, but keeps the file's
    // order inside them: Reiser before Bilder. It also shows the stored name Lagret navn, where
    // the tree shows Jobb.
    EXPECT_EQ(MenyTekster(v), (QStringList{" (grey)", "    Lagret navn", "-", "Arbeid (grey)", "    Jobb",
                                           "-", "Privat (grey)", "    Reiser", "    Bilder", "-",
                                           "Ukjent (grey)", "    Uten gruppe"}));
    QApplication::activePopupWidget()->close();

    // Saving writes what the tree holds, not what was read, so Uten gruppe is gone and Lagret navn
    // has become Jobb. The lines are sorted as text: type 1 before type 2, then by group, with the
    // empty group ahead of Arbeid because a quote sorts before a letter.
    v.Favoritter().FavoritterLagre();
    EXPECT_EQ(LagretFil(), Post("1", "Arbeid", "", "") + Post("1", "Privat", "", "") +
                               Post("2", "", "Jobb", jobb) + Post("2", "Arbeid", "Jobb", jobb) +
                               Post("2", "Privat", "Bilder", foto) + Post("2", "Privat", "Borte", borte) +
                               Post("2", "Privat", "Reiser", reise));

    // Sikra's folder picker reads what Brisna wrote.
    const common::FavorittOppsett sikra{common::Favorittfil(), "Backup", "frmKatalog", true,
                                        platform::Feillogg(platform::SikraVariant(root(), 1, 0, 0))};
    QStringList lest;
    for (const common::Favoritt& f : common::FavoritterLes(sikra))
        lest << f.gruppe + "|" + f.navn + "|" + f.sti;
    // Group records give no entries of their own here, and Borte, though it is in the file, is
    // left out since its folder does not exist.
    EXPECT_EQ(lest, (QStringList{"|Jobb|" + jobb, "Arbeid|Jobb|" + jobb, "Privat|Bilder|" + foto,
                                 "Privat|Reiser|" + reise}));
}

TEST_F(frmBrisnaFavoritterTest, ARenamedGroupKeepsItsFavouritesAndTakesNewOnesAcrossARestart)
{
    const QString jobb = Mappe("Jobb");
    const QString kunder = Mappe("Kunder");
    SkrivFavoritter(Post("1", "Jobb", "", "") + Post("2", "Jobb", "Jobb", jobb));
    frmBrisna& v = Start();

    // Taken by position, because the group and its favourite are both called Jobb and Node would
    // find two.
    Tre(v)->setCurrentItem(Tre(v)->topLevelItem(0));
    Kommando(v, "mnuFavTreEndre");
    QLineEdit* felt = Tre(v)->captionEditor();
    ASSERT_NE(felt, nullptr);
    // The blanks around the name must be gone in both the key and the file.
    felt->setText("  Arbeid ");
    QTest::keyClick(felt, Qt::Key_Return);
    // Polled, as the rename need not be complete when the key press returns. A group's key is a #
    // and its name.
    EXPECT_TRUE(QTest::qWaitFor([&] { return zqTreeView::keyOf(Tre(v)->topLevelItem(0)) == "#Arbeid"; }));
    // The result -1 means that the favourite was added; a refused one gives 0, as the test of
    // duplicates shows. It lands in the renamed group, which is the current node.
    EXPECT_EQ(v.Favoritter().FavorittLeggTil("Kunder", kunder, -1), -1);
    // No save is asked for in this test, so the rename and the addition must have written the file
    // themselves. Jobb's record has to carry the new group name, or the next start would find no
    // group for it.
    EXPECT_EQ(LagretFil(), Post("1", "Arbeid", "", "") + Post("2", "Arbeid", "Jobb", jobb) +
                               Post("2", "Arbeid", "Kunder", kunder));

    frmBrisna& igjen = Start();
    EXPECT_EQ(Beskriv(igjen), (QStringList{"Arbeid", "  Jobb = " + jobb, "  Kunder = " + kunder}));
}

// Read at start the groups come closed, each with the sign before its picture that opens it;
// a click on the sign shows the group's favourite.
TEST_F(frmBrisnaFavoritterTest, AfterARestartAGroupShowsItsSignAndOpensWithAClickOnIt)
{
    const QString prosjekt = Mappe("Prosjekt");
    SkrivFavoritter(Post("1", "Jobb", "", "") + Post("2", "Jobb", "Prosjekt", prosjekt));
    frmBrisna& v = Start();
    zqTreeView* tre = Tre(v);
    QTreeWidgetItem* gruppe = Node(v, "Jobb");
    QTreeWidgetItem* favoritt = Node(v, "Prosjekt");
    ASSERT_FALSE(gruppe->isExpanded());
    // A node in a closed group has no place on the screen, and its rectangle is invalid.
    EXPECT_FALSE(tre->visualItemRect(favoritt).isValid());
    const QRect rad = tre->visualItemRect(gruppe);
    // The row's rectangle begins after the indentation. At least one step of it must be free to
    // the left, as that is where the sign is painted and clicked.
    ASSERT_GE(rad.left(), tre->indentation()) << "room for the sign before the group";
    // Takes a picture of the strip from the left edge to where the row begins. An empty strip
    // would have a single colour, so a second one shows that something is drawn, whatever the
    // style makes it look like.
    const QImage tegn = tre->viewport()->grab(QRect(0, rad.top(), rad.left(), rad.height())).toImage();
    QSet<QRgb> farger;
    for (int y = 0; y < tegn.height(); ++y)
        for (int x = 0; x < tegn.width(); ++x)
            farger.insert(tegn.pixel(x, y));
    EXPECT_GT(farger.size(), 1) << "a sign is drawn there";

    // Half a step left of the row is the middle of the sign: with the row at 20 and an indentation
    // of 20 the click falls at x = 10.
    QTest::mouseClick(tre->viewport(), Qt::LeftButton, {},
                      QPoint(rad.left() - tre->indentation() / 2, rad.center().y()));
    EXPECT_TRUE(gruppe->isExpanded());
    EXPECT_TRUE(tre->visualItemRect(favoritt).isValid());
}

TEST_F(frmBrisnaFavoritterTest, RenamingAFavouriteNamedLikeItsGroupLeavesTheGroupsOtherFavouritesInIt)
{
    const QString a = Mappe("A");
    const QString b = Mappe("B");
    SkrivFavoritter(Post("1", "Foto", "", "") + Post("2", "Foto", "Foto", a) + Post("2", "Foto", "Annet", b));
    frmBrisna& v = Start();
    QTreeWidgetItem* gruppe = Tre(v)->topLevelItem(0);
    // Sorted by name, Annet is child 0 and Foto child 1, although Foto comes first in the file.
    QTreeWidgetItem* foto = gruppe->child(1);
    ASSERT_EQ(foto->text(0), "Foto");

    Tre(v)->selectNode(foto);
    Kommando(v, "mnuFavTreEndre");
    QLineEdit* felt = Tre(v)->captionEditor();
    ASSERT_NE(felt, nullptr);
    felt->setText("Sommer");
    QTest::keyClick(felt, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return foto->text(0) == "Sommer"; }));
    // Just the name of the one record changes. Had the rename been taken for one of the group,
    // which has the same text, Annet would have followed to a group called Sommer.
    EXPECT_EQ(LagretFil(),
              Post("1", "Foto", "", "") + Post("2", "Foto", "Annet", b) + Post("2", "Foto", "Sommer", a));
}

TEST_F(frmBrisnaFavoritterTest, ADuplicateLineIsPassedOverAndTwelveHundredFavouritesReadWhole)
{
    // The group record stands twice, and the favourite F0003 is added a second time in the loop.
    // Neither may give a second node.
    QString tekst = Post("1", "Mange", "", "") + Post("1", "Mange", "", "");
    QStringList stier;
    for (int n = 0; n < 1200; ++n) {
        // Numbers are padded to four digits, 7 becoming 0007, so that sorting by text gives the
        // same order as the numbers and child n can be compared with path n. The folders do not
        // exist, which must not keep them out of the tree.
        stier << QStringLiteral("/finnes/ikke/mappe %1").arg(n, 4, 10, QChar(u'0'));
        tekst += Post("2", "Mange", QStringLiteral("F%1").arg(n, 4, 10, QChar(u'0')), stier.last());
        if (n == 3)
            tekst += Post("2", "Mange", "F0003", stier.last());
    }
    SkrivFavoritter(tekst);
    frmBrisna& v = Start();
    ASSERT_EQ(Tre(v)->topLevelItemCount(), 1);
    const QTreeWidgetItem* gruppe = Tre(v)->topLevelItem(0);
    ASSERT_EQ(gruppe->childCount(), 1200);
    // Samples children 0, 299, 598, 897 and 1196, the last of them past the thousandth.
    for (int n = 0; n < 1200; n += 299)
        EXPECT_EQ(favoritt::Sti(gruppe->child(n)), stier[n]);

    v.Favoritter().FavoritterLagre();
    const QList<common::FavorittPost> lagret = common::FavorittfilLes(common::Favorittfil());
    // One group and 1200 favourites, with both repeated lines gone. Since the file is sorted, its
    // last record is F1199.
    ASSERT_EQ(lagret.size(), 1201);
    EXPECT_EQ(lagret.last().sti, stier.last()) << "paths past the thousandth stay whole";
}

TEST_F(frmBrisnaFavoritterTest, AFolderIsOnceInAGroupAndAGroupNameOnceInAnyCase)
{
    const QString foto = Mappe("Foto");
    SkrivFavoritter(Post("1", "Bilder", "", "") + Post("1", "Ferie", "", "") +
                    Post("2", "Bilder", "Foto", foto));
    frmBrisna& v = Start();

    Velg(v, "Bilder");
    // Refused although the name is new: the folder decides, and the message tells under which name
    // the group already has it. The same folder is taken in Ferie just below.
    EXPECT_EQ(v.Favoritter().FavorittLeggTil("Igjen", foto, -1), 0);
    Velg(v, "Ferie");
    EXPECT_EQ(v.Favoritter().FavorittLeggTil("Foto i ferien", foto, -1), -1);
    EXPECT_EQ(Sporsmal(), QStringList{"Favoritten finnes allerede i denne gruppen under navnet Foto."});

    // One command uses up all five answers. The name bilder is refused because it differs from
    // Bilder in case alone, the next because of its quotes, each with a message to confirm, and
    // the box comes back until Nytt is accepted without its blanks.
    SvarInput("bilder");
    answerer->answerMessage(platform::vbOK);
    SvarInput("Sitat \"x\"");
    answerer->answerMessage(platform::vbOK);
    SvarInput(" Nytt ");
    Kommando(v, "mnuFavTreNyGruppe");
    EXPECT_EQ(Sporsmal().mid(1).filter("Gruppen"),
              QStringList{"Gruppen bilder finnes allerede, velg et annet navn."});
    EXPECT_EQ(Sporsmal().filter("anførselstegn").size(), 1);
    // The new group becomes the current node, ready to take favourites.
    EXPECT_EQ(Tre(v)->currentItem()->text(0), "Nytt");
    EXPECT_EQ(LagretFil(), Post("1", "Bilder", "", "") + Post("1", "Ferie", "", "") +
                               Post("1", "Nytt", "", "") + Post("2", "Bilder", "Foto", foto) +
                               Post("2", "Ferie", "Foto i ferien", foto));
    EXPECT_EQ(answerer->mismatches(), 0) << answerer->problems().join('\n').toStdString();
}

TEST_F(frmBrisnaFavoritterTest, DropsAddOneFolderToAGroupAndCopyFilesIntoAFavourite)
{
    const QString mal = Mappe("Mål");
    const QString a = Mappe("A");
    const QString b = Mappe("B");
    SkrivFavoritter(Post("1", "Gruppe", "", "") + Post("2", "Gruppe", "Mål", mal));
    frmBrisna& v = Start();

    QMimeData to;
    Filer(to, {a, b});
    // Two folders at once are refused already while the drag is over the group, so no drop is
    // sent.
    EXPECT_FALSE(Slipp(v, Node(v, "Gruppe"), to));
    QMimeData en;
    Filer(en, {a});
    EXPECT_TRUE(Slipp(v, Node(v, "Gruppe"), en));
    EXPECT_EQ(Beskriv(v), (QStringList{"Gruppe", "  A = " + a, "  Mål = " + mal}));
    EXPECT_TRUE(LagretFil().contains(Post("2", "Gruppe", "A", a)));

    // A folder whose name the file cannot carry is refused, and the user told.
    const QString latin1Mappe = Mappe(platform::DecodeFileName("S\xf8r"));
    QMimeData sor;
    Filer(sor, {latin1Mappe});
    // The drag is accepted and the refusal comes at the drop, hence true here. That nothing was
    // added shows in the count, still A and Mål.
    EXPECT_TRUE(Slipp(v, Node(v, "Gruppe"), sor));
    EXPECT_EQ(Tre(v)->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(Sporsmal().filter("ikke kan lagres i favorittfilen").size(), 1);

    // The literal is split because a hexadecimal escape takes in all hex digits that follow, and
    // the b would have been read as part of it. The bytes are not valid UTF-8, so the copy must
    // carry the name through unchanged.
    const QString latin1 = platform::DecodeFileName("bl\xe5"
                                                    "b\xe6r.txt");
    const QString filA = a + "/" + latin1;
    const QString filB = a + "/vanlig.txt";
    platform::WriteFileAtomically(filA, "latin");
    platform::WriteFileAtomically(filB, "vanlig");
    QMimeData filer;
    Filer(filer, {filA, filB});
    Qt::DropAction handling = Qt::IgnoreAction;
    // Over a favourite the files are meant for its folder. With copy and move both offered and no
    // key held, the tree picks copy.
    EXPECT_TRUE(Slipp(v, Node(v, "Mål"), filer, Qt::NoModifier, &handling));
    EXPECT_EQ(handling, Qt::CopyAction);
    EXPECT_EQ(readFile(mal + "/" + latin1), "latin");
    EXPECT_EQ(readFile(mal + "/vanlig.txt"), "vanlig");
    EXPECT_TRUE(platform::PathExists(filA)) << "copied, not moved";
}

TEST_F(frmBrisnaFavoritterTest, AFavouriteDraggedToAnotherGroupMovesThereButNotOntoItsOwn)
{
    const QString foto = Mappe("Foto");
    // One group's name begins with the other's, so a check that compares just the beginnings would
    // take Bilder gamle for the favourite's own group and refuse the drop.
    SkrivFavoritter(Post("1", "Bilder", "", "") + Post("1", "Bilder gamle", "", "") +
                    Post("2", "Bilder", "Foto", foto));
    frmBrisna& v = Start();
    QMimeData data;
    DrattFavoritt(data, Node(v, "Foto"));

    Qt::DropAction handling = Qt::IgnoreAction;
    // The refusal leaves the favourite where it was, so the same drag data serves for the next
    // drop.
    EXPECT_FALSE(Slipp(v, Node(v, "Bilder"), data, Qt::NoModifier, &handling));
    EXPECT_TRUE(Slipp(v, Node(v, "Bilder gamle"), data, Qt::NoModifier, &handling))
        << "a group whose name begins with the favourite's group takes it";
    EXPECT_EQ(handling, Qt::MoveAction);
    EXPECT_EQ(Beskriv(v), (QStringList{"Bilder", "Bilder gamle", "  Foto = " + foto}));
    EXPECT_EQ(LagretFil(), Post("1", "Bilder gamle", "", "") + Post("1", "Bilder", "", "") +
                               Post("2", "Bilder gamle", "Foto", foto))
        << "the whole line sorts: a blank comes before the closing quote";
}

TEST_F(frmBrisnaFavoritterTest, AGroupOpensItsFoldersInBackgroundTabsUntilStopped)
{
    const QString a = Mappe("A");
    const QString b = Mappe("B");
    SkrivFavoritter(Post("1", "G", "", "") + Post("2", "G", "A", a) +
                    Post("2", "G", "Borte", mapper_ + "/x") + Post("2", "G", "B", b));
    frmBrisna& v = Start();
    // Tabs count from 0, so the number of tabs before the command is also the index of the first
    // new one. The name ends in an underscore because the bare word is a C++ keyword.
    const int for_ = v.Faner().AntallFaner();

    Velg(v, "G");
    Kommando(v, "mnuFavTreNyFane");
    // Three favourites give two tabs, as the folder of Borte does not exist. An ASSERT, because
    // the lines below ask for tabs by index.
    ASSERT_EQ(v.Faner().AntallFaner(), for_ + 2);
    EXPECT_EQ(v.Faner().chkFaneA(for_)->Caption(), "A");
    EXPECT_EQ(v.Faner().chkFaneA(for_ + 1)->Caption(), "B");
    // The first tab is still the active one: a group's tabs open in the background.
    EXPECT_EQ(Tilstand().AktivFane, 0);

    // Esc during the opening stops it after the tab under way.
    auto* stripe = v.findChild<QWidget*>(QStringLiteral("shbFane3"));
    struct Stopper : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            // A new tab puts a child widget in the strip, so the flag is set in the middle of an
            // opening, as a key press there would do. That tab is completed and B is not opened,
            // which gives one tab more: for_ + 3.
            if (e->type() == QEvent::ChildAdded)
                Tilstand().Avbryt = true;
            return false;
        }
    } stopper;
    stripe->installEventFilter(&stopper);
    Kommando(v, "mnuFavTreNyFane");
    // Taken away before the next opening, which would otherwise set the flag again.
    stripe->removeEventFilter(&stopper);
    EXPECT_EQ(v.Faner().AntallFaner(), for_ + 3);

    Velg(v, "B");
    Kommando(v, "mnuFavTreNyFane");
    EXPECT_EQ(Tilstand().AktivFane, v.Faner().AntallFaner() - 1)
        << "a single favourite opens and activates its tab";
}

TEST_F(frmBrisnaFavoritterTest, TheTreeMenuChangesPathsAndDeletesAfterAsking)
{
    const QString a = Mappe("A");
    const QString b = Mappe("B");
    SkrivFavoritter(Post("1", "G", "", "") + Post("2", "G", "A", a) + Post("1", "H", "", "") +
                    Post("2", "H", "B", b));
    frmBrisna& v = Start();

    Velg(v, "A");
    // One command asks four times: neither folder exists, No to the first brings the input box
    // back, and Yes to the second keeps the path in spite of it.
    SvarInput(mapper_ + "/finnes ikke");
    answerer->answerMessage(platform::vbNo);
    SvarInput(mapper_ + "/heller ikke");
    answerer->answerMessage(platform::vbYes);
    Kommando(v, "mnuFavTreSti");
    EXPECT_EQ(favoritt::Sti(Node(v, "A")), mapper_ + "/heller ikke");
    // The path is accepted, but the picture still tells that the folder is missing.
    EXPECT_EQ(zqTreeView::imageOf(Node(v, "A")), "favorittsteddis");

    Velg(v, "H");
    answerer->answerMessage(platform::vbNo);
    Kommando(v, "mnuFavTreSlett");
    // Finding H again also shows that No left the group in place, since Node fails on a name that
    // is not there.
    Velg(v, "H");
    answerer->answerMessage(platform::vbYes);
    Kommando(v, "mnuFavTreSlett");
    // Deleting the group takes its favourite B along, in the tree and in the file.
    EXPECT_EQ(Beskriv(v), (QStringList{"G", "  A = " + mapper_ + "/heller ikke"}));
    EXPECT_EQ(Sporsmal().last(), "Er du sikker på at du vil slette gruppen H.\nNB, dette inkluderer alle "
                                 "favorittene som er i den.");
    EXPECT_EQ(LagretFil(), Post("1", "G", "", "") + Post("2", "G", "A", mapper_ + "/heller ikke"));
    EXPECT_EQ(answerer->mismatches(), 0) << answerer->problems().join('\n').toStdString();
}

TEST_F(frmBrisnaFavoritterTest, ADragRestingOnAGroupOpensItAndADoubleClickOnTheHeaderClosesTheOthers)
{
    const QString a = Mappe("A");
    const QString b = Mappe("B");
    SkrivFavoritter(Post("1", "G", "", "") + Post("2", "G", "A", a) + Post("1", "H", "", "") +
                    Post("2", "H", "B", b));
    frmBrisna& v = Start();
    zqTreeView* tre = Tre(v);
    QTreeWidgetItem* g = Node(v, "G");
    QTreeWidgetItem* h = Node(v, "H");
    ASSERT_FALSE(g->isExpanded());

    QMimeData data;
    Filer(data, {b});
    // Found while both groups are closed, and used for the enter and the move alike.
    const QPoint punkt = tre->visualItemRect(g).center();
    QDragEnterEvent inn(punkt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tre->viewport(), &inn);
    QDragMoveEvent over(punkt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tre->viewport(), &over);
    // No further event is sent, so it is the resting itself that opens the group after a while. Up
    // to three seconds are allowed, with the event loop running meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return g->isExpanded(); }, 3000));
    QDragLeaveEvent ut;
    // Ends the drag, so that it is no longer resting there when the next part begins.
    QApplication::sendEvent(tre->viewport(), &ut);

    h->setExpanded(true);
    // Both groups are open now. The current node B decides that H is the one the double click
    // leaves open.
    tre->setCurrentItem(Node(v, "B"));
    QTest::mouseDClick(v.findChild<QWidget*>(QStringLiteral("shbFavoritt")), Qt::LeftButton, {},
                       QPoint(3, 3));
    EXPECT_FALSE(g->isExpanded());
    EXPECT_TRUE(h->isExpanded());
}

// The window's refresh (F5) reads the favourites again, as another program may have written
// them, and leaves the groups open and the current node where the user had them.
TEST_F(frmBrisnaFavoritterTest, TheRefreshReadsThemAgainKeepingOpenGroupsAndTheCurrentNode)
{
    const QString a = Mappe("A");
    const QString b = Mappe("B");
    const QString c = Mappe("C");
    SkrivFavoritter(Post("1", "G", "", "") + Post("2", "G", "A", a) + Post("1", "H", "", "") +
                    Post("2", "H", "B", b));
    frmBrisna& v = Start();
    Node(v, "H")->setExpanded(true);
    Velg(v, "B");
    // The same records with C added, written past the running window, which does not know of it
    // until the refresh.
    SkrivFavoritter(Post("1", "G", "", "") + Post("2", "G", "A", a) + Post("1", "H", "", "") +
                    Post("2", "H", "B", b) + Post("2", "H", "C", c));

    Kommando(v, "mnuVisOppdater");

    EXPECT_TRUE(Beskriv(v).contains("  C = " + c)) << Beskriv(v).join(u'|').toStdString();
    EXPECT_FALSE(Node(v, "G")->isExpanded());
    EXPECT_TRUE(Node(v, "H")->isExpanded());
    // B is looked up afresh, because a second reading may put new nodes in place of the old. Node
    // pointers from before the refresh should not be used after it.
    EXPECT_EQ(Tre(v)->currentItem(), Node(v, "B"));
}

TEST_F(frmBrisnaFavoritterTest, AnotherWindowsFavouritesMenuOpensUnderItsFavouritesButton)
{
    const QString foto = Mappe("Foto");
    SkrivFavoritter(Post("1", "Bilder", "", "") + Post("2", "Bilder", "Foto", foto));
    frmBrisna& v = Start();
    // An ordinary widget with nothing but the object names set: the call below is given just this
    // window and has to find the button, the tree and the menu in it. The children are owned by
    // velger and go with it.
    QWidget velger;
    velger.setObjectName("frmKatalog");
    velger.resize(300, 300);
    auto* knapp = new QWidget(&velger);
    knapp->setObjectName("zqbKatalog(0)");
    knapp->setGeometry(40, 5, 20, 20);
    auto* tre = new QWidget(&velger);
    tre->setObjectName("zqTree1");
    tre->setGeometry(0, 60, 300, 200);
    auto* meny = new QMenu(&velger);
    meny->setObjectName("mnuFav");
    velger.show();

    v.Favoritter().FavoritterMeny(&velger, 2);
    const QList<QAction*> punkter = meny->actions();
    ASSERT_EQ(punkter.size(), 2);
    // A heading has no path as its data, while a favourite's entry has the full one even where its
    // text is shortened.
    EXPECT_EQ(punkter[0]->text() + "|" + punkter[0]->data().toString(), "Bilder|");
    // Passing over four characters removes the indent before the path.
    EXPECT_TRUE(testing_support::ShowsPath(punkter[1]->text().mid(4), foto));
    EXPECT_EQ(punkter[1]->data().toString(), foto);
    EXPECT_TRUE(meny->isVisible());
    // The left edge is the button's, 40. The top, 56, is four pixels above the tree, which begins
    // at 60.
    EXPECT_EQ(meny->pos(), velger.mapToGlobal(QPoint(40, 56)));
    meny->close();
}

// The pane on the screen: a click on a favourite goes there, a right click does not, the
// quick menu shows names or paths, and a folder removed after start turns grey under the
// pointer.
class frmBrisnaFavorittreTest : public frmBrisnaFavoritterTest {};

TEST_F(frmBrisnaFavorittreTest, QuickMenuShowsNamesWithTheLeftButtonAndPathsWithTheRight)
{
    const QString foto = Mappe("Foto");
    SkrivFavoritter(Post("1", "Bilder", "", "") + Post("2", "Bilder", "Feriebilder", foto));
    frmBrisna& v = Start();
    auto* knapp = v.findChild<zqTButton*>(QStringLiteral("zqbFavoritt"));
    ASSERT_NE(knapp, nullptr);

    // Left button for names here, right button for paths further down; both fill the same menu
    // anew.
    QTest::mouseClick(knapp, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(MenyTekster(v), (QStringList{"Bilder (grey)", "    Feriebilder"}));
    auto* meny = v.findChild<QMenu*>(QStringLiteral("mnuFav"));
    EXPECT_TRUE(meny->isVisible());
    meny->close();
    QTest::mouseClick(knapp, Qt::RightButton, {}, QPoint(5, 5));
    // The path, shortened in its middle where it is long.
    const QStringList stier = MenyTekster(v);
    // An ASSERT, because both entries are read by index next.
    ASSERT_EQ(stier.size(), 2);
    EXPECT_EQ(stier[0], "Bilder (grey)");
    ASSERT_TRUE(stier[1].startsWith(QStringLiteral("    ")));
    EXPECT_TRUE(testing_support::ShowsPath(stier[1].mid(4), foto));
    // Triggering the entry must go to the folder itself, not to the perhaps shortened text. The
    // trailing separator is taken off before comparing, so that either way of writing the path
    // passes.
    meny->actions().last()->trigger();
    meny->close();
    EXPECT_EQ(platform::WithoutTrailingSeparator(v.Mappetreruten().zqTree1()->Path()), foto);
}

TEST_F(frmBrisnaFavorittreTest, AnEmptyTreeOffersTheIntroductionInstead)
{
    frmBrisna& v = Start();
    // Queued before the click, which does not return until the question is answered. No favourites
    // file is written in this test.
    answerer->answerMessage(platform::vbCancel);
    QTest::mouseClick(v.findChild<zqTButton*>(QStringLiteral("zqbFavoritt")), Qt::LeftButton, {},
                      QPoint(5, 5));
    EXPECT_EQ(Sporsmal(),
              QStringList{"Du har ikke opprettet noen favorittmapper ennå, vil du\nha en innføring i "
                          "hvordan dette gjøres?"});
}

TEST_F(frmBrisnaFavorittreTest, ALeftClickGoesToTheFavouriteAndARightClickNeitherGoesNorSelects)
{
    const QString a = Mappe("A");
    const QString b = Mappe("B");
    SkrivFavoritter(Post("1", "G", "", "") + Post("2", "G", "A", a) + Post("2", "G", "B", b));
    frmBrisna& v = Start();
    zqTreeView* tre = Tre(v);
    // The groups come closed from the reading, and nodes inside them cannot be clicked until they
    // are opened.
    tre->expandAll();
    // The place is worked out anew for each click. A menu opened by the right button is closed at
    // once, or it would catch the input that follows.
    const auto klikk = [&](const QString& navn, Qt::MouseButton knapp) {
        QTest::mouseClick(tre->viewport(), knapp, {}, tre->visualItemRect(Node(v, navn)).center());
        if (QWidget* meny = QApplication::activePopupWidget())
            meny->close();
    };

    klikk("A", Qt::LeftButton);
    EXPECT_EQ(platform::WithoutTrailingSeparator(v.Mappetreruten().zqTree1()->Path()), a);
    klikk("B", Qt::RightButton);
    // The right click on B leaves both the current node and the folder shown at A.
    EXPECT_EQ(tre->currentItem()->text(0), "A");
    EXPECT_EQ(platform::WithoutTrailingSeparator(v.Mappetreruten().zqTree1()->Path()), a);
}

TEST_F(frmBrisnaFavorittreTest, AFolderRemovedAfterStartTurnsGreyUnderThePointer)
{
    const QString a = Mappe("A");
    SkrivFavoritter(Post("1", "G", "", "") + Post("2", "G", "A", a));
    frmBrisna& v = Start();
    zqTreeView* tre = Tre(v);
    tre->expandAll();
    QTreeWidgetItem* node = Node(v, "A");
    EXPECT_EQ(zqTreeView::imageOf(node), "favorittsted");

    // Removed behind the window's back, with no refresh after it, so the change of colour and
    // picture can come from the mouse move alone.
    ASSERT_TRUE(QDir(a).removeRecursively());
    QTest::mouseMove(tre->viewport(), tre->visualItemRect(node).center());
    EXPECT_EQ(node->foreground(0).color(), favoritt::Knappeskygge());
    EXPECT_EQ(zqTreeView::imageOf(node), "favorittsteddis");
}

// The area under a window of its own that is no main window: all it asks of its window goes
// through the window's interfaces, which here write down what they were asked.
class FavorittomradeAleneTest : public frmBrisnaFavoritterTest {
protected:
    // One object takes all three interfaces, and the tests therefore pass it three times to the
    // area. Requests are written to hendelser in the order they come, and that list is what the
    // tests compare.
    struct Vindu : brisna_test::FalskHovedvindu, brisna::iHovedmenyer, brisna::Favorittomrade::iVert {
        Vindu()
        {
            // The widgets and menus made here are children of eier and are destroyed with it, so
            // the plain pointers need no clean-up.
            eier.setObjectName("frmBrisna");
            eier.resize(320, 340);
            venstre = new zqShadeBox(&eier);
            venstre->setGeometry(0, 0, 320, 300);
            hode = new zqShadeBox(venstre);
            hode->setObjectName("shbFavoritt");
            hode->setGeometry(0, 0, 320, 35);
            faner = new zqShadeBox(&eier);
            fremdrift = new zqProgress(&eier);
            fav = new QMenu("Fav", &eier);
            favTre = new QMenu("FavTre", &eier);
            // The actions get their own names as object names. They belong to the menu, which
            // belongs to eier, and so Meny finds them with a search from eier.
            for (const char* navn : {"mnuFavTreNyFane", "mnuFavTreEndre", "mnuFavTreSti",
                                     "mnuFavTreNyFavoritt", "mnuFavTreNyGruppe", "mnuFavTreSlett"})
                favTre->addAction(QString::fromUtf8(navn))->setObjectName(QString::fromUtf8(navn));
        }

        QWidget* Eier() override { return &eier; }
        void GaTilMappe(const QString& sti) override
        {
            // Notes whether the tab strip was disabled at the moment of the call, which could not
            // be seen afterwards.
            hendelser << "til " + sti + (faner->isEnabled() ? "" : " (faner av)");
        }
        void FaneNy(int iType, const QString& sSti, bool bAktiver, bool) override
        {
            // The progress is read during the call, since it has moved on once the command is
            // over. A background tab gives for example: fane 0 /a (1 av 3).
            hendelser << QStringLiteral("fane %1 %2%3 (%4 av %5)")
                             .arg(iType)
                             .arg(sSti, bAktiver ? " aktiv" : "")
                             .arg(fremdrift->Value())
                             .arg(fremdrift->MaxValue());
        }
        QAction* Meny(const char* navn) const override
        {
            return eier.findChild<QAction*>(QString::fromUtf8(navn));
        }
        void Koble(QAction* punkt, const std::function<void()>& kommando) override
        {
            // Sets the same property that Kommando looks for. With eier as context the connection
            // ends when eier does.
            punkt->setProperty("Tilkoblet", true);
            QObject::connect(punkt, &QAction::triggered, &eier, kommando);
        }
        QMenu* PopupMeny(const QString& sNokkel) const override
        {
            return sNokkel == "Fav" ? fav : sNokkel == "FavTre" ? favTre : nullptr;
        }
        void VisPopupMeny(const brisna::PopupMenyInfo& info) override
        {
            // Nothing is opened, so the menu's content can be read afterwards without a popup to
            // close.
            hendelser << "meny " + info.Meny->title();
        }
        void mnuMusehjelpHva_Click(const QWidget* panel) override
        {
            hendelser << "hjelp " + panel->objectName();
        }
        zqShadeBox* shbFane1() override { return faner; }
        zqProgress* pgrFane() override { return fremdrift; }

        QWidget eier;
        zqShadeBox* venstre;
        zqShadeBox* hode;
        zqShadeBox* faner;
        zqProgress* fremdrift;
        QMenu* fav;
        QMenu* favTre;
        QStringList hendelser;
    };
};

TEST_F(FavorittomradeAleneTest, ItGoesToFoldersOpensTabsAndShowsMenusThroughItsWindow)
{
    const QString a = Mappe("A");
    const QString b = Mappe("B");
    SkrivFavoritter(Post("1", "G", "", "") + Post("2", "G", "A", a) +
                    Post("2", "G", "Borte", mapper_ + "/x") + Post("2", "G", "B", b));
    // Start is not called in this test, so the resource folder is set by hand before the area is
    // made.
    Tilstand().ResMappe = programmappe_ + "/Res/";
    // Declared before the area, and so destroyed after it: the area holds on to the window's
    // interfaces and widgets.
    Vindu vindu;
    brisna::Favorittomrade omrade(vindu, vindu, vindu, vindu.venstre, vindu.hode);
    omrade.KobleFavoritter();
    omrade.FavoritterLes();
    zqTreeView* tre = omrade.tvw1();
    // No main window lays out the tree here. It gets the room below the header so that its rows
    // have places to click.
    tre->setGeometry(0, 40, 320, 260);
    vindu.eier.show();
    tre->expandAll();
    const auto klikk = [&](const QString& navn, Qt::MouseButton knapp) {
        const QList<QTreeWidgetItem*> funnet = tre->findItems(navn, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(funnet.size(), 1) << navn.toStdString();
        QTest::mouseClick(tre->viewport(), knapp, {}, tre->visualItemRect(funnet.first()).center());
    };

    klikk("A", Qt::LeftButton);
    klikk("B", Qt::RightButton);
    // The tab strip was disabled while the window went to A, and the next check finds it enabled
    // again. For B there is a menu and no change of folder.
    EXPECT_EQ(vindu.hendelser, (QStringList{"til " + a + " (faner av)", "meny FavTre"}));
    EXPECT_TRUE(vindu.faner->isEnabled());

    vindu.hendelser.clear();
    tre->setCurrentItem(tre->topLevelItem(0));
    vindu.Meny("mnuFavTreNyFane")->trigger();
    // The total of 3 counts the missing folder too. By name Borte comes after A and B, so B is
    // opened with one of the three behind it, and Borte gives no request at all. Neither tab is
    // asked to become active.
    EXPECT_EQ(vindu.hendelser, (QStringList{"fane 0 " + a + " (0 av 3)", "fane 0 " + b + " (1 av 3)"}));
    EXPECT_FALSE(vindu.fremdrift->isVisible());

    vindu.hendelser.clear();
    QTest::mouseClick(omrade.zqbFavoritt(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(vindu.hendelser, QStringList{"meny Fav"});
    QStringList tekster;
    for (const QAction* punkt : vindu.fav->actions())
        tekster << punkt->text();
    // The area fills the menu and leaves the showing to its window. Borte is left out here as
    // well.
    EXPECT_EQ(tekster, (QStringList{"G", "    A", "    B"}));
}

// With no favourites yet the button offers the introduction: OK opens the help for the
// favourites' panel, Cancel nothing.
TEST_F(FavorittomradeAleneTest, TheButtonWithoutFavouritesOffersTheHelpForItsPanel)
{
    SkrivFavoritter(QString());
    Tilstand().ResMappe = programmappe_ + "/Res/";
    Vindu vindu;
    brisna::Favorittomrade omrade(vindu, vindu, vindu, vindu.venstre, vindu.hode);
    omrade.KobleFavoritter();
    omrade.FavoritterLes();
    vindu.eier.show();
    // One answer for each of the two clicks, in that order.
    answerer->answerMessage(platform::vbCancel).answerMessage(platform::vbOK);
    QTest::mouseClick(omrade.zqbFavoritt(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(vindu.hendelser.isEmpty());
    QTest::mouseClick(omrade.zqbFavoritt(), Qt::LeftButton, {}, QPoint(5, 5));
    // The panel handed over is the header given to the area as its last argument, known by the
    // object name Vindu set on it.
    EXPECT_EQ(vindu.hendelser, QStringList{"hjelp shbFavoritt"});
    ASSERT_EQ(answerer->questions().size(), 2);
    EXPECT_EQ(answerer->questions()[0].text,
              QStringLiteral("Du har ikke opprettet noen favorittmapper ennå, vil du\n"
                             "ha en innføring i hvordan dette gjøres?"));
}

} // namespace
