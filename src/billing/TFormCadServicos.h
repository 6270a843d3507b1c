#pragma once
// Registry of the service catalogue (SERVICOS): each service has a valuation type, a default
// quantity and a value in one of the currencies. A new service is numbered at once from the
// counter "CODSER" (three digits, more above 999), skipping codes already typed by hand. The
// search page filters by a piece of the description. "Procedimentos" opens the procedures
// of the current service. After a save or a deletion the shared service list is read again,
// so that the billing screens see the catalogue as it is now.

#include "framework/TFormCadPadrao.h"

class QLineEdit;

namespace quintor {

class DBLookupComboBox;
class DBRadioGroup;
class TdmDB;

class TFormCadServicos : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadServicos(TdmDB &dm, QWidget *parent = nullptr);
    ~TFormCadServicos() override;

    DataSet *QueryGrupos = nullptr;
    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditServico = nullptr;
    DBRadioGroup *DBRadioGroupTipo = nullptr;
    DBEdit *DBEditQuantidade = nullptr;
    DBLookupComboBox *DBLookupComboBoxMoeda = nullptr;
    DBEdit *DBEditValor = nullptr;
    DBRadioGroup *DBRadioGroupDepartamento = nullptr;
    DBRadioGroup *DBRadioGroupClassificacao = nullptr;
    DBLookupComboBox *DBLookupComboBoxGrupo = nullptr;
    QPushButton *BitBtnProcedimentos = nullptr;
    QLineEdit *EditPesquisa = nullptr;
    QPushButton *BitBtnFiltrarServico = nullptr;

    static QString sqlGrupos();
    // The code of counter number `numero`: three digits with leading zeros, more above 999.
    static QString formataCodigo(int numero);
    // The condition of the search page for the typed text (upper-cased, matched literally);
    // empty when the text is blank.
    static QString condicaoPesquisa(const QString &texto);

    // The search page's filter (Enter in its box and its button).
    void FiltrarServico();
    // The procedures of the current (saved) service.
    void Procedimentos();

protected:
    void QueryMainNewRecord(DataSet &ds) override;
    void QueryMainBeforePost(DataSet &ds) override;
    void QueryMainAfterPost(DataSet &ds) override;
    void QueryMainAfterDelete(DataSet &ds) override;
    void QueryMainStateChange() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createSearchBox();

    TdmDB &m_dm;
    bool m_naPesquisa = false;
};

} // namespace quintor
