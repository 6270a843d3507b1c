#pragma once
// Registry of the Simples rate tables (TABELA_SIMPLES): one record per table, holding its 23
// bands of yearly revenue (lower bound, upper bound, rate for commerce and for industry) as
// 92 columns, shown as two grids of bands over the current record.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class DBBandGrid;
class DBLookupComboBox;

class TFormCadImpostoSimples : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadImpostoSimples(QWidget *parent = nullptr);

    static constexpr int kFaixas = 23;
    // The four fields of band `faixa` (1 to 23): from, up to, commerce rate, industry rate.
    static QStringList camposDaFaixa(int faixa);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditDescricao = nullptr;
    DBLookupComboBox *DBLookupTipoImposto = nullptr;
    DBEdit *DBEditAcrescimo = nullptr;
    DBEdit *DBEditPercAMais = nullptr;
    QTabWidget *PageFaixas = nullptr;
    DBBandGrid *GridFaixas1a12 = nullptr;
    DBBandGrid *GridFaixas13a23 = nullptr;

    DataSet *QueryTipoImposto = nullptr;  // federal tax types only, by description
};

} // namespace quintor
