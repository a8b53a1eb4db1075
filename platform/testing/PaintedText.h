#pragma once

#include <QStringList>

class QWidget;

namespace testing_support {

// The texts a widget and its children paint, in painting order: what a user sees written on
// it, read from its painting instead of from its model.
QStringList PaintedTexts(QWidget& widget);

} // namespace testing_support
