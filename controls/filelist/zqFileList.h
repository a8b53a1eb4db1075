#pragma once

#include "controls/CTooltip.h"
#include "controls/filelist/zqFileListRows.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/files/FolderChangeNotification.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class KontrollTimer;
class QAbstractItemView;
class QDropEvent;
class QListView;
class QMimeData;
class QModelIndex;
class QSinglePointEvent;
class QTreeView;
class zqFileListLabelEditor;
class zqFileListWildcard;

// Rows are addressed by their position, 1 to the row count, in every member below.

// A column header as the ColumnClick event hands it over.
struct zqFileListColumnHeader {
    int Index = 0; // 1 to 5
    QString Key;
    QString Text;
};

// The file list: a folder's files (and optionally its subfolders first) in a list view
// with icons, sizes, dates and attributes, or rows the host adds by hand. Path "r1" lists
// the drives (the mounted volumes). Properties are read by X() and set by setX(); events
// are the signals, raised in the order the system raises them.
class zqFileList : public QWidget {
    Q_OBJECT
public:
    // Sikra's build differs: no localized folder names, and icons at once up to 300 rows.
    enum class Build { Brisna, Sikra };

    explicit zqFileList(QWidget* parent = nullptr, Build build = Build::Brisna);
    ~zqFileList() override;

