/*
 * Builds the process of an approved quote. One query joins the quote's items to the procedures of
 * each item's service and to the procedure type's hours. Each resulting row is queued in a bulk
 * inserter for PROCESSOS, and the inserter is flushed after the loop. The caller supplies the
 * connection, and every row gets the same start moment.
 */
#include "workflow/ProcessoOrcamento.h"

#include "db/BulkWriter.h"
#include "db/Database.h"
#include "workflow/OrcamentoRegras.h"

#include <QSqlQuery>

namespace quintor {

int ProcessoOrcamento::cria(const QSqlDatabase &db, const QString &numero, const QDateTime &inicio)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The INNER JOIN leaves out items whose service has no procedure, so such items add no rows.
    // Ordering by item, then by NORDEM, fixes the order in which rows are added.
    runStatement(q,
        QStringLiteral("SELECT I.NITEM, I.CCODSERVICO, SP.NCODPROCEDIMENTO, SP.NORDEM, T.NTEMPOHORAS\n"
                       "FROM ORCAMENTO_ITENS I\n"
                       "INNER JOIN SERVICOS_PROCEDIMENTOS SP ON SP.CCODSERVICO = I.CCODSERVICO\n"
                       "LEFT JOIN TIPO_PROCEDIMENTO T ON T.NCODPROCEDIMENTO = SP.NCODPROCEDIMENTO\n"
                       "WHERE I.CNUMORCAMENTO = ?\n"
                       "ORDER BY I.NITEM, SP.NORDEM"),
        {numero});
    BulkInserter processos(db, QStringLiteral("PROCESSOS"),
        {QStringLiteral("NNUMPROCESSO"), QStringLiteral("NITEMORCAMENTO"), QStringLiteral("CCODSERVICO"),
            QStringLiteral("NCODPROCEDIMENTO"), QStringLiteral("NTEMPO"), QStringLiteral("NORDEM"),
            QStringLiteral("DDATAINICIO"), QStringLiteral("DPREVISAOTERMINO")});
    int linhas = 0;
    while (q.next()) {
        const int horas = horasDoProcedimento(q.value(4).toDouble());  // NULL (no type): 0
        // The due moment is the start plus the whole hours: 3 hours from 08:00 gives 11:00.
        // q.value(3) is the procedure's NORDEM.
        processos.add({numero, q.value(0), q.value(1), q.value(2), horas, q.value(3), inicio,
            inicio.addSecs(qint64(horas) * 3600)});
        ++linhas;
    }
    // Called after the loop, so the added rows are handed to the inserter's write before the count
    // is returned.
    processos.flush();
    return linhas;
}

}  // namespace quintor
