#pragma once
// "Clientes - Dados Complementares": more columns of the client register's current record
// (activity codes, capital and partners, tax categories, situation, billing flags, unions,
// licence dates, notes per department). Its controls are bound to the register's own query:
// every change goes into that record, which the register saves or cancels afterwards.

#include <QDialog>

namespace quintor {

class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DataSet;

class TFormCadClientesCompl : public QDialog {
    Q_OBJECT
public:
    // `clientes`: the register's query, standing on the client (with its look-up fields of
    // the unions, upSindicato and upSindicatoPatronal).
    explicit TFormCadClientesCompl(DataSet *clientes, QWidget *parent = nullptr);

    // The data panel takes changes only when the user may alter the client.
    void setDadosEditaveis(bool editaveis);

    QWidget *PanelDados = nullptr;
    DBEdit *DBEditNome = nullptr;
    DBEdit *DBEditCapital = nullptr;
    DBEdit *DBEditQuantSocios = nullptr;
    DBEdit *DBEditDiaVencimento = nullptr;
    DBEdit *DBEditSindicato = nullptr;
    DBEdit *DBEditSindicatoPatronal = nullptr;
    DBLookupComboBox *DBLookupComboBoxSindicato = nullptr;
    DBLookupComboBox *DBLookupComboBoxSindicatoPatronal = nullptr;
    DBRadioGroup *DBRadioGroupFederal = nullptr;
    DBRadioGroup *DBRadioGroupEstadual = nullptr;
    DBRadioGroup *DBRadioGroupMunicipal = nullptr;
    DBRadioGroup *DBRadioGroupSituacao = nullptr;
    DBRadioGroup *DBRadioGroupNota = nullptr;
    DBRadioGroup *DBRadioGroupBoleto = nullptr;

    // The captions and codes of the three tax-category groups.
    static QStringList itensFederal();
    static QStringList valoresFederal();
    static QStringList itensEstadual();
    static QStringList valoresEstadual();
    static QStringList itensMunicipal();
    static QStringList valoresMunicipal();

private:
    DataSet *m_clientes;
};

} // namespace quintor
