/*
 * Carries out the transport in three stages. First, executa takes the month's lock and reads
 * through leFixos, leExistentes and the latest quotes. It then hands these to planeja, which
 * computes the whole PlanoTransporte in memory without touching the database, and finally writes
 * the updates before the inserts, in batches. Progress is checked through continua before the
 * first write, after each batch written and once at the end; a false answer throws Cancelado, so
 * lock.commit() is never reached. avisos and resumoOmissoes turn the plan's skipped rows into
 * text.
 */
#include "billing/TransporteFixos.h"

#include "db/BulkWriter.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Seql.h"
#include "db/ServerClock.h"
#include "db/Transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace quintor {

namespace {

// Thrown only inside executa, to leave the writing from any depth when the progress callback
// answers false; it is caught at the end of executa.
struct Cancelado {};

using Chave = QPair<int, QString>;  // client, service

} // namespace

// The %1 becomes either a bound client code or the active-situation filter. Sorting each client's
// rows by service code and then IDREGISTRO keeps duplicates of a service in a stable order, and
// that order decides which row planeja keeps last.
QString TransporteFixos::sqlFixos(bool umCliente)
{
    // Active clients by name (one client: whatever its situation), each client's fixed rows
    // by service code; the catalogue service beside each row (none when the code is unknown).
    return QStringLiteral(
               "SELECT C.CCODREDUZIDO, C.CNOME, F.CCODSERVICO, F.NQUANTIDADE, F.NVALOR, "
               "S.CCODSERVICO, S.CSERVICO, S.CTIPO, S.NQUANTIDADE, S.CMOEDA, S.NVALOR "
               "FROM CLIENTES C JOIN SERVICOS_FIXOS F ON F.CCODREDUZIDO = C.CCODREDUZIDO "
               "LEFT JOIN SERVICOS S ON S.CCODSERVICO = F.CCODSERVICO "
               "WHERE %1 ORDER BY C.CNOME, C.CCODREDUZIDO, F.CCODSERVICO, F.IDREGISTRO")
        .arg(umCliente ? QStringLiteral("C.CCODREDUZIDO = ?") : QStringLiteral("C.CSITUACAO = 'A'"));
}

// Ordered by entry number, so the first entry seen for a client and service is the lowest-numbered
// one; the binds are the reference first and, for one client, its code second.
QString TransporteFixos::sqlExistentes(bool umCliente)
{
    return QStringLiteral("SELECT NCONTROLE, CCODREDUZIDO, CCODSERVICO FROM LANCAMENTOS_COBRANCA "
                          "WHERE CREFERENCIA = ?%1 ORDER BY NCONTROLE")
        .arg(umCliente ? QStringLiteral(" AND CCODREDUZIDO = ?") : QString());
}

QString TransporteFixos::nomeDoBloqueio(const RefMonth &referencia)
{
    return QStringLiteral("CONCOB ") + referencia.slashed();
}

QList<FixoDoCliente> TransporteFixos::leFixos(std::optional<int> cliente) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    runStatement(q, sqlFixos(cliente.has_value()), cliente ? QVariantList{*cliente} : QVariantList{});
    QList<FixoDoCliente> out;
    while (q.next()) {
        FixoDoCliente f;
        f.cliente = q.value(0).toInt();
        f.nomeCliente = q.value(1).toString();
        f.servico = q.value(2).toString().trimmed();
        f.quantidade = q.value(3).toDouble();
        f.valorFixo = q.value(4).toDouble();
        // Column 5 is the catalogue's own code: NULL means the left join found no service, so
        // cadastro stays empty.
        if (!q.value(5).isNull()) {
            ServicoCobrado s;
            s.codigo = q.value(5).toString().trimmed();
            s.descricao = q.value(6).toString();
            s.tipo = q.value(7).toString().trimmed();
            s.quantidade = q.value(8).toDouble();
            s.moeda = q.value(9).toString().trimmed();
            s.valor = q.value(10).toDouble();
            f.cadastro = s;
        }
        out.append(f);
    }
    return out;
}

QList<LancamentoDoMes> TransporteFixos::leExistentes(const RefMonth &referencia, std::optional<int> cliente) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    QVariantList binds{referencia.slashed()};
    if (cliente)
        binds << *cliente;
    runStatement(q, sqlExistentes(cliente.has_value()), binds);
    QList<LancamentoDoMes> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed()});
    return out;
}

