#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace brisna {

// The small window that travels beside the pointer while files are dragged out of a list:
// the dragged names with their icons under a hint band that tells whether the drop copies
// ("Trykk CTRL for å flytte filer", blue) or moves ("Flytte filer", red, while Ctrl is
// held). It fades in, never takes the focus and has the ragged outline of its lines.
class frmTooltip : public QWidget {
    Q_OBJECT
public:
    // Shows a fresh window listing Filbuffer's lines (a blank hint line put in front) and
    // lets it follow the pointer; an open one is closed first.
    static void Vis();
    // Closes the window when it is open; the next drag gets a new one.
    static void Lukk();
    // The open window, else nullptr.
    static frmTooltip* Apent();

    // The hint line and the band's colour follow the Ctrl key: true while it is held.
    bool Flytt() const { return flytt_; }
    const QList<QLabel*>& lblFile() const { return lblFile_; }
    int Fadeniva() const { return fadeniva_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit frmTooltip(const QStringList& linjer);

    void LagLinjer();
    void tmrLoad_Timer();
    void tmrCheck_Timer();
    void tmrTooltip_Timer();
    void Form();

    QStringList linjer_;
    QList<QLabel*> lblFile_;
    QTimer tmrLoad_;
    QTimer tmrCheck_;
    QTimer tmrTooltip_;
    int fadeniva_ = 0;
    bool flytt_ = false;
    bool tegnetFlytt_ = false;

    static QPointer<frmTooltip> apent_;
};

} // namespace brisna
