#pragma once
// The new occurrence of a client: its type, due date and history, bound to the row the
// occurrences window appended. OK closes only when the row can be saved as typed: a type
// chosen and a valid date.

#include <QDialog>

class QPushButton;

namespace quintor {

class DataSet;
class DBEdit;
class DBLookupComboBox;

class TFormDlgIncluirOcorrencia : public QDialog {
    Q_OBJECT
public:
    TFormDlgIncluirOcorrencia(DataSet *ocorrencia, DataSet *tipos, QWidget *parent = nullptr);

    DBLookupComboBox *DBLookupComboBoxTipo = nullptr;
    DBEdit *DBEditValidade = nullptr;
    DBEdit *DBEditHistorico = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnCancelar = nullptr;

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataSet *m_ocorrencia;
};

} // namespace quintor
