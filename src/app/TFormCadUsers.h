#pragma once
// "Cadastro de Usuários": the registry of the program's users (USUARIOS), with the new
// password of a user and the user's permissions. A user without a password is never saved:
// saving one asks for the password first.

#include "framework/TFormCadPadrao.h"

#include <memory>

class QMenuBar;

namespace quintor {

class DBCheckBox;
class DBEdit;
class DBLookupComboBox;

class TFormCadUsers : public TFormCadPadrao {
    Q_OBJECT
public:
    // `menu` is the main menu whose tree the permission editor shows.
    explicit TFormCadUsers(const QMenuBar *menu, QWidget *parent = nullptr);
    ~TFormCadUsers() override;

    DBEdit *DBEditMatricula = nullptr;
    DBEdit *DBEditNome = nullptr;
    DBEdit *DBEditEndereco = nullptr;
    DBEdit *DBEditBairro = nullptr;
    DBEdit *DBEditCidade = nullptr;
    DBEdit *DBEditCEP = nullptr;
    DBEdit *DBEditTelefone = nullptr;
    DBLookupComboBox *DBLookupGrupo = nullptr;
    DBEdit *DBEditDtNascto = nullptr;
    DBEdit *DBEditDataExpiracao = nullptr;
    DBEdit *DBEditCTPS = nullptr;
    DBEdit *DBEditRG = nullptr;
    DBEdit *DBEditCPF = nullptr;
    DBEdit *DBEditEmail = nullptr;
    DBCheckBox *DBCheckBloqueada = nullptr;
    DBCheckBox *DBCheckAlterarSenha = nullptr;
    DBCheckBox *DBCheckGerente = nullptr;
    QPushButton *BitBtnSenha = nullptr;
    QPushButton *BitBtnPermissoes = nullptr;
    DataSet *QueryGrupos = nullptr;

    void AlterarSenhaClick();
    void PermissoesClick();

protected:
    void QueryMainNewRecord(DataSet &ds) override;
    // A user is never saved without a password: the new password is asked for first.
    void QueryMainBeforePost(DataSet &ds) override;
    void QueryMainAfterPost(DataSet &ds) override;
    void QueryMainStateChange() override;

private:
    void cpfAlterado();

    const QMenuBar *m_menu;
    QVariant m_cpfAceito;
    bool m_restaurandoCpf = false;
};

} // namespace quintor
