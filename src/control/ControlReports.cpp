/*
 * Turns a menu item into a filled control report and registers every item as a screen.
 * controlReportItems() lists the items in this order: client lists, kPorResponsaveis, routine
 * lists, then routine forms. criaRelatorioControle() looks an item up in a different order:
 * routine forms, routine lists, client lists, then kPorResponsaveis. So an item that is in two
 * lists gets the builder found first. Each builder reads its rows, creates its report class and
 * sets the title and subtitle. The registered opener builds the report under a wait cursor and
 * previews it once the cursor is restored.
 */
#include "control/ControlReports.h"

#include "control/FixedValuesByDepartment.h"
#include "control/QueryRows.h"
#include "control/RegimeClassification.h"
#include "control/RoutineFormCommands.h"
#include "control/RoutineListCommands.h"
#include "control/TFormRElClientes.h"
#include "control/TFormRelAcompanhamento.h"
#include "control/TFormRelClientesPorresponsaveis.h"
#include "control/TFormRelColetaDespesas.h"
#include "control/TFormRelColetaDespesasArquivo.h"
#include "control/TFormRelColetaNotas.h"
#include "control/TFormRelColetaNotasArquivo.h"
#include "control/TFormRelEnvioBalanco.h"
#include "control/TFormRelEnvioBalancoArquivo.h"
#include "control/TFormRelEnvioFolha.h"
#include "control/TFormRelEnvioImpostos.h"
#include "control/TFormRelRotinaContabilFiscal.h"
#include "control/TFormRelRotinaContabilFiscalPorResponsavel.h"
#include "control/TFormRelRotinaFiscalPorResponsavel.h"
#include "control/TFormRelRotinaPessoal.h"
#include "control/TFormRelRotinaPessoalPorResponsavel.h"
#include "control/TFormSeparacaoNFArquivo.h"
#include "control/TFormdlgFiltroColetaEntrega.h"
#include "framework/ScreenRegistry.h"
#include "framework/Ui.h"
#include "framework/WaitCursor.h"

#include <functional>
#include <map>

