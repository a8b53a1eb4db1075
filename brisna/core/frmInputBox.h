#pragma once

#include "brisna/core/modInputBox.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brisna {

// Brisna's own text prompt: a prompt in a coloured band, an optional second prompt, a
// field with the default text selected, OK and Avbryt. It takes its texts and colours from
// the request it is made with; its answer is the field's text on OK, nothing on Avbryt and
// on the close box.
class frmInputBox : public QDialog {
    Q_OBJECT
public:
    explicit frmInputBox(const InputForesporsel& foresporsel, QWidget* parent = nullptr);

    const std::optional<QString>& Svar() const { return svar_; }

    QWidget* shp1() const { return shp1_; }
    QLabel* lblPrompt() const { return lblPrompt_; }
    QLabel* lblPrompt2() const { return lblPrompt2_; }
    QLineEdit* txtInput() const { return txtInput_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    // The window's size in twips.
    static constexpr int Bredde = 6000;
    static constexpr int Hoyde = 1935;

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load(const InputForesporsel& foresporsel);

    QWidget* shp1_ = nullptr;
    QLabel* lblPrompt_ = nullptr;
    QLabel* lblPrompt2_ = nullptr;
    QLineEdit* txtInput_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    std::optional<QString> svar_;
};

} // namespace brisna
