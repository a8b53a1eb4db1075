/*
 * Checks the five columns of the file list, from captions, widths and alignment to fitting and
 * header clicks, and then the border and the font. A test gets its list from the fixture, bare
 * through list() or showing the test folder through listed(), and the callback it may pass runs
 * while design properties can still be set. Widths are mostly read from the header view itself, so
 * the checks compare what is laid out and not only what the control reports.
 */
#include "zqFileListTest.h"

#include "platform/testing/FileSystemFaults.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTest>
#include <QTreeView>

namespace {

class FileListColumns : public FileListTest {
protected:
    // Reads the five sections by logical index, left to right, so the result can be compared with
    // one literal list.
    static QList<int> widths(const zqFileList& list)
    {
        QList<int> sizes;
        for (int column = 0; column < 5; ++column)
            sizes << header(list)->sectionSize(column);
        return sizes;
    }
};

TEST_F(FileListColumns, ColumnsAreMadeAtShowWithTheirCaptionsAndWidths)
{
    // The width has to be set in the callback: on a list that is already shown the same setter
    // raises an error, as the next test checks.
    zqFileList& list = this->list([](zqFileList& list) { list.setColumnWidth3(150); });
    QStringList captions;
    for (int column = 0; column < 5; ++column)
        captions << list.rows().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(captions, QStringList({"Filnavn", "Egen", "Størrelse", "Endret", "Attr."}));
    // Only the third width comes from the callback; the other four are the control's own defaults.
    EXPECT_EQ(widths(list), QList<int>({200, 60, 150, 102, 50}));
    QList<qint32> all;
    // The column is counted from 0 here, so 2 is the column set to 150 and 5 is the first one out
    // of range, which gives -1. The second argument receives all the widths.
    EXPECT_EQ(list.GetColumnWidth(2, all), 150);
    EXPECT_EQ(all, QList<qint32>({200, 60, 150, 102, 50}));
    EXPECT_EQ(list.GetColumnWidth(5, all), -1);
}

TEST_F(FileListColumns, ColumnWidthsAreDesignDataOnly)
{
    zqFileList& list = this->list();
    // Column 1 can still be read once the list is shown but not set, while column 3 refuses both,
    // with one error number for setting and another for reading.
    EXPECT_EQ(list.ColumnWidth1(), 200);
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { list.setColumnWidth3(90); }), 382);
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { list.ColumnWidth3(); }), 393);
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { list.setColumnWidth1(90); }), 382);
    // This is the way to change a width at run time. It returns 1 when the width changed, and -1
    // both for a width the column already has and for a column that does not exist.
    EXPECT_EQ(list.SetColumnWidth(3, 90), 1);
    EXPECT_EQ(list.SetColumnWidth(3, 90), -1) << "unchanged";
    EXPECT_EQ(list.SetColumnWidth(7, 90), -1);
}

TEST_F(FileListColumns, FittedColumnsFillTheListBesideTheScrollBar)
{
    file("a.txt", 10);
    file("en_noe_lengre_navn.jpg", 2000);
    zqFileList& list = listed();
    // The sum below rests on this width: 600 less the 26 kept free leaves 574 for the five columns
    // together.
    ASSERT_EQ(list.hWnd()->width(), 600);
    list.AutoColWidth();
    const QList<int> fitted = widths(list);
    EXPECT_EQ(fitted[4], 42) << "a narrow attribute column is widened";
    EXPECT_GE(fitted[1], 42);
    EXPECT_EQ(fitted[0] + fitted[1] + fitted[2] + fitted[3] + fitted[4], 600 - 26);
}

// Each fitted column is as wide as the widest of its texts as the view lays them out, whether
// a text shows on many rows (one type, one date) or on one (a name, a size), beside its
// picture or not. The names here are too long for the list, so none is widened to fill it.
TEST_F(FileListColumns, FittedColumnsTakeTheWidestTextOfEachColumn)
{
    // Forty rows share type and size, so the widest text of a column must be found both among many
    // equal texts and on the single rows added next.
    for (int i = 0; i < 40; ++i)
        file(QStringLiteral("fil%1.txt").arg(i), 10);
    // This one row holds the widest name and the longest size, and its 90 letters make the name
    // column wider than the list.
    file(QString(90, u'W') + QStringLiteral(".jpeg"), 123456789);
    file(QStringLiteral("uten_endelse"), 1);
    zqFileList& list = listed();
    list.AutoColWidth();
    // The hint is asked through QAbstractItemView, where sizeHintForColumn is public; QTreeView
    // declares its override protected.
    const auto* view = static_cast<const QAbstractItemView*>(list.hWnd());
    const QHeaderView* head = header(list);
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(column);
        const int widest = std::max(view->sizeHintForColumn(column), head->sectionSizeHint(column));
        // Columns 1 and 4 have a lower limit of 42: if texts and caption need only 30, the column
        // still gets 42. The other columns have no limit.
        const int narrowest = column == 1 || column == 4 ? 42 : 0;
        EXPECT_EQ(head->sectionSize(column), std::max(widest, narrowest));
    }
}

