#pragma once
// The follow-up of a client (CLIENTES_FOLLOW_UP): a dated log of what the office told the
// client, newest first. Each entry also stamps the client's date of last contact
// (CLIENTES.DDATACONTATO), in the same transaction.

#include <QDialog>
#include <QSqlDatabase>

class QLineEdit;
class QPushButton;

namespace quintor {

class DataSet;
class DBGrid;

class TFormDlgFollowUpCliente : public QDialog {
    Q_OBJECT
public:
    TFormDlgFollowUpCliente(int codCliente, QWidget *parent = nullptr, const QSqlDatabase &db = QSqlDatabase::database());

    // What Enter in the history edit does: refuses an empty text, asks, then saves the entry
    // and the client's date of last contact, reopens the list and clears the edit.
    void registra();

    const int sCodCliente;
    DataSet *QueryFollowUp = nullptr;
    QLineEdit *EditHistorico = nullptr;
    DBGrid *DBGrid1 = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnFechar = nullptr;

    static constexpr int kLarguraHistorico = 100;  // CLIENTES_FOLLOW_UP.HISTORICO
    static constexpr int kLarguraUsuario = 6;      // CLIENTES_FOLLOW_UP.USUARIO

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSqlDatabase m_db;
};

} // namespace quintor