PlanoTransporte TransporteFixos::planeja(const QList<FixoDoCliente> &fixos, const QList<LancamentoDoMes> &existentes,
                                         const QHash<QString, double> &cotacoes)
{
    PlanoTransporte plano;
    QHash<Chave, int> doMes;  // the first entry of the month per client and service
    for (const LancamentoDoMes &l : existentes) {
        const Chave chave(l.cliente, l.servico);
        // Because existentes arrive by entry number, a later entry of the same key is ignored:
        // with entries 101 and 105 for client 7 and service A, only 101 can be updated, and 105
        // stays as it is.
        if (!doMes.contains(chave))
            doMes.insert(chave, l.controle);
    }
    QHash<int, qsizetype> alterado;  // entry number -> row of plano.alterados
    QHash<Chave, qsizetype> novo;    // client and service -> row of plano.novos
    QSet<int> clientes;
    for (const FixoDoCliente &f : fixos) {
        clientes.insert(f.cliente);
        const ServicoCobrado *servico = f.cadastro ? &*f.cadastro : nullptr;
        std::optional<double> cotacao;
        if (servico) {
            const auto it = cotacoes.constFind(servico->moeda);
            if (it != cotacoes.constEnd())
                cotacao = *it;
        }
        // A fixed value other than zero prices the row directly, e.g. quantity 3 at 50.00 gives
        // 150.00; a fixed value of 0 passes informado as 0 and leaves the valuation to valora.
        const double informado = f.valorFixo != 0.0 ? f.quantidade * f.valorFixo : 0.0;
        const Valoracao v = LancamentosCobranca::valora(servico, f.quantidade, informado, cotacao);
        // A failed valuation is only listed: the row adds nothing to the plan, so the entry it
        // would update keeps its values, while its client still counts in clientes.
        if (!v.ok()) {
            plano.omissoes.append({f.cliente, f.nomeCliente, f.servico, v.falha});
            continue;
        }
        const Chave chave(f.cliente, f.servico);
        PlanoTransporte::Linha linha{0, f.cliente, f.servico, f.quantidade, v.valor};
        // A second fixed row with the same key overwrites the line at the index recorded for the
        // first. Each entry or new key therefore appears once, at the first row's position, with
        // the last row's values.
        if (const auto existente = doMes.constFind(chave); existente != doMes.constEnd()) {
            linha.controle = *existente;
            if (const auto i = alterado.constFind(linha.controle); i != alterado.constEnd()) {
                plano.alterados[*i] = linha;
            } else {
                alterado.insert(linha.controle, plano.alterados.size());
                plano.alterados.append(linha);
            }
        } else if (const auto i = novo.constFind(chave); i != novo.constEnd()) {
            plano.novos[*i] = linha;
        } else {
            novo.insert(chave, plano.novos.size());
            plano.novos.append(linha);
        }
    }
    plano.clientes = int(clientes.size());
    return plano;
}

