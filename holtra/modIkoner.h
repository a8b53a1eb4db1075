#pragma once

#include <QIcon>
#include <QImage>

namespace holtra {

// The tray gauge of a level 0 to 14: a 16 x 16 picture whose orange bar fills
// `nivaa` of its 14 rows from the bottom.
QImage Maaler(int nivaa);
// The gauge for a whole used percentage.
QIcon SelectIcon(int prosent);
// The window's icon: the gauge drawn large.
QIcon ProgramIkon();

// The pictures of the total group: a memory module and a disk.
QImage MinneBilde();
QImage DiskBilde();

} // namespace holtra
