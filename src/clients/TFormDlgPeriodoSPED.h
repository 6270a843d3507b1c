#pragma once
// "Informar Período para o SPED Fiscal": the first and last day of the file's period. OK
// stays open, with a warning, while a date is not a date or the period cannot be written (a
// start after the end, two months, no layout for it).

#include <QDate>
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quintor {

class TFormDlgPeriodoSPED : public QDialog {
    Q_OBJECT
public:
    explicit TFormDlgPeriodoSPED(QWidget *parent = nullptr);

    QDate dataInicial() const;
    QDate dataFinal() const;

    QLineEdit *EditPeriodoInicial = nullptr;
    QLineEdit *EditPeriodoFinal = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancelar = nullptr;

private:
    void confirma();
};

} // namespace quintor