TransporteFixos::Resultado TransporteFixos::executa(const RefMonth &referencia, std::optional<int> cliente)
{
    if (!referencia.isValid())  // nothing is ever written under a month that cannot exist
        throw QuintorError(QStringLiteral("Referência inválida: informe o mês (01 a 12) e o ano com quatro dígitos."));
    Resultado resultado;
    try {
        JobLock lock(m_db, nomeDoBloqueio(referencia));
        const QList<FixoDoCliente> fixos = leFixos(cliente);
        // With no fixed rows, the lock is committed and an empty result is returned: cancelado is
        // false, primeiroControle is 0 and the progress callback is never called.
        if (fixos.isEmpty()) {
            lock.commit();
            return resultado;
        }
        const QList<LancamentoDoMes> existentes = leExistentes(referencia, cliente);
        const QHash<QString, double> cotacoes = LancamentosCobranca::ultimasCotacoes(m_db);
        resultado.plano = planeja(fixos, existentes, cotacoes);
        const PlanoTransporte &plano = resultado.plano;
        const int total = plano.linhas();
        // A first call with 0 done lets the caller stop after seeing the total, before anything is
        // written.
        if (!continua(0, total))
            throw Cancelado();

        int feitos = 0;
        // Reports only when add() made the writer send a batch, which shows as a change in
        // rowsWritten, and adds the rows of the updates already flushed: with 300 updates done and
        // a batch of 100 inserts written, the callback gets 400 of the total.
        const auto avanca = [&](const BulkWriter &w, int antes) {
            if (w.rowsWritten() != antes && !continua(feitos + w.rowsWritten(), total))
                throw Cancelado();
        };
        if (!plano.alterados.isEmpty()) {
            BulkUpdater updates(m_db, QStringLiteral("LANCAMENTOS_COBRANCA"), {QStringLiteral("NCONTROLE")},
                                {QStringLiteral("NQUANTIDADE"), QStringLiteral("NVALOR")});
            for (const PlanoTransporte::Linha &l : plano.alterados) {
                const int antes = updates.rowsWritten();
                updates.add({l.controle, l.quantidade, l.valor});
                avanca(updates, antes);
            }
            updates.flush();
            feitos += updates.rowsWritten();
        }
        if (!plano.novos.isEmpty()) {
            // Numbers reserved as late as possible: the counter's row stays locked until the end.
            const QDateTime hoje(ServerClock::today(m_db), QTime(0, 0));
            // The block holds exactly as many numbers as there are new lines, and numero advances
            // once per insert. The new entries therefore take primeiroControle to primeiroControle
            // + n - 1, in the order of plano.novos.
            int numero = resultado.primeiroControle =
                SequenceCounter(m_db).reserve(QStringLiteral("CONCOB"), int(plano.novos.size()));
            BulkInserter inserts(m_db, QStringLiteral("LANCAMENTOS_COBRANCA"),
                                 {QStringLiteral("NCONTROLE"), QStringLiteral("CCODREDUZIDO"),
                                  QStringLiteral("CCODSERVICO"), QStringLiteral("CREFERENCIA"), QStringLiteral("DDATA"),
                                  QStringLiteral("NQUANTIDADE"), QStringLiteral("NVALOR")});
            const QString ref = referencia.slashed();
            for (const PlanoTransporte::Linha &l : plano.novos) {
                const int antes = inserts.rowsWritten();
                inserts.add({numero++, l.cliente, l.servico, ref, hoje, l.quantidade, l.valor});
                avanca(inserts, antes);
            }
            inserts.flush();
        }
        if (!continua(total, total))  // the last moment to give the run up
            throw Cancelado();
        lock.commit();
    } catch (const Cancelado &) {
        resultado.cancelado = true;
        resultado.primeiroControle = 0;
    }
    return resultado;
}

QStringList TransporteFixos::avisos(const PlanoTransporte &plano)
{
    QStringList out;
    for (const PlanoTransporte::Omissao &o : plano.omissoes) {
        // A Valoracao is built from the failure alone, with a zero value, just to obtain its
        // message.
        const QString texto = Valoracao{o.falha, 0.0}.mensagem();
        if (!out.contains(texto))
            out << texto;
    }
    return out;
}

QString TransporteFixos::resumoOmissoes(const PlanoTransporte &plano)
{
    if (plano.omissoes.isEmpty())
        return QString();
    QSet<int> clientes;
    QStringList linhas;
    for (const PlanoTransporte::Omissao &o : plano.omissoes) {
        clientes.insert(o.cliente);
        // Any failure other than SemCotacao is reported as a service missing from the catalogue.
        const QString motivo = o.falha == Valoracao::SemCotacao ? QStringLiteral("sem cotação")
                                                                 : QStringLiteral("serviço não cadastrado");
        linhas << QStringLiteral("%1 - %2: serviço %3 (%4)").arg(o.cliente).arg(o.nomeCliente.trimmed(), o.servico, motivo);
    }
    constexpr int kMaisListados = 20;  // a box of a readable size; the count says the rest
    QString texto = QStringLiteral("%1 lançamento(s) fixo(s) de %2 cliente(s) não foram transportados:\n")
                        .arg(plano.omissoes.size())
                        .arg(clientes.size());
    // mid returns every line when there are fewer than 20; with 25 lines, twenty are listed,
    // followed by "... e mais 5."
    texto += linhas.mid(0, kMaisListados).join(QLatin1Char('\n'));
    if (linhas.size() > kMaisListados)
        texto += QStringLiteral("\n... e mais %1.").arg(linhas.size() - kMaisListados);
    return texto;
}

} // namespace quintor
