/*
 * Registry screen for USUARIOS, keyed and ordered by matrícula, with masked edits, a group lookup
 * and S/N check boxes bound to the flag columns. The password column is hidden and filled only as
 * CodificaSenha output, either from the Alterar Senha dialog or, for a record without one, from a
 * dialog forced before post. A CPF change is checked as it happens, and an invalid one is reverted
 * to the last accepted value kept in m_cpfAceito. After each post the user's PERMUSER rows take
 * the user's group code, and the list is reopened on the saved user.
 */
#include "app/TFormCadUsers.h"

#include "app/TFormDlgConfirmaSenha.h"
#include "app/TFormPermisUsr.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TCOQueryFD.h"
#include "framework/ComFuncoes.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DBLookupComboBox.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace quintor {

namespace {

// An edit of fixed-form content (a masked value, a date) as wide as that content shown whole,
// with room for the frame and the cursor.
void larguraDoConteudo(QLineEdit *edit, const QString &amostra)
{
    const QFontMetrics fm = edit->fontMetrics();
    // The width is the sample plus two "M" widths, so "99/99/9999" gets room for all ten
    // characters, the frame and the cursor.
    edit->setMaximumWidth(fm.horizontalAdvance(amostra) + fm.horizontalAdvance(QStringLiteral("MM")));
}

} // namespace

