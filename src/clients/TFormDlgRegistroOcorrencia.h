#pragma once
// The occurrences of one client (OCORRENCIA_CLIENTES): pending matters of a type, with a
// due date, that the office closes ("baixa") when done. Lists all, the open or the closed
// ones; includes, deletes and closes them.

#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QPushButton;
class QRadioButton;

namespace quintor {

class DataSet;
class DBGrid;
class TCOQueryFD;

class TFormDlgRegistroOcorrencia : public QDialog {
    Q_OBJECT
public:
    enum class Filtro { Abertas, Fechadas, Todas };

    TFormDlgRegistroOcorrencia(int codCliente, const QString &nomeCliente, QWidget *parent = nullptr,
                               const QSqlDatabase &db = QSqlDatabase::database());
    ~TFormDlgRegistroOcorrencia() override;

    // The list shows the client's occurrences of the filter (reopened).
    void filtra(Filtro filtro);
    // Appends an occurrence due in 30 days and shows the inclusion dialog: OK saves it
    // (a refusal of the database is shown and the row dropped), anything else drops it.
    void Incluir();
    // Deletes the current occurrence after asking; nothing on an empty list.
    void Apagar();
    // Closes the current occurrence today after asking; nothing on an empty list or on an
    // occurrence already closed (its first closing date stays).
    void Baixar();

    const int iCodCliente;
    TCOQueryFD *QueryOcorrencias = nullptr;
    DataSet *QueryTiposOcorrencia = nullptr;
    QLabel *LabelNome = nullptr;
    DBGrid *DBGrid1 = nullptr;
    QRadioButton *RadioButtonAbertas = nullptr;
    QRadioButton *RadioButtonFechadas = nullptr;
    QRadioButton *RadioButtonTodas = nullptr;
    QPushButton *BitBtnIncluir = nullptr;
    QPushButton *BitBtnApagar = nullptr;
    QPushButton *BitBtnBaixar = nullptr;
    QPushButton *BitBtnSair = nullptr;

private:
    void antesDeGravar(DataSet &ds);

    QSqlDatabase m_db;
};

} // namespace quintor
