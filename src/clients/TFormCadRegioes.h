#pragma once
// Registry of the client regions (REGIOES). The code is typed by the user and always holds
// three characters: what is typed is completed with leading zeros (7 becomes 007).

#include "framework/TFormCadPadrao.h"

namespace quintor {

class Field;

class TFormCadRegioes : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadRegioes(QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditNome = nullptr;

    // The code as stored: "0" put in front while it has 2 characters or fewer.
    static QString codigoRegiao(const QString &typed);

protected:
    void QueryMainBeforePost(DataSet &ds) override;

private:
    void CCODREGIAOChange(Field *field);
};

} // namespace quintor
