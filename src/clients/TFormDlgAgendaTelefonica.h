#pragma once
// The office's phone agenda (AGENDA_TELEFONICA), by name: the whole agenda from the main
// menu, or the numbers of one client from the client register. Typing in the search box
// moves to the first name that begins with the text; "..." lists the names that contain it.
// Only a manager (USUARIOS.CUSUARIO_GERENTE = "S") inserts, alters or deletes entries,
// through the navigator and the fields under the list.

#include "framework/TFormDlgPesqPadrao.h"

#include <QSqlDatabase>

class QLineEdit;

namespace quintor {

class DataSet;
class DBEdit;
class DBLookupComboBox;
class DBNavigator;

class TFormDlgAgendaTelefonica : public TFormDlgPesqPadrao {
    Q_OBJECT
public:
    // `matricula`: the logged-in user; `codCliente` > 0 lists that client's entries only,
    // and new entries carry it.
    explicit TFormDlgAgendaTelefonica(const QString &matricula, int codCliente = 0, QWidget *parent = nullptr);

    // Reads the list again and stands on the entry named `nome` (what a save does).
    void recarrega(const QVariant &nome);
    // Moves to the first entry whose name begins with `texto`, ignoring case.
    void localiza(const QString &texto);
    // Lists the entries whose name contains the search text (dropping a client's condition).
    void filtraPorNome();
    // Whether the user may change the agenda.
    bool podeEditar() const { return m_gerente; }

    const int scod;
    DataSet *QueryGrupos = nullptr;
    QLineEdit *EditPesquisa = nullptr;
    QPushButton *BtnFiltraNome = nullptr;
    DBNavigator *DBNavigator1 = nullptr;
    DBEdit *DBEditNome = nullptr;
    DBEdit *DBEditContato = nullptr;
    DBEdit *DBEditTelefone = nullptr;
    DBEdit *DBEditEndereco = nullptr;
    DBEdit *DBEditCodigo = nullptr;
    DBLookupComboBox *DBLookupComboBoxGrupo = nullptr;

    // Whether the user of `matricula` is a manager (one statement).
    static bool usuarioGerente(const QSqlDatabase &db, const QString &matricula);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_gerente = false;
};

} // namespace quintor