TFormCadUsers::TFormCadUsers(const QMenuBar *menu, QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Cadastro de Usuários"), QString(), parent), m_menu(menu)
{
    setObjectName(QStringLiteral("FormCadUsers"));
    QueryMain->setSQLFields({QStringLiteral("CMATRICULA"), QStringLiteral("CNOME"), QStringLiteral("CENDERECO"),
                             QStringLiteral("CBAIRRO"), QStringLiteral("CCIDADE"), QStringLiteral("CCEP"),
                             QStringLiteral("CTELEFONE"), QStringLiteral("CCODGRUPO"), QStringLiteral("DDTNASC"),
                             QStringLiteral("DDATAEXPIRACAO"), QStringLiteral("CCTPS"), QStringLiteral("CRG"),
                             QStringLiteral("CCPF"), QStringLiteral("EMAIL"), QStringLiteral("CFLAGBLOQUEADA"),
                             QStringLiteral("CFLAGALTERARSENHA"), QStringLiteral("CUSUARIO_GERENTE"),
                             QStringLiteral("CSENHAACESSO")});
    QueryMain->setSQLTables({QStringLiteral("USUARIOS")});
    QueryMain->setSQLOrder({QStringLiteral("CMATRICULA")});
    QueryMain->setKeyFields({QStringLiteral("CMATRICULA")});

    // The groups of the drop-down list, read once.
    QueryGrupos = new DataSet(QueryMain->database(), this);
    QueryGrupos->setObjectName(QStringLiteral("QueryGrupos"));
    QueryGrupos->setSql(QStringLiteral("SELECT CCodGrupo ,CNome ,CFlagBloqueado FROM GrpUsers ORDER BY CNOME"));
    QueryGrupos->open();

    setupField(QStringLiteral("CMATRICULA"), QStringLiteral("Matrícula"));
    setupField(QStringLiteral("CNOME"), QStringLiteral("Nome"), 35);
    setupField(QStringLiteral("CENDERECO"), QStringLiteral("Endereço"), 30);
    setupField(QStringLiteral("CBAIRRO"), QStringLiteral("Bairro"));
    setupField(QStringLiteral("CCIDADE"), QStringLiteral("Cidade"));
    // The postal code, phone and CPF are stored as digits (the columns hold 8, 10 and 11).
    setupField(QStringLiteral("CCEP"), QStringLiteral("CEP"), 0, QStringLiteral("99.999-999;0;"));
    setupField(QStringLiteral("CTELEFONE"), QStringLiteral("Telefone"), 0, QStringLiteral("(999) 999-9999;0;"));
    setupField(QStringLiteral("CCODGRUPO"), QStringLiteral("Grupo"));
    setupField(QStringLiteral("DDTNASC"), QStringLiteral("Dt.Nascto."));
    setupField(QStringLiteral("DDATAEXPIRACAO"), QStringLiteral("Data Expiração"));
    setupField(QStringLiteral("CCTPS"), QStringLiteral("CTPS"));
    setupField(QStringLiteral("CRG"), QStringLiteral("RG"));
    setupField(QStringLiteral("CCPF"), QStringLiteral("CPF"), 0, QStringLiteral("999.999.999-99;0;"));
    setupField(QStringLiteral("EMAIL"), QStringLiteral("e-Mail"), 30);
    // The coded password stays in the query so that the pre-post check can read it, but it is
    // never shown.
    QueryMain->setFieldSetup(QStringLiteral("CSENHAACESSO"), [](Field &f) { f.visible = false; });

    DBEditMatricula = addDBEdit(QStringLiteral("Matrícula"), QStringLiteral("CMATRICULA"), 6);
    DBEditNome = addDBEdit(QStringLiteral("Nome"), QStringLiteral("CNOME"), 35);
    DBEditEndereco = addDBEdit(QStringLiteral("Endereço"), QStringLiteral("CENDERECO"), 50);
    DBEditBairro = addDBEdit(QStringLiteral("Bairro"), QStringLiteral("CBAIRRO"), 25);
    DBEditCidade = addDBEdit(QStringLiteral("Cidade"), QStringLiteral("CCIDADE"), 25);
    DBEditCEP = addDBEdit(QStringLiteral("CEP"), QStringLiteral("CCEP"));
    DBEditTelefone = addDBEdit(QStringLiteral("Telefone"), QStringLiteral("CTELEFONE"));
    // The lookup lists groups by name from QueryGrupos and writes the chosen group's CCODGRUPO
    // into the user record.
    DBLookupGrupo = new DBLookupComboBox(PanelDados);
    DBLookupGrupo->setObjectName(QStringLiteral("DBLookupGrupo"));
    DBLookupGrupo->setDataSet(QueryMain);
    DBLookupGrupo->setDataField(QStringLiteral("CCODGRUPO"));
    DBLookupGrupo->setListSource(QueryGrupos);
    DBLookupGrupo->setKeyField(QStringLiteral("CCODGRUPO"));
    DBLookupGrupo->setListField(QStringLiteral("CNOME"));
    addRow(QStringLiteral("Grupo do Usuário"), DBLookupGrupo);
    DBEditDtNascto = addDBEdit(QStringLiteral("Dt.Nascto."), QStringLiteral("DDTNASC"));
    DBEditDataExpiracao = addDBEdit(QStringLiteral("Data Expiração"), QStringLiteral("DDATAEXPIRACAO"));
    DBEditCTPS = addDBEdit(QStringLiteral("CTPS"), QStringLiteral("CCTPS"), 10);
    DBEditRG = addDBEdit(QStringLiteral("RG"), QStringLiteral("CRG"), 15);
    DBEditCPF = addDBEdit(QStringLiteral("CPF"), QStringLiteral("CCPF"));
    DBEditEmail = addDBEdit(QStringLiteral("e-Mail"), QStringLiteral("EMAIL"), 40);
    larguraDoConteudo(DBEditCEP, QStringLiteral("99.999-999"));
    larguraDoConteudo(DBEditTelefone, QStringLiteral("(999) 999-9999"));
    larguraDoConteudo(DBEditCPF, QStringLiteral("999.999.999-99"));
    larguraDoConteudo(DBEditDtNascto, QStringLiteral("99/99/9999"));
    larguraDoConteudo(DBEditDataExpiracao, QStringLiteral("99/99/9999"));
    // Each check box writes "S" when ticked and "N" when not, which are the flag values the other
    // code tests.
    auto check = [this](const char *name, const QString &text, const char *field) {
        auto *box = new DBCheckBox(text, PanelDados);
        box->setObjectName(QString::fromLatin1(name));
        box->setDataSet(QueryMain);
        box->setDataField(QString::fromLatin1(field));
        box->setValues(QStringLiteral("S"), QStringLiteral("N"));
        addRow(QString(), box);
        return box;
    };
    DBCheckBloqueada = check("DBCheckBloqueada", QStringLiteral("Bloquear acesso ao sistema"), "CFLAGBLOQUEADA");
    DBCheckAlterarSenha =
        check("DBCheckAlterarSenha", QStringLiteral("Alterar senha no próximo logon"), "CFLAGALTERARSENHA");
    DBCheckGerente = check("DBCheckGerente", QStringLiteral("Usuário é Gerente"), "CUSUARIO_GERENTE");

    BitBtnSenha = addButton(QStringLiteral("BitBtnSenha"), QStringLiteral("Alterar Senha"),
                            [this] { AlterarSenhaClick(); });
    BitBtnPermissoes = addButton(QStringLiteral("BitBtnPermissoes"), QStringLiteral("Permissões"),
                                 [this] { PermissoesClick(); });

    // Every change to the CPF field, whatever the case of its name, goes through cpfAlterado for
    // checking.
    connect(QueryMain, &DataSet::fieldChanged, this, [this](Field *field) {
        if (field->fieldName().compare(QLatin1String("CCPF"), Qt::CaseInsensitive) == 0)
            cpfAlterado();
    });
    // The CPF held when editing or inserting begins becomes the value to return to, so the first
    // invalid entry reverts to it.
    connect(QueryMain, &DataSet::stateChanged, this, [this](DataSet::State state) {
        if (state == DataSet::Edit || state == DataSet::Insert)
            m_cpfAceito = QueryMain->fieldValue(QStringLiteral("CCPF"));
    });

    oFocusControl = DBEditMatricula;
    sNomeRel = QStringLiteral("Relação de Usuários");
}

TFormCadUsers::~TFormCadUsers() = default;

void TFormCadUsers::QueryMainNewRecord(DataSet &ds)
{
    // A new user starts as a non-manager, unblocked, and must change the password at the next
    // logon.
    ds.setFieldValue(QStringLiteral("CUSUARIO_GERENTE"), QStringLiteral("N"));
    ds.setFieldValue(QStringLiteral("CFLAGALTERARSENHA"), QStringLiteral("S"));
    ds.setFieldValue(QStringLiteral("CFLAGBLOQUEADA"), QStringLiteral("N"));
}

void TFormCadUsers::QueryMainBeforePost(DataSet &ds)
{
    // The base checks run first. A record that already holds a coded password posts without
    // asking, so only a new user, or one whose password was never set, sees the dialog.
    TFormCadPadrao::QueryMainBeforePost(ds);
    if (!ds.fieldByName(QStringLiteral("CSENHAACESSO"))->asString().isEmpty())
        return;
    TFormDlgConfirmaSenha dialog(this);
    if (ui().execDialog(dialog) != QDialog::Accepted) {
        MsgAtencao(QStringLiteral("A senha do usuário deve ser informada."));
        // Cancelling aborts the post. SilentAbort is caught without a second message, because the
        // user has just been told why.
        throw SilentAbort();
    }
    ds.setFieldValue(QStringLiteral("CSENHAACESSO"), CodificaSenha(dialog.novaSenha()));
}

void TFormCadUsers::QueryMainStateChange()
{
    const bool browsing = QueryMain->state() == DataSet::Browse && QueryMain->recordCount() > 0;
    BitBtnSenha->setEnabled(browsing && CanAltera);
    // Changing permissions needs all three record rights, while the password needs only the right
    // to alter.
    BitBtnPermissoes->setEnabled(browsing && CanInsert && CanAltera && CanDelete);
}

void TFormCadUsers::cpfAlterado()
{
    // Writing back the old CPF below fires fieldChanged again, and this flag stops that nested
    // call from checking it once more.
    if (m_restaurandoCpf)
        return;
    // The mask is stripped before validation, and an empty CPF is accepted, so the field can stay
    // blank.
    const QString cpf = RetiraMascara(QueryMain->fieldByName(QStringLiteral("CCPF"))->asString());
    if (cpf.isEmpty() || ValidaCPF(cpf)) {
        m_cpfAceito = QueryMain->fieldValue(QStringLiteral("CCPF"));
        return;
    }
    MsgInformacao(QStringLiteral("Número do CPF inválido."));
    // The value is refused: the field takes back what it held.
    m_restaurandoCpf = true;
    QueryMain->setFieldValue(QStringLiteral("CCPF"), m_cpfAceito);
    m_restaurandoCpf = false;
    // Focus returns to the CPF edit so that the user can retype the value.
    DBEditCPF->setFocus();
}

void TFormCadUsers::QueryMainAfterPost(DataSet &ds)
{
    const QString matricula = ds.fieldByName(QStringLiteral("CMATRICULA"))->asString();
    // The user's permission rows follow the user's group, so that the group's changes reach
    // them.
    QSqlQuery q(ds.database());
    // Updating by matrícula reaches all of the user's permission rows, so a group change made in
    // this form carries over to them.
    q.prepare(QStringLiteral("UPDATE PERMUSER SET CCODGRUPO = ? WHERE CMATRICULA = ?"));
    q.addBindValue(ds.fieldValue(QStringLiteral("CCODGRUPO")));
    q.addBindValue(matricula);
    if (!execQuery(ds.database(), q))
        throw DbError::fromSqlError(q.lastError(), q.lastQuery());
    // Reopen the list on the saved user.
    ds.close();
    // Reopening reloads the list, which may reorder it, and locate then puts the cursor back on
    // the saved matrícula.
    ds.open();
    ds.locate(QStringLiteral("CMATRICULA"), {matricula});
}

void TFormCadUsers::AlterarSenhaClick()
{
    TFormDlgConfirmaSenha dialog(this);
    if (ui().execDialog(dialog) != QDialog::Accepted)
        return;
    // The record is only put in edit state with the new coded password, and nothing is posted
    // here. Because the field is then non-empty, QueryMainBeforePost will not ask for a password
    // again.
    QueryMain->edit();
    QueryMain->setFieldValue(QStringLiteral("CSENHAACESSO"), CodificaSenha(dialog.novaSenha()));
}

void TFormCadUsers::PermissoesClick()
{
    // The dialog gets the current user's matrícula and group code, together with the menu bar
    // whose items it lists.
    TFormPermisUsr permissoes(QueryMain->fieldByName(QStringLiteral("CMATRICULA"))->asString(),
                              QueryMain->fieldByName(QStringLiteral("CCODGRUPO"))->asString(), m_menu, this);
    ui().execDialog(permissoes);
}

} // namespace quintor
