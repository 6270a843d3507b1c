#pragma once
// The client sheet ("Ficha de Cliente"): everything registered about one client on one
// page-like form, its partners below, under the standard report's page header. Check boxes
// of the sheet are small squares printed filled when their condition holds.

#include "framework/TFormRelPadrao.h"

#include <QSqlDatabase>

#include <memory>

class QWidget;

namespace quintor {

class DataSet;

namespace report {
class DataSetReportSource;
}

class TFormRelFichaCliente : public TFormRelPadrao {
public:
    explicit TFormRelFichaCliente(const QSqlDatabase &db = QSqlDatabase::database(),
                                  const report::ReportOffice &office = report::ReportOffice::current());
    ~TFormRelFichaCliente() override;

    // Reads the client `codigo` and its partners (two statements).
    void abre(int codigo);
    // Reads the client and previews its sheet (nothing for a client that does not exist).
    static void mostra(int codigo, QWidget *parent = nullptr);

    // The texts of the tax regimes on the sheet; other codes print nothing.
    static QString ambitoFederal(const QString &codigo);
    static QString ambitoEstadual(const QString &codigo);
    static QString ambitoMunicipal(const QString &codigo);
    // A partner's address on one line: address, district, city and state, blanks between.
    static QString enderecoSocio(const QVariant &endereco, const QVariant &bairro, const QVariant &cidade,
                                 const QVariant &uf);
    // Optant of the Simples: a Simples table other than "0000"; nothing (NULL, blank) is not.
    static bool optanteSimples(const QVariant &crecSim);

    DataSet *QueryCliente = nullptr;
    DataSet *QuerySocios = nullptr;

private:
    void montaFicha();
    void montaSocios();

    std::unique_ptr<DataSet> m_cliente;
    std::unique_ptr<DataSet> m_socios;
    std::unique_ptr<report::DataSetReportSource> m_fonteCliente;
    std::unique_ptr<report::DataSetReportSource> m_fonteSocios;
};

} // namespace quintor
