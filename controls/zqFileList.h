#pragma once

#include "controls/zqKontrollerFelles.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <vector>

class QAbstractItemView;
class QListView;
class QMimeData;
class QTreeView;
class zqFileListModel;
class zqFileListWildcard;
struct zqFileListEntry;
struct zqFileListRow;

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
    bool MultiSelect() const;
    void setMultiSelect(bool multiSelect);
    bool AutoColumnWidth() const { return autoColumnWidth_; }
    void setAutoColumnWidth(bool autoColumnWidth) { autoColumnWidth_ = autoColumnWidth; }
    bool ShowFolders() const { return showFolders_; }
    void setShowFolders(bool showFolders) { showFolders_ = showFolders; }
    bool Border() const { return border_; }
    void setBorder(bool border);
    zqKontrollerFelles::OleColor BorderColor() const { return borderColor_; }
    void setBorderColor(zqKontrollerFelles::OleColor colour);
    // The width of one column (0 to 4); every width into `Column`, in column order. -1 on error.
    qint32 GetColumnWidth(qint32 ColumnKey, QList<qint32>& Column) const;
    // 1 when the column's width changed, -1 when it did not or on error.
    qint32 SetColumnWidth(qint32 ColumnKey, qint32 ColumnWidth);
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
    bool ShowFullPath() const;
    void setShowFullPath(bool showFullPath);
    qint16 FillMode() const { return fillMode_; }
    void setFillMode(qint16 mode) { fillMode_ = mode; }
    // Column 1 to 4: 0 left, 1 right, 2 centre. False for the name column and on error.
    bool ChangeColAlign(qint32 Column, qint32 Align);
    bool HideZOLKfiles() const { return hideZOLKfiles_; }
    void setHideZOLKfiles(bool hide) { hideZOLKfiles_ = hide; }
    qint32 LabelEdit() const { return labelEdit_; }
    void setLabelEdit(qint32 labelEdit);
    qint32 OLEDragMode() const { return oleDragMode_; }
    void setOLEDragMode(qint32 mode);
    qint32 OLEDropMode() const { return oleDropMode_; }
    void setOLEDropMode(qint32 mode);
    bool AutoUpdate() const { return autoUpdate_; }
    void setAutoUpdate(bool autoUpdate) { autoUpdate_ = autoUpdate; }
    // Loads a row's icon again and gives it the colour its attributes call for.
    void UpdateItem(qint32 lIndex, bool bOnlyIcon = false);
    // The list view (the report view, or the icon view while View is below 3).
    QAbstractItemView* hWnd() const;
    bool ShowFileType() const { return showFileType_; }
    void setShowFileType(bool showFileType) { showFileType_ = showFileType; }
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

    // Freezes the control against repainting until the end of a step, however it ends.
    class WindowFreeze {
    public:
        explicit WindowFreeze(QWidget* window) : window_(window), wasEnabled_(window->updatesEnabled())
        {
            window_->setUpdatesEnabled(false);
        }
        ~WindowFreeze() { window_->setUpdatesEnabled(wasEnabled_); }
        WindowFreeze(const WindowFreeze&) = delete;
        WindowFreeze& operator=(const WindowFreeze&) = delete;

    private:
        QWidget* window_;
        bool wasEnabled_;
    };

    // Life cycle and layout (zqFileList.cpp)
    void createViews();
    void showView();
    void zOrdneVisning();
    qint32 designColumnWidth(int column) const;
    void setDesignColumnWidth(int column, qint32 width);
    int iconLimit() const;
    void selectFirstRow();

    // Folder listing (zqFileListListing.cpp)
    void zFyllListe();
    std::vector<zqFileListRow> zFilRader(const std::vector<zqFileListEntry>& entries,
                                         const QList<zqFileListWildcard>& pieces);
    zqFileListRow fileRow(const zqFileListEntry& entry, QHash<QString, quint32>& types);
    qint32 zFindSubFolders(const std::vector<zqFileListEntry>& entries,
                           const QList<zqFileListWildcard>& pieces);
    qint32 zFyllListeDir(const std::vector<const zqFileListEntry*>& folders);
    zqFileListRow folderRow(const zqFileListEntry& entry);
    QString localizedName(const zqFileListEntry& entry) const;
    Telling zTellFiler(const QString& folder, const std::vector<zqFileListEntry>& entries) const;
    bool isEntryVisible(int attributes) const;
    QString zFilTypenavn(const QString& path) const;
    static QString zFinnFilendelsen(const QString& path);
    static bool zErMappe(const QString& path);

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

    // Error log (zqFileListFeillogg.cpp)
    void zFeilLogg(const QString& prosedyre, qint64 feilNr, const QString& beskrivelse, bool visBoks) const;

    // Events passed on from the list view (zqFileListEvents.cpp)
    void connectViewEvents(QAbstractItemView* view);
    bool passMouseEvent(QEvent* event);
    bool passKeyEvent(QEvent* event);
    void headerClicked(int section);

    const Build build_;
    zqFileListModel* model_ = nullptr;
    QTreeView* report_ = nullptr;
    QListView* icons_ = nullptr;
    QTimer tmr2_;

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
    QString MappeTypenavn_;
    Telling SisteTelling_;
    qint32 AntallMappeRader_ = 0;
    QStringList Mappeliste_;
    QSet<QString> IkonNokler_;
    QHash<QString, QPixmap> iml16_;
    QHash<QString, QPixmap> iml32_;
    QPixmap pic16_;
    QPixmap pic32_;
    qint32 IkonStart_ = 0;
    qint32 ForsteSynlige_ = 0;
    qint32 SynligeRader_ = 0;
    int FlatStil_ = 0;
    bool headerButtons_ = true;
};
