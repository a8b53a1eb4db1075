#pragma once

#include <QMimeData>
#include <functional>
#include <optional>

namespace ulvar {

// The data of a drag out of the member list: a list of files, announced at once but made
// only when the drop target first asks for it, so a drag that ends without a drop
// extracts nothing.
class Utdrag : public QMimeData {
    Q_OBJECT
public:
    // `pakkUt` extracts the marked members and gives the paths of their copies.
    explicit Utdrag(std::function<QStringList()> pakkUt);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::function<QStringList()> pakkUt_;
    mutable std::optional<QByteArray> filliste_;
};

} // namespace ulvar