    // ---- Members, in the order of the system's interface
    // The row that holds the drop highlight of a drag over the list; 0 when none does.
    qint32 GetHighlightItem() const;
    qint32 GetVisibleCount() const;
    void AutoColWidth();
    void Refresh();
    qint32 Appearance() const { return appearance_; }
    void setAppearance(qint32 appearance);
    bool ShowHidden() const { return showHidden_; }
    void setShowHidden(bool showHidden) { showHidden_ = showHidden; }
    bool ShowSystem() const { return showSystem_; }
    void setShowSystem(bool showSystem) { showSystem_ = showSystem; }
    QString Pattern() const { return pattern_; }
    void setPattern(const QString& pattern) { pattern_ = pattern; }
    QString GetParentFolder() const;
    QString Path() const { return path_; }
    void setPath(const QString& path);
    void Clear();
    qint16 FileDecimals() const { return fileDecimals_; }
    void setFileDecimals(qint16 decimals) { fileDecimals_ = decimals; }
    bool FullRowSelect() const;
    void setFullRowSelect(bool fullRowSelect);
    bool HideColumnHeaders() const;
    void setHideColumnHeaders(bool hide);
    qint32 View() const { return view_; }
    void setView(qint32 view);
    bool FlatHeader() const { return flatHeader_; }
    void setFlatHeader(bool flat);
    // The rows of a kind (Include 0 all, 1 files, 2 folders; -1 for any other value). Unless
    // TotalFileSize is left out or holds a single blank, it receives the size of all rows:
    // the bytes as a whole number with TotalFileSizeByte, else as the short size text.
    qint32 GetCount(qint32 Include = 0, QString* TotalFileSize = nullptr, bool TotalFileSizeByte = false);
    bool MultiSelect() const;
    void setMultiSelect(bool multiSelect);
    // The selected rows; their size as GetCount gives the size of all rows.
    qint32 GetSelectedCount(QString* SelectedFileSize = nullptr, bool TotalFileSizeByte = false);
    // Selects every row, or turns every row's selection over; only in a multi-select list.
    bool ListSelectAll(bool SelectReverse = false);
    // Marks or unmarks one row (the current row stays); only in a multi-select list.
    bool ListSelect(qint32 lIndex, bool bSelect = true, bool bEnsureVisible = false);
    // Selects the first row whose path begins with sFile.
    bool ListFind(const QString& sFile, bool bEnsureVisible = false);
    // True when a row shows exactly this text.
    bool ListItemExist(const QString& sFile) const;
    // The first row whose path begins with sFile; 0 when none does.
    qint32 GetFileIndex(const QString& sFile) const;
    bool ListSelectClear();
    bool AutoColumnWidth() const { return autoColumnWidth_; }
    void setAutoColumnWidth(bool autoColumnWidth) { autoColumnWidth_ = autoColumnWidth; }
    bool ShowFolders() const { return showFolders_; }
    void setShowFolders(bool showFolders) { showFolders_ = showFolders; }
    bool Border() const { return border_; }
    void setBorder(bool border);
    zqKontrollerFelles::OleColor BorderColor() const { return borderColor_; }
    void setBorderColor(zqKontrollerFelles::OleColor colour);
    // Appends the path of each selected row, in row order, each followed by a NUL, and one
    // NUL more: the file list the shell's operations take. 1 when that gives more than two
    // characters, else -1.
    qint32 GetSelectedFilesString(QString& SelectedFiles) const;
    // The paths (or names) of the selected rows in row order; 1 when there are any, else -1.
    qint32 GetSelectedFilesCollection(QStringList& SelectedFiles, bool OnlyFilename = false) const;
    // The width of one column (0 to 4); every width into `Column`, in column order. -1 on error.
    qint32 GetColumnWidth(qint32 ColumnKey, QList<qint32>& Column) const;
    // 1 when the column's width changed, -1 when it did not or on error.
    qint32 SetColumnWidth(qint32 ColumnKey, qint32 ColumnWidth);
    // Appends a row for an existing file or folder (full path), its texts read from the disk;
    // lIndex has no effect. Without AutoRefresh the host loads the icons with Refresh.
    void AddFile(const QString& sFile, qint32 lIndex = 0, bool AutoRefresh = true,
                 zqKontrollerFelles::OleColor lItemColor = 0);
    void AddAllDrives();
    // The widths the columns are made with. They are design data: once the control has
    // been shown, setting any of them raises error 382 and reading 2 to 5 error 393.
    qint32 ColumnWidth1() const { return columnWidths_[0]; }
    void setColumnWidth1(qint32 width) { setDesignColumnWidth(0, width); }
    qint32 ColumnWidth2() const { return designColumnWidth(1); }
    void setColumnWidth2(qint32 width) { setDesignColumnWidth(1, width); }
    qint32 ColumnWidth3() const { return designColumnWidth(2); }
    void setColumnWidth3(qint32 width) { setDesignColumnWidth(2, width); }
    qint32 ColumnWidth4() const { return designColumnWidth(3); }
    void setColumnWidth4(qint32 width) { setDesignColumnWidth(3, width); }
    qint32 ColumnWidth5() const { return designColumnWidth(4); }
    void setColumnWidth5(qint32 width) { setDesignColumnWidth(4, width); }
    qint32 LoadFileIcons() const { return loadFileIcons_; }
    void setLoadFileIcons(qint32 mode) { loadFileIcons_ = mode; }
    // Removes the selected rows (the files stay) and selects the row after the last block.
    void RemoveSelectedFiles();
    // Removes a row; when it was selected and SelectNextFile is set, the row that takes its
    // place (or the new last row) is selected.
    void RemoveFile(qint32 lIndex, bool SelectNextFile = true);
    bool ShowFullPath() const;
    void setShowFullPath(bool showFullPath);
    qint16 FillMode() const { return fillMode_; }
    void setFillMode(qint16 mode) { fillMode_ = mode; }
    // The path of a row (0: the current row; "" when there is none); "-1" out of range.
    QString GetFile(qint32 lIndex = 0) const;
    // The name part and the folder part (with its "/") of that path; "" out of range.
    QString GetFileName(qint32 lIndex = 0) const;
    QString GetFilePath(qint32 lIndex = 0) const;
    // Column 1 to 4: that column's text; column 0: the row's text and path (an empty sTAG
    // changes nothing). False for a bad column or row.
    bool ChangeItem(qint32 Column, qint32 lIndex, const QString& sText, const QString& sTAG = {});
    // Column 1 to 4: 0 left, 1 right, 2 centre. False for the name column and on error.
    bool ChangeColAlign(qint32 Column, qint32 Align);
    // Appends a row from ready texts; sFilnavn is its path. Always false.
    bool AddItem(const QString& sFilnavn, const QString& sEgen, const QString& sStorrelse,
                 const QString& sDato, const QString& sAttr, zqKontrollerFelles::OleColor lItemColor = 0);
    // The facts of a file found elsewhere: its path, its type column's text, its size with
    // `decimals` (0 to 3), its time (ms since the epoch) and its attribute bits.
    struct FoundFile {
        QString path;
        QString type;
        qint64 size = 0;
        qint64 modified = 0;
        int attributes = 0;
        int decimals = 0;
    };
    // Appends `count` rows in one step, row i from `file(i)`, as AddItem would with the texts
    // of those facts; the size, date and attribute texts are made when a row is shown, so a
    // hundred thousand found files cost no texts until they are looked at.
    void AddItems(qsizetype count, const std::function<FoundFile(qsizetype)>& file);
    // A column's text (0 to 4); column 0 gives the path with ReturnFilenameWithPath.
    QString GetItem(qint32 Column, qint32 lIndex, bool ReturnFilenameWithPath = false) const;
    // The current row; 0 when there is none.
    qint32 GetSelectedIndex() const;
    bool HideZOLKfiles() const { return hideZOLKfiles_; }
    void setHideZOLKfiles(bool hide) { hideZOLKfiles_ = hide; }
    qint32 LabelEdit() const { return labelEdit_; }
    void setLabelEdit(qint32 labelEdit);
    // Starts editing the current row's text.
    void StartLabelEdit();
    qint32 OLEDragMode() const { return oleDragMode_; }
    void setOLEDragMode(qint32 mode);
    qint32 OLEDropMode() const { return oleDropMode_; }
    void setOLEDropMode(qint32 mode);
    bool IsSelected(qint32 lIndex) const;
    // Sorts by a column (0 to 4) ascending (0) or descending (1), folders first where the
    // list keeps them first; any other direction sorts in the present order.
    void SortColumn(qint16 lColumnIndex, qint32 eDirection = 0);
    void SortColumn2(qint16 lColumnIndex, qint32 eDirection = 0);
    bool AutoUpdate() const { return autoUpdate_; }
    // True watches the folder again from the next moment on.
    void setAutoUpdate(bool autoUpdate);
    // Loads a row's icon again and gives it the colour its attributes call for.
    void UpdateItem(qint32 lIndex, bool bOnlyIcon = false);
    // The list view (the report view, or the icon view while View is below 3).
    QAbstractItemView* hWnd() const;
    bool ShowFileType() const { return showFileType_; }
    void setShowFileType(bool showFileType) { showFileType_ = showFileType; }
    // A row's text colour (RGB, red in the low byte); 0 out of range.
    zqKontrollerFelles::RgbColor ItemColor(qint32 lIndex) const;
    void setItemColor(qint32 lIndex, zqKontrollerFelles::OleColor colour);
    // True while a drag out of this list runs.
    bool IsDragActive() const { return dragActive_; }
    // The row at a point of the list view, in twips; 0 when none is there.
    qint32 HitTest(float x, float y) const;
    QString zqToolTip() const { return toolTip_; }
    void setzqToolTip(const QString& text) { toolTip_ = text; }
    qint32 zqToolTipDelayTime() const { return toolTipDelayTime_; }
    void setzqToolTipDelayTime(qint32 milliseconds) { toolTipDelayTime_ = milliseconds; }
    QString zqToolTipHeader() const { return toolTipHeader_; }
    void setzqToolTipHeader(const QString& text) { toolTipHeader_ = text; }
    qint16 zqToolTipIcon() const { return toolTipIcon_; }
    void setzqToolTipIcon(qint16 icon) { toolTipIcon_ = icon; }
    qint16 zqToolTipStyle() const { return toolTipStyle_; }
    void setzqToolTipStyle(qint16 style) { toolTipStyle_ = style; }
    qint16 zqToolTipTime() const { return toolTipTime_; }
    void setzqToolTipTime(qint16 milliseconds) { toolTipTime_ = milliseconds; }
    void zqToolTipDestroy();
    bool ShowLocaleName() const { return showLocaleName_; }
    void setShowLocaleName(bool showLocaleName) { showLocaleName_ = showLocaleName; }

