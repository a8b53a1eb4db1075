#pragma once

#include "controls/filelist/zqFileList.h"
#include "controls/filelist/zqFileListRows.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"

#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QStringList>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

// A file list over a folder of real files in the test's temporary home.
class FileListTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        folder_ = path("mappe/x");
        folder_.chop(1);
        QDir().mkpath(folder_);
    }

    void TearDown() override
    {
        list_.reset();
        platform::VolumeModel::install(nullptr);
        TempHome::TearDown();
    }

    // The listed folder, with its trailing "/".
    const QString& folder() const { return folder_; }

    QString file(const QString& name, qint64 size = 0) const
    {
        return writeFile(QStringLiteral("mappe/") + name, QByteArray(size, 'x'));
    }

    // The user's documents folder, as the desktop's user-dirs file names it, is the test
    // folder's "Documents" (not yet made).
    void setDocumentsFolder() const
    {
        QDir().mkpath(configHome());
        QFile dirs(configHome() + "/user-dirs.dirs");
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + platform::EncodeFileName(folder_) + "Documents\"\n");
    }

    QString subfolder(const QString& name) const
    {
        QDir().mkpath(folder_ + name);
        return folder_ + name;
    }

    static void setModified(const QString& path, const QDateTime& time)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // A list made and shown as a host window shows it, in report view with its headers.
    zqFileList& list(const std::function<void(zqFileList&)>& design = {})
    {
        list_ = std::make_unique<zqFileList>();
        list_->setHideColumnHeaders(false);
        if (design)
            design(*list_);
        list_->resize(602, 402);
        list_->show();
        return *list_;
    }

    // The list of the folder, shown, with the design applied first.
    zqFileList& listed(const std::function<void(zqFileList&)>& design = {})
    {
        zqFileList& shown = list(design);
        shown.setPath(folder_);
        return shown;
    }

    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < list_->rows().count(); ++row)
            texts << list_->rows().text(row, column);
        return texts;
    }

    // A row without a picture keeps an empty room for one.
    static bool HasIcon(const zqFileList& list, int row)
    {
        const QImage picture = Icon(list, row);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (qAlpha(picture.pixel(x, y)) != 0)
                    return true;
            }
        }
        return false;
    }

    static QImage Icon(const zqFileList& list, int row)
    {
        return list.rows().data(list.rows().index(row, 0), Qt::DecorationRole).value<QPixmap>().toImage();
    }

    static QHeaderView* header(const zqFileList& list)
    {
        return static_cast<QTreeView*>(list.hWnd())->header();
    }

    static void clickHeader(const zqFileList& list, int column)
    {
        QHeaderView* view = header(list);
        const int x = view->sectionViewportPosition(column) + view->sectionSize(column) / 2;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(x, view->height() / 2));
    }

    // The rows (counted from 0) the list has selected.
    static QList<int> Selected(const zqFileList& list)
    {
        QList<int> rows;
        for (int row = 0; row < list.rows().count(); ++row) {
            if (list.IsSelected(row + 1))
                rows << row;
        }
        return rows;
    }

    // The arrow on the header: its column and whether it points down.
    static std::pair<int, bool> Arrow(const zqFileList& list)
    {
        return {header(list)->sortIndicatorSection(),
                header(list)->sortIndicatorOrder() == Qt::DescendingOrder};
    }

    bool hasIcon(int row) const { return HasIcon(*list_, row); }
    QImage icon(int row) const { return Icon(*list_, row); }
    // The list goes as its window does when the window is destroyed.
    void destroyList() { list_.reset(); }

private:
    QString folder_;
    std::unique_ptr<zqFileList> list_;
};
