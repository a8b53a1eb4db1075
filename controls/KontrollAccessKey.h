#pragma once

#include <QChar>
#include <QObject>
#include <QString>

class QShortcut;
class QWidget;

// A control's access key: the character right after the first "&" of its caption, which
// Alt with that character presses anywhere in the control's window.
class KontrollAccessKey : public QObject {
    Q_OBJECT

public:
    explicit KontrollAccessKey(QWidget* control);

    // The key of the caption; a caption without "&" (or with nothing after it) leaves none.
    void setCaption(const QString& caption);
    QChar key() const { return key_; }

signals:
    void Pressed();

private:
    QShortcut* shortcut_;
    QChar key_;
};