    // The rows as the views show them.
    zqFileListModel& rows() const { return *model_; }

signals:
    void AfterLabelEdit(qint16& Cancel, QString& NewString);
    void BeforeLabelEdit(qint16& Cancel);
    void ColumnClick(const zqFileListColumnHeader& ColumnHeader);
    void ItemClick(qint32 Item);
    void Click();
    void DblClick();
    void KeyDown(qint16& KeyCode, qint16& Shift);
    void KeyPress(qint16& KeyAscii);
    void KeyUp(qint16& KeyCode, qint16& Shift);
    void MouseDown(qint16 Button, qint16 Shift, float x, float y);
    void MouseMove(qint16 Button, qint16 Shift, float x, float y);
    void MouseUp(qint16 Button, qint16 Shift, float x, float y);
    void PathChange();
    void OLECompleteDrag(qint32& Effect);
    void OLEDragDrop(const QMimeData* Data, qint32& Effect, qint16 Button, qint16 Shift, float x, float y);
    void OLEStartDrag(QMimeData* Data, qint32& AllowedEffects);
    void OLESetData(QMimeData* Data, qint16& DataFormat);
    void OLEDragOver(const QMimeData* Data, qint32& Effect, qint16 Button, qint16 Shift, float x, float y,
                     qint16 State);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int ReportView = 3;
    static constexpr int OutOfMemory = 7;
    // A folder of this many entries or more gets no rows added by the change watch.
    static constexpr int WatchAddLimit = 100;
    // Pixels from the top and bottom edges within which a drag scrolls the list.
    static constexpr int DragScrollZone = 40;