namespace quintor {

namespace {

// The menu item of "Por Responsáveis", compared as it stands against the item that was clicked.
const QString kPorResponsaveis = QStringLiteral("PorResponsveis1");

// Adapts any report class to one signature, so each table below can map a name to a plain factory.
template <typename Report> std::unique_ptr<TFormRelControle> make()
{
    return std::make_unique<Report>();
}

std::unique_ptr<TFormRelControle> formulario(const RoutineFormCommand &command, const QSqlDatabase &db)
{
    // Built once, on the first call, and shared by all later calls. map::at throws
    // std::out_of_range for a report name that is neither here nor the TFormRelAcompanhamento
    // case.
    static const std::map<QString, std::function<std::unique_ptr<TFormRelControle>()>> reports = {
        {QStringLiteral("TFormRelColetaDespesas"), make<TFormRelColetaDespesas>},
        {QStringLiteral("TFormRelEnvioBalanco"), make<TFormRelEnvioBalanco>},
        {QStringLiteral("TFormRelColetaNotas"), make<TFormRelColetaNotas>},
        {QStringLiteral("TFormRelEnvioImpostos"), make<TFormRelEnvioImpostos>},
        {QStringLiteral("TFormRelEnvioFolha"), make<TFormRelEnvioFolha>},
        {QStringLiteral("TFormRelColetaDespesasArquivo"), make<TFormRelColetaDespesasArquivo>},
        {QStringLiteral("TFormRelEnvioBalancoArquivo"), make<TFormRelEnvioBalancoArquivo>},
        {QStringLiteral("TFormRelColetaNotasArquivo"), make<TFormRelColetaNotasArquivo>},
        {QStringLiteral("TFormSeparacaoNFArquivo"), make<TFormSeparacaoNFArquivo>},
    };
    std::unique_ptr<TFormRelControle> report;
    // This report is kept out of the table because its constructor needs the command's column
    // titles.
    if (command.report == QLatin1String("TFormRelAcompanhamento"))
        report = std::make_unique<TFormRelAcompanhamento>(command.columnTitles);
    else
        report = reports.at(command.report)();
    // The classification of every client, from its three regime codes (columns 5 to 7).
    ComputedColumns classification;
    classification.names = {QStringLiteral("CCLASSIFICACAO")};
    // The lambda's call operator is const, so it could not call the non-const text() on an object
    // captured by value. Through the shared_ptr it can, and one cache of composed texts serves
    // every row of this run.
    classification.compute = [names = std::make_shared<RegimeClassification>()](
                                 QVariantList &row) { row.append(names->text(row.at(5), row.at(6), row.at(7))); };
    // The statement has no '?' marks, so the bind list is empty. The classification lands after
    // the statement's columns under CCLASSIFICACAO.
    report->setRows(readRows(db, command.statement(), {}, classification));
    report->setTitulo(command.title);
    report->setSubTitulo(command.subtitle);
    return report;
}

std::unique_ptr<TFormRelControle> listaRotina(const RoutineListCommand &command, const QSqlDatabase &db)
{
    static const std::map<QString, std::function<std::unique_ptr<TFormRelControle>()>> reports = {
        {QStringLiteral("TFormRelRotinaContabilFiscal"), make<TFormRelRotinaContabilFiscal>},
        {QStringLiteral("TFormRelRotinaContabilFiscalPorResponsavel"),
            make<TFormRelRotinaContabilFiscalPorResponsavel>},
        {QStringLiteral("TFormRelRotinaPessoal"), make<TFormRelRotinaPessoal>},
        {QStringLiteral("TFormRelRotinaPessoalPorResponsavel"), make<TFormRelRotinaPessoalPorResponsavel>},
        {QStringLiteral("TFormRelRotinaFiscalPorResponsavel"), make<TFormRelRotinaFiscalPorResponsavel>},
    };
    // Throws std::out_of_range if the command names a report class missing from this table.
    auto report = reports.at(command.report)();
    report->setRows(readRows(db, command.statement));
    // Every routine list shares the title from routineListTitle(), and only the subtitle differs
    // per command.
    report->setTitulo(routineListTitle());
    report->setSubTitulo(command.subtitle);
    return report;
}

}  // namespace

QStringList controlReportItems()
{
    QStringList items;
    for (const ClientListCommand &c : clientListCommands())
        items << c.menuItem;
    items << kPorResponsaveis;
    for (const RoutineListCommand &c : routineListCommands())
        items << c.menuItem;
    for (const RoutineFormCommand &c : routineFormCommands())
        items << c.menuItem;
    return items;
}

std::unique_ptr<TFormRelControle> criaRelatorioControle(const QString &menuItem, const QSqlDatabase &db)
{
    // Routine forms are tried first, so they win over any list with the same menu item.
    if (const RoutineFormCommand *form = routineFormCommand(menuItem))
        return formulario(*form, db);
    if (const RoutineListCommand *list = routineListCommand(menuItem))
        return listaRotina(*list, db);
    if (const ClientListCommand *list = clientListCommand(menuItem)) {
        auto report = std::make_unique<TFormRElClientes>();
        report->setRows(readRows(db, list->statement));
        report->setTitulo(list->title);
        report->setSubTitulo(list->subtitle);
        return report;
    }
    if (menuItem == kPorResponsaveis) {
        auto report = std::make_unique<TFormRelClientesPorresponsaveis>();
        // Rows come from the fixed-values statement, which carries its own NTOTAL, rather than
        // from a command's statement.
        report->setRows(FixedValuesByDepartment::read(db));
        report->setTitulo(QStringLiteral("Relação de Clientes"));
        report->setSubTitulo(QStringLiteral("Por responsáveis"));
        return report;
    }
    // Reached for an item found in no command list, for example the timetable dialog's
    // "TabeladeColetas1".
    return nullptr;
}

void registraTelasControle(ScreenRegistry &registry)
{
    for (const QString &item : controlReportItems())
        registry.add(item, ScreenRegistry::Opener([item](QWidget *parent) {
            std::unique_ptr<TFormRelControle> report;
            {
                // The inner scope restores the cursor once the rows are read, before the preview
                // is shown. criaRelatorioControle is called here with the default database
                // connection.
                WaitCursor busy;
                report = criaRelatorioControle(item);
            }
            report->Preview(parent);
        }));
    // The timetable is a filter dialog rather than a report, so it is registered on its own and is
    // not in controlReportItems().
    registry.add(QStringLiteral("TabeladeColetas1"), ScreenRegistry::Opener([](QWidget *parent) {
        std::unique_ptr<TFormdlgFiltroColetaEntrega> dialog;
        {
            WaitCursor busy;
            // The dialog is created under the wait cursor and shown only after the cursor has been
            // restored.
            dialog = std::make_unique<TFormdlgFiltroColetaEntrega>(parent);
        }
        ui().execDialog(*dialog);
    }));
}

}  // namespace quintor