// A column whose rows hold nothing (folders and drives have no size, date or attributes)
// is fitted to its header's caption, not shrunk to the blank its rows show.
TEST_F(FileListColumns, AFittedColumnShowsItsWholeCaptionWhateverItsRowsHold)
{
    const QString disk = subfolder("disk2");
    const struct {
        const char* what;
        std::function<void(zqFileList&)> fill;
    } cases[] = {
        {"only folders",
         [this](zqFileList& list) {
             subfolder("a");
             subfolder("b");
             list.setShowFolders(true);
             list.setPath(folder());
         }},
        {"the computer's drives",
         [disk](zqFileList& list) {
             platform::Volume volume;
             volume.root = disk;
             volume.label = "Data";
             volume.type = platform::DriveType::Fixed;
             volume.mediaPresent = true;
             // The model must be in place before the path is set, because the drive rows are made
             // from it at that moment.
             platform::VolumeModel::install(
                 std::make_unique<platform::FakeVolumeModel>(QList<platform::Volume>{volume}));
             list.setPath("r1");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        zqFileList& list = this->list();
        c.fill(list);
        // Without rows the test would pass on the captions alone and say nothing about blank
        // cells.
        ASSERT_GT(list.rows().count(), 0);
        list.AutoColWidth();
        const QHeaderView* view = header(list);
        // The header keeps one margin on each side of the caption, hence twice the style's value.
        const int margins = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view);
        for (int column = 0; column < 5; ++column) {
            const QString caption =
                list.rows().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            EXPECT_GE(view->sectionSize(column),
                      QFontMetrics(view->font()).horizontalAdvance(caption) + margins)
                << caption.toStdString();
        }
    }
}

TEST_F(FileListColumns, AutoColumnWidthFitsAfterEachListing)
{
    file("a.txt");
    // With the property set before the listing, the columns must come out fitted although
    // AutoColWidth is not called here.
    zqFileList& list = listed([](zqFileList& list) { list.setAutoColumnWidth(true); });
    const QList<int> fitted = widths(list);
    EXPECT_EQ(fitted[0] + fitted[1] + fitted[2] + fitted[3] + fitted[4], 600 - 26);
}

TEST_F(FileListColumns, OnlyTheFourRightColumnsChangeAlignment)
{
    file("a.txt");
    zqFileList& list = listed();
    const auto alignment = [&](int column) {
        // The role also carries vertical bits; the mask leaves the horizontal part, so the
        // comparison does not depend on them.
        return list.rows().data(list.rows().index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    // Columns count from 0, and align is 0 for left, 1 for right and 2 for centred. Column 0
    // refuses a change and stays left, and column 5 is past the end and refuses too.
    const struct {
        int column, align;
        bool result;
        Qt::Alignment expected;
    } cases[] = {
        {0, 1, false, Qt::AlignLeft},   {2, 0, true, Qt::AlignLeft},  {1, 1, true, Qt::AlignRight},
        {3, 2, true, Qt::AlignHCenter}, {5, 0, false, Qt::AlignLeft},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.ChangeColAlign(c.column, c.align), c.result) << c.column;
        // Column 5 has no cell to read, so only the returned result is checked for it.
        if (c.column < 5) {
            EXPECT_EQ(alignment(c.column), c.expected) << c.column;
        }
    }
}

TEST_F(FileListColumns, AFlatHeaderTakesNoClicksAndComesBackOnce)
{
    file("a.txt");
    zqFileList& list = listed();
    QList<int> clicked;
    QObject::connect(&list, &zqFileList::ColumnClick,
                     [&](const zqFileListColumnHeader& header) { clicked << header.Index; });
    clickHeader(list, 2);
    // The event counts columns from 1, so a click on section 2 reports 3.
    EXPECT_EQ(clicked, QList<int>({3}));
    EXPECT_EQ(list.rows().headerData(2, Qt::Horizontal, Qt::DisplayRole), "Størrelse");

    // Setting it twice must not need undoing twice: a single false below brings the clicks back,
    // and the next click is heard once, not doubled.
    list.setFlatHeader(true);
    list.setFlatHeader(true);
    EXPECT_FALSE(header(list)->sectionsClickable());
    clickHeader(list, 2);
    EXPECT_EQ(clicked.size(), 1);

    list.setFlatHeader(false);
    EXPECT_TRUE(header(list)->sectionsClickable());
    clickHeader(list, 0);
    EXPECT_EQ(clicked, QList<int>({3, 1}));
}

TEST_F(FileListColumns, TheBorderFramesTheListInTheBorderColour)
{
    // The lowest byte of the colour is red, so 0x0000FF paints as QColor(255, 0, 0).
    zqFileList& list = this->list([](zqFileList& list) { list.setBorderColor(0x0000FF); });
    // The view starts one pixel in and covers x 1 to 600, so the pixels at x 0 and x 601 belong to
    // the frame.
    EXPECT_EQ(list.hWnd()->geometry(), QRect(1, 1, 600, 400));
    const QImage painted = list.grab().toImage();
    EXPECT_EQ(painted.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(painted.pixelColor(601, 200), QColor(255, 0, 0));
    list.setBorder(false);
    EXPECT_EQ(list.hWnd()->geometry(), list.rect());
}

TEST_F(FileListColumns, TheFontIsTheFirstCandidateTheSystemHas)
{
    zqFileList& list = this->list();
    const bool segoe = QFontDatabase::hasFamily("Segoe UI");
    // QFont::family gives the requested name, so this also holds on a system that has neither
    // font.
    EXPECT_EQ(list.hWnd()->font().family(), segoe ? "Segoe UI" : "Tahoma");
    EXPECT_EQ(list.hWnd()->font().pointSize(), segoe ? 9 : 8);
}

} // namespace
