#include "brisna/main/Radendring.h"

#include "controls/filelist/zqFileList.h"

#include <QTimer>

namespace brisna {

void VedRadendring(zqFileList* liste, const std::function<void()>& tell)
{
    auto* venter = new QTimer(liste);
    venter->setSingleShot(true);
    venter->setInterval(0);
    QObject::connect(venter, &QTimer::timeout, liste, tell);
    const auto endret = [venter] { venter->start(); };
    const QAbstractItemModel* rader = &liste->rows();
    QObject::connect(rader, &QAbstractItemModel::rowsInserted, venter, endret);
    QObject::connect(rader, &QAbstractItemModel::rowsRemoved, venter, endret);
    QObject::connect(rader, &QAbstractItemModel::modelReset, venter, endret);
    QObject::connect(rader, &QAbstractItemModel::layoutChanged, venter, endret);
}

} // namespace brisna
