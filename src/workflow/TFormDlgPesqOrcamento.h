#pragma once
// "Pesquisar Orçamentos": every quote with its client and collaborator, by client name; the
// box "Nome do Cliente" moves to the first quote whose client's name starts with what is
// typed, whatever the case (the text never reaches SQL). "Ok" hands the quote back.

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

class QLineEdit;
class QPushButton;

namespace quintor {

class DataSet;
class DBGrid;

class TFormDlgPesqOrcamento : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDlgPesqOrcamento(const QSqlDatabase &db = QSqlDatabase::database(), QWidget *parent = nullptr);

    // The number of the quote under the cursor; nothing when the list is empty.
    std::optional<QString> numeroEscolhido() const;

    static QString sql();

    DataSet *QueryPesq = nullptr;
    QLineEdit *EditNome = nullptr;
    DBGrid *DBGrid1 = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancelar = nullptr;

private:
    void localiza(const QString &texto);
};

}  // namespace quintor