    // The count of a folder's visible entries (zTellFiler); their full paths are the folder
    // followed by each name.
    struct Telling {
        qint32 entries = 0;
        qint32 folders = 0;
        qint32 files = 0;
        QString folder;
        QStringList names;
    };
    // A picture's key in the image lists, with how its icon is asked for.
    struct IconKey {
        QString key;
        bool faded = false;
        bool withAttributes = true;
    };

    // Life cycle and layout (zqFileList.cpp)
    void createViews();
    void showView();
    void zOrdneVisning();
    qint32 designColumnWidth(int column) const;
    void setDesignColumnWidth(int column, qint32 width);
    int iconLimit() const;
    void selectFirstRow();
    void openNotification();

    // Folder listing (zqFileListListing.cpp)
    void zFyllListe();
    static std::vector<zqFileListEntry> ReadFolder(const QString& folder);
    static QList<zqFileListWildcard> PatternPieces(const QString& pattern);
    // The entries the listing shows: the subfolders (when they are listed) and the files, each
    // in the order of the pattern's pieces.
    struct Shown {
        std::vector<const zqFileListEntry*> folders;
        std::vector<const zqFileListEntry*> files;
    };
    Shown shownEntries(const std::vector<zqFileListEntry>& entries,
                       const QList<zqFileListWildcard>& pieces) const;
    std::vector<zqFileListRow> zFilRader(const std::vector<const zqFileListEntry*>& files);
    zqFileListRow fileRow(const QString& folder, const zqFileListEntry& entry,
                          QHash<QString, quint32>& types);
    qint32 zFindSubFolders(const std::vector<const zqFileListEntry*>& folders);
    qint32 zFyllListeDir(const std::vector<const zqFileListEntry*>& folders);
    zqFileListRow folderRow(const zqFileListEntry& entry);
    void restoreSort(bool sorted, int sortKey);
    QString localizedName(const zqFileListEntry& entry) const;
    bool showLocalizedName(int row, const zqFileListEntry& entry);
    Telling zTellFiler(const QString& folder, const std::vector<zqFileListEntry>& entries) const;
    bool isEntryVisible(int attributes) const;
    QString zFilTypenavn(const QString& path) const;
    static QString zFinnFilendelsen(const QString& path);
    static bool zErMappe(const QString& path);
    static bool zFinnes(const QString& path);
    // The facts of one file or folder; nothing when it is not found.
    static std::optional<zqFileListEntry> zFilInfo(const QString& path);
    QString typeText(const QString& path) const;

    // Columns, header, frame and font (zqFileListColumns.cpp)
    void zLagKolonner();
    void zFlatHeader(bool flat);
    int headerStyle() const;
    void applyHeaderStyle(int style);
    void zVelgSkrift();

    // Icons (zqFileListIcons.cpp)
    void zLastIkoner();
    void startDeferredIcons();
    bool isFolderRow(int row) const;
    IconKey iconKey(const QString& tag, bool ownIcon, bool folderRow, bool hidden) const;
    IconKey iconKeyOfRow(int row) const;
    void loadPicture(const IconKey& key, const QString& path);
    void setRowIcon(int row, const QString& key);
    bool attachedListEmpty() const;
    void zFyllBildelister();
    void zFyllBildelisterEnkle(const QString& path, qint32 row);
    bool zHentIkon(const QString& path, bool faded, bool withAttributes);
    QPixmap picture(const QString& key, bool large) const;
    qint32 firstVisibleRow() const;
    void tmr2_Timer();

    // Sorting (zqFileListSort.cpp)
    void headerClicked(int section);
    void sortByHeader(int column, int order);
    void sortRows(bool foldersFirst);
    void zMapperForst();
    void showSortArrow(int column, int order);
    bool keepsFoldersFirst() const;

    // Change watch and row check (zqFileListWatch.cpp)
    void tmr1_Timer();
    void removeVanishedRows(const std::vector<zqFileListEntry>& entries);
    void addNewEntries(const std::vector<zqFileListEntry>& entries);
    void zFyllListeEnkle(const zqFileListEntry& entry, bool folder);
    void iconsAfterAdding(bool wholePass);
    void zSjekkListe();
    void fitColumnsAfterWatch();
    bool checkRow(int row);

