#pragma once

#include <QTextBrowser>

namespace brisna {

// The preview's web view: a page and what it names beside it on the disk, never anything
// from the network, and no link followed.
class VisNettleser : public QTextBrowser {
public:
    explicit VisNettleser(QWidget* eier = nullptr);

    // Shows the file: HTML as a page, the other kinds as their text.
    void Vis(const QString& sFil, bool bHtml);
    // Whether the last page asked for something that was not loaded (a remote picture).
    bool Avvist() const { return avvist_; }

    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString mappe_;
    bool avvist_ = false;
};

} // namespace brisna