    // Rows added, removed and selected (zqFileListManual.cpp, zqFileListQueries.cpp)
    bool validRow(qint32 lIndex) const;
    // The path of a row counted from 1 (0: the current row, "" when there is none); nothing
    // out of range.
    std::optional<QString> tagOf(qint32 lIndex) const;
    // 0-based; -1 when there is none.
    int currentRow() const;
    int findTag(const QString& start) const;
    // 0-based, in row order.
    QList<int> selectedRows() const;
    void selectRow(int row, bool ensureVisible);
    // Removes the rows (0-based, ascending); gives the position (from 1) to select
    // afterwards, 0 for none.
    int removeRows(const QList<int>& rows);
    void selectAfterRemoving(int position);
    bool hasSizeText(int row) const;
    QString sizeTotal(const QList<int>& rows, bool inBytes) const;

    // Drag and drop (zqFileListDrag.cpp)
    void dragRows();
    bool dropsOnFolder(const QModelIndex& index) const;
    void dragOver(QDropEvent* event, qint16 state);
    void dropRows(QDropEvent* event);
    void tmrDragScroll_Timer();

    // Mouse, tooltip and label editing (zqFileListEvents.cpp)
    void mouseMoved(const QSinglePointEvent* mouse, qint16 shift, float x, float y);
    void tooltipStep(const QPoint& position);
    // The tip goes with its row's place: rows that change or scroll would leave it naming
    // another row.
    void tooltipGone();
    bool labelEditStarting();
    void labelEditEnded(int row, const QString& text, bool taken);

    // Error log (zqFileListFeillogg.cpp)
    void zFeilLogg(const QString& prosedyre, qint64 feilNr, const QString& beskrivelse, bool visBoks) const;

    // Events passed on from the list view (zqFileListEvents.cpp)
    void connectViewEvents(QAbstractItemView* view);
    bool passMouseEvent(QEvent* event);
    bool passDragEvent(QEvent* event);
    bool passKeyEvent(QEvent* event);

    const Build build_;
    zqFileListModel* model_ = nullptr;
    QTreeView* report_ = nullptr;
    // The report's delegate, which also measures its rows when the columns are fitted.
    zqFileListLabelEditor* reportEditor_ = nullptr;
    QListView* icons_ = nullptr;
    QTimer tmr2_;
    KontrollTimer* tmr1_ = nullptr;
    KontrollTimer* tmrDragScroll_ = nullptr;
    platform::FolderChangeNotification endringsVarsel_;
    CTooltip tooltip_;

    // Persisted properties
    qint32 appearance_ = 0;
    bool showHidden_ = false;
    bool showSystem_ = false;
    QString pattern_ = QStringLiteral("*.*");
    QString path_ = QStringLiteral("/");
    qint16 fileDecimals_ = 2;
    qint32 view_ = 3;
    bool flatHeader_ = false;
    bool autoColumnWidth_ = false;
    bool showFolders_ = false;
    bool border_ = true;
    zqKontrollerFelles::OleColor borderColor_ = 0x8000000F;
    qint32 columnWidths_[5] = {200, 60, 102, 102, 50};
    qint32 loadFileIcons_ = 3;
    qint16 fillMode_ = 0;
    bool hideZOLKfiles_ = false;
    qint32 labelEdit_ = 1;
    qint32 oleDragMode_ = 0;
    qint32 oleDropMode_ = 1;
    bool autoUpdate_ = true;
    bool showFileType_ = false;
    QString toolTip_;
    qint32 toolTipDelayTime_ = 500;
    QString toolTipHeader_;
    qint16 toolTipIcon_ = 0;
    qint16 toolTipStyle_ = 0;
    qint16 toolTipTime_ = 5000;
    bool showLocaleName_ = false;

    // Internal state
    bool userMode_ = false; // set at the first Show: the design data is read
    Telling sisteTelling_;
    qint32 antallMappeRader_ = 0;
    QStringList mappeliste_;
    QSet<QString> ikonNokler_;
    QHash<QString, QPixmap> iml16_;
    QHash<QString, QPixmap> iml32_;
    QPixmap pic16_;
    QPixmap pic32_;
    qint32 ikonStart_ = 0;
    qint32 forsteSynlige_ = 0;
    qint32 synligeRader_ = 0;
    int flatStil_ = 0;
    bool headerButtons_ = true;
    QString forrigeKolonne_;
    // A sort by a header click or by the host chose the order: new listings keep it.
    bool sortChosen_ = false;
    qint16 knappPaTomt_ = 0;
    bool rullNed_ = false;
    qint32 tipsRad_ = 0;
    bool dragActive_ = false;
};
