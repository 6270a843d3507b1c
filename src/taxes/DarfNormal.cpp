/*
 * Drives the normal-regime DARF of one tax code and reference. It caches the registered codes and
 * currency quotes, checks the typed header, and generates DARF_EMPRESA and IMPOSTOS_CALCULADOS
 * rows with one transaction per client. It also runs the single-row commands. carrega must run
 * first, because codigo, confere, gera, cancelaCalculo and confereDataPagamento all look the code
 * up in the cache it fills. gera loads every input for all of the code's clients up front, and the
 * darf functions then compute each client from those hashes.
 */
#include "taxes/DarfNormal.h"

#include "core/BrFormat.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Transaction.h"

#include <QSet>
#include <QSqlQuery>

namespace quintor {

namespace {

// The clients referenced to a code (one '?': the code).
const char kClientesDoCodigo[] = "SELECT RE.CCOD_EMP FROM RECEITAS_EMPRESA RE JOIN SUB_RECEITAS S ON S.CCOD_SUB = "
                                 "RE.CCOD_SUB WHERE S.CCOD_REC = ?";

// Turns the Latin-1 SQL text into a QString so it can be spliced into the IN (...) subqueries of
// gera, where its one '?' takes the code.
QString sqlOf(const char *text)
{
    return QString::fromLatin1(text);
}

bool ehS(const QVariant &v)
{
    // Yes/no flags count as yes only for "S" or "s", ignoring surrounding blanks. Null, empty or
    // any other text is no.
    return v.toString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

// A date box holding nothing but its separators (or blanks) is blank.
bool dataEmBranco(const QString &texto)
{
    // An empty text is also blank, because the loop finds no other character.
    for (const QChar c : texto)
        if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace())
            return false;
    return true;
}

QVariant textoOuNulo(const QString &s)
{
    // Empty text is stored as SQL null instead of an empty string.
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

DarfNormal::DarfNormal(const QSqlDatabase &db) : m_db(db) {}

// Codes are keyed by their trimmed text. If two rows trim to the same code, the later one replaces
// the earlier.
void DarfNormal::carrega()
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    runStatement(q, QStringLiteral("SELECT CCOD_REC, CDES_REC, CMOE_DAR, CMOE_COR, CTIP_IMP, CTRIMESTRAL FROM RECEITAS"));
    m_codigos.clear();
    while (q.next()) {
        CodigoReceita c;
        c.codigo = q.value(0).toString().trimmed();
        c.descricao = q.value(1).toString();
        c.moedaDarf = q.value(2).toString();
        c.moedaCorrecao = q.value(3).toString();
        c.tipoImposto = q.value(4).toString();
        c.trimestral = ehS(q.value(5));
        m_codigos.insert(c.codigo, c);
    }
    // The quotes are reloaded together with the codes, so confere and confereDataPagamento see the
    // same moment.
    m_cotacoes.carrega(m_db);
}

const CodigoReceita *DarfNormal::codigo(const QString &codigo) const
{
    const auto it = m_codigos.constFind(codigo.trimmed());
    return it == m_codigos.cend() ? nullptr : &*it;
}

// Runs sqlEmpresas with the trimmed code and maps its columns 1 to 3 (CCOD_EMP, CNOME, QTD) to
// each entry. Column 0, the code itself, is not kept.
QList<ClienteReferenciado> DarfNormal::clientesReferenciados(const QString &codigo) const
{
    DataSet empresas(m_db);
    empresas.setSql(sqlEmpresas());
    empresas.setReadOnly(true);
    empresas.setParam(QStringLiteral("CCOD_REC"), codigo.trimmed());
    empresas.open();
    QList<ClienteReferenciado> out;
    out.reserve(empresas.recordCount());
    for (int row = 0; row < empresas.recordCount(); ++row)
        out.append({empresas.valueAt(row, 1).toInt(), empresas.valueAt(row, 2).toString(), empresas.valueAt(row, 3).toInt()});
    return out;
}

QString DarfNormal::sqlEmpresas()
{
    return QStringLiteral("SELECT S.CCOD_REC, RE.CCOD_EMP, C.CNOME, COUNT(*) AS QTD FROM RECEITAS_EMPRESA RE JOIN "
                          "SUB_RECEITAS S ON S.CCOD_SUB = RE.CCOD_SUB LEFT JOIN CLIENTES C ON C.CCODREDUZIDO = RE.CCOD_EMP "
                          "WHERE S.CCOD_REC = :CCOD_REC GROUP BY S.CCOD_REC, RE.CCOD_EMP, C.CNOME ORDER BY RE.CCOD_EMP");
}

// Reads the saved parameters of the reference and code. When there is none, the result is empty.
// Null dates come back as invalid QDates through dayOfStoredValue.
std::optional<ParametrosReceita> DarfNormal::parametros(const RefMonth &referencia, const QString &codigo) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    runStatement(q,
                 QStringLiteral("SELECT DVEN_REC, DDAT_COR, DPER_APU, CMOE_DAR, CMOE_COR FROM PARAMETROS_RECEITA WHERE "
                                "CMES_REF = ? AND CREC_VEN = ?"),
                 {referencia.compact(), codigo.trimmed()});
    if (!q.next())
        return std::nullopt;
    return ParametrosReceita{dayOfStoredValue(q.value(0)), dayOfStoredValue(q.value(1)), dayOfStoredValue(q.value(2)),
                             q.value(3).toString(), q.value(4).toString()};
}

// Refuses at the first failing check, in screen order: reference, code, then the three dates, then
// the quotes. The quotes are checked only after every date has converted.
std::variant<DarfNormal::Pedido, DarfNormal::Recusa> DarfNormal::confere(const Digitado &d) const
{
    Pedido p;
    const std::optional<RefMonth> ref = RefMonth::parse(d.referencia);
    if (!ref)
        return Recusa{QStringLiteral("Não foi informado a referência!"), Campo::Referencia};
    p.referencia = *ref;
    const CodigoReceita *cod = codigo(d.codigo);
    if (!cod)
        return Recusa{QStringLiteral("Código não encontrado no cadastro!"), Campo::Codigo};
    p.codigo = cod->codigo;

    // Holds references into the typed input and pointers into p, so the table is valid only within
    // this call.
    struct Data {
        const QString &texto;
        QDate *destino;
        const char16_t *emBranco;
        Campo campo;
    };
    const Data datas[] = {
        {d.vencimento, &p.vencimento, u"Não foi informado o vencimento!", Campo::Vencimento},
        {d.apuracao, &p.apuracao, u"Não foi informado a apuração!", Campo::Apuracao},
        {d.correcao, &p.correcao, u"Não foi informado a data da correção!", Campo::Correcao},
    };
    for (const Data &data : datas) {
        // A blank date gets its own message. A date that is typed but invalid gets the conversion
        // error, showing the trimmed text.
        if (dataEmBranco(data.texto))
            return Recusa{QString::fromUtf16(data.emBranco), data.campo};
        bool ok = false;
        *data.destino = parseBrDate(data.texto, &ok);
        if (!ok)
            return Recusa{ConversionError::invalidDate(data.texto.trimmed()).text(), data.campo};
    }
    // Both quotes use the code's correction currency. One is checked on the due date and one on
    // the correction date; the assessment date needs no quote.
    if (!m_cotacoes.cotacao(cod->moedaCorrecao, p.vencimento))
        return Recusa{QStringLiteral("Não existe cotação para a data do vencimento!"), Campo::Vencimento};
    if (!m_cotacoes.cotacao(cod->moedaCorrecao, p.correcao))
        return Recusa{QStringLiteral("Não existe cotação para a data de correção informada!"), Campo::Correcao};
    return p;
}

// Saves the parameters, reads all inputs for the code's clients, then for each ticked client not
// yet generated computes and writes its rows in one transaction. A client whose row is refused as
// a duplicate counts as lost, and the loop goes on. Any other database error leaves this call. The
// code is looked up again, so a code that has left the cache since confere throws.
DarfNormal::Resultado DarfNormal::gera(const Pedido &pedido, const QList<Escolha> &clientes,
                                       const std::function<void(int)> &progresso)
{
    const CodigoReceita *cod = codigo(pedido.codigo);
    if (!cod)
        throw QuintorError(QStringLiteral("Código não encontrado no cadastro!"));
    const QString ref = pedido.referencia.compact();
    // Zero-padded so the SUBSTRING comparisons below match: year 5 would give "0005" and month 3
    // gives "03". This lets "03" <= "12" compare correctly as text.
    const QString ano = QStringLiteral("%1").arg(pedido.referencia.year(), 4, 10, QLatin1Char('0'));
    const QString mes = QStringLiteral("%1").arg(pedido.referencia.month(), 2, 10, QLatin1Char('0'));

    {
        // Upserts the parameters on (CMES_REF, CREC_VEN). It is written before any client and
        // outside the per-client transactions, so it stays even if every client is then skipped.
        QSqlQuery q(m_db);
        runStatement(q,
                     QStringLiteral("INSERT INTO PARAMETROS_RECEITA (CMES_REF, CREC_VEN, DVEN_REC, DDAT_COR, DPER_APU, "
                                    "CMOE_DAR, CMOE_COR) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (CMES_REF, CREC_VEN) DO "
                                    "UPDATE SET DVEN_REC = excluded.DVEN_REC, DDAT_COR = excluded.DDAT_COR, DPER_APU = "
                                    "excluded.DPER_APU, CMOE_DAR = excluded.CMOE_DAR, CMOE_COR = excluded.CMOE_COR"),
                     {ref, cod->codigo, SqlDialect::of(m_db).storageValue(pedido.vencimento),
                      SqlDialect::of(m_db).storageValue(pedido.correcao), SqlDialect::of(m_db).storageValue(pedido.apuracao),
                      textoOuNulo(cod->moedaDarf.trimmed()), textoOuNulo(cod->moedaCorrecao.trimmed())});
    }

    // Everything the computation reads, for every client of the code at once.
    QHash<int, QList<darf::SubReceita>> subReceitas;
    // A client without a CLIENTES row reads as not quarterly, because ehS of null is false.
    QHash<int, bool> trimestral;
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        runStatement(q,
                     QStringLiteral("SELECT RE.CCOD_EMP, C.CTRIMESTRAL, S.CCOD_SUB, S.CTIP_REC, S.NBAS_CAL, S.NALI_SUB, "
                                    "S.CDIV_MUL, S.NREC_EXC, S.NBAS_EXC, S.NALI_EXC FROM RECEITAS_EMPRESA RE JOIN "
                                    "SUB_RECEITAS S ON S.CCOD_SUB = RE.CCOD_SUB LEFT JOIN CLIENTES C ON C.CCODREDUZIDO = "
                                    "RE.CCOD_EMP WHERE S.CCOD_REC = ? ORDER BY RE.CCOD_EMP, S.CCOD_SUB"),
                     {cod->codigo});
        // Rows arrive by client and sub-revenue, so each client's list keeps the sub-revenue order
        // that calculaImpostoMes walks.
        while (q.next()) {
            const int cliente = q.value(0).toInt();
            trimestral.insert(cliente, ehS(q.value(1)));
            subReceitas[cliente].append({q.value(2).toString(), q.value(3).toString(), q.value(4).toDouble(),
                                         q.value(5).toDouble(), q.value(6).toString(), q.value(7).toDouble(),
                                         q.value(8).toDouble(), q.value(9).toDouble()});
        }
    }
    // Year-to-date revenue per client: every RECEITAS_BRUTAS row of the year whose month is at
    // most the reference month, the reference month included. For example, a reference of month 03
    // sums months 01, 02 and 03.
    QHash<int, double> acumulada;
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        runStatement(q,
                     QStringLiteral("SELECT B.CCOD_EMP, SUM(B.NVAL_REC) FROM RECEITAS_BRUTAS B WHERE SUBSTRING(B.CMES_REF, "
                                    "3, 4) = ? AND SUBSTRING(B.CMES_REF, 1, 2) <= ? AND B.CCOD_EMP IN (%1) GROUP BY "
                                    "B.CCOD_EMP")
                         .arg(sqlOf(kClientesDoCodigo)),
                     {ano, mes, cod->codigo});
        while (q.next())
            acumulada.insert(q.value(0).toInt(), q.value(1).toDouble());
    }
    // The reference month's revenue per client and revenue type.
    QHash<int, QHash<QString, double>> receitaMes;
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        runStatement(q,
                     QStringLiteral("SELECT B.CCOD_EMP, B.CTIP_REC, B.NVAL_REC FROM RECEITAS_BRUTAS B WHERE B.CMES_REF = ? "
                                    "AND B.CCOD_EMP IN (%1)")
                         .arg(sqlOf(kClientesDoCodigo)),
                     {ref, cod->codigo});
        while (q.next()) {
            QHash<QString, double> &doCliente = receitaMes[q.value(0).toInt()];
            const QString tipo = q.value(1).toString();
            // If a client has several rows of the same type this month, the first one read is kept
            // and the others are ignored.
            if (!doCliente.contains(tipo))
                doCliente.insert(tipo, q.value(2).toDouble());
        }
    }
    TaxCarryOver carry(m_db);
    // Each client's amount carried from earlier months for this code, as of the reference.
    // geraCliente adds it to the month's tax.
    const QHash<int, double> pendente = carry.pendingByClient(cod->codigo, pedido.referencia);
    // Clients that already have DARF rows for this reference and code are read once here and
    // skipped in the loop.
    QSet<int> jaGerados;
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        runStatement(q, QStringLiteral("SELECT DISTINCT CCOD_EMP FROM DARF_EMPRESA WHERE CMES_REF = ? AND CREC_EMP = ?"),
                     {ref, cod->codigo});
        while (q.next())
            jaGerados.insert(q.value(0).toInt());
    }

    // A row that another workstation wrote first is not written again (the unique index
    // refuses it): the client's transaction is rolled back and the client skipped.
    PreparedStatement insereDarf(
        m_db, QStringLiteral("INSERT INTO DARF_EMPRESA (CMES_REF, CREC_EMP, CCOD_EMP, CTIP_IMP, DDAT_PAG, NBAS_CAL, "
                             "NVAL_IMP, NJUR_PER, NMUL_PER, CPOS_IMP, CHIS_DED) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?) "
                             "ON CONFLICT DO NOTHING"));
    // The log line is upserted, so recomputing a client overwrites its value and due date.
    PreparedStatement registra(
        m_db, QStringLiteral("INSERT INTO IMPOSTOS_CALCULADOS (CCODIGO, CCOD_REC, CMES_REF, CCOD_EMP, NVAL_IMP, DDAT_VEN) "
                             "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (CCODIGO, CCOD_REC, CMES_REF, CCOD_EMP) DO UPDATE "
                             "SET NVAL_IMP = excluded.NVAL_IMP, DDAT_VEN = excluded.DDAT_VEN"));
    // Every row of this generation takes the request's due date as its payment date.
    const QVariant vencimento = pedido.vencimento;

    Resultado resultado;
    for (int i = 0; i < clientes.size(); ++i) {
        // Progress is reported for every position, ticked or not, before the skip checks.
        if (progresso)
            progresso(i);
        const Escolha &e = clientes.at(i);
        if (!e.marcado || jaGerados.contains(e.cliente))
            continue;
        // Missing hash entries give empty lists, zero revenue and zero pending, which produce no
        // tax.
        const darf::ImpostoMes imposto = darf::calculaImpostoMes(subReceitas.value(e.cliente),
                                                                 receitaMes.value(e.cliente), acumulada.value(e.cliente));
        const darf::GeracaoCliente g = darf::geraCliente(imposto, pendente.value(e.cliente), trimestral.value(e.cliente),
                                                         cod->trimestral, pedido.referencia);
        // No normal DARF means nothing is due and nothing is carried, so no transaction is opened.
        if (!g.normal)
            continue;
        Transaction tx(m_db);
        // True only when the insert wrote exactly one row. ON CONFLICT DO NOTHING makes a row
        // already written by another workstation give zero, with no error.
        const auto escreveDarf = [&](const QString &tipo, const darf::GeracaoCliente::Darf &d) {
            insereDarf.run({ref, cod->codigo, e.cliente, tipo, vencimento, d.base, d.valor,
                            d.posicao.isEmpty() ? QStringLiteral("") : d.posicao,
                            textoOuNulo(d.historico)});
            return insereDarf.rowsAffected() == 1;
        };
        bool perdido = false;
        try {
            // The normal row goes first and the excess row only after it. The pending amount is
            // added and the log line written only when both rows were written.
            perdido = !escreveDarf(QStringLiteral("N"), *g.normal);
            if (!perdido && g.excedente)
                perdido = !escreveDarf(QStringLiteral("E"), *g.excedente);
            if (!perdido) {
                if (g.acumulado)
                    carry.addPending(e.cliente, pedido.referencia, cod->codigo, *g.acumulado);
                registra.run({cod->tipoImposto, cod->codigo, ref, e.cliente, *g.valorLog, vencimento});
            }
        } catch (const DbError &error) {
            // Only a duplicate-key error is treated as a lost client; any other error is thrown
            // on.
            if (error.category() != DbErrorCategory::DuplicateKey)
                throw;
            perdido = true;
        }
        // A lost client's partial writes are rolled back, including a normal row written before
        // the excess row failed.
        if (perdido) {
            tx.rollback();
            ++resultado.perdidos;
            continue;
        }
        tx.commit();
        ++resultado.gerados;
    }
    return resultado;
}

// Undoes one client's generation in one transaction: it deletes the log line, undoes the
// carried-over amounts, then deletes every DARF row of the client for that reference and code,
// both normal and excess, since CTIP_IMP is not filtered. An unregistered code throws before
// anything is touched.
void DarfNormal::cancelaCalculo(const DarfKey &linha)
{
    const CodigoReceita *cod = codigo(linha.codigo);
    if (!cod)
        throw QuintorError(QStringLiteral("Código não encontrado no cadastro!"));
    const QString ref = linha.referencia.compact();
    Transaction tx(m_db);
    QSqlQuery q(m_db);
    runStatement(q,
                 QStringLiteral("DELETE FROM IMPOSTOS_CALCULADOS WHERE CCODIGO = ? AND CCOD_REC = ? AND CMES_REF = ? AND "
                                "CCOD_EMP = ?"),
                 {cod->tipoImposto, cod->codigo, ref, linha.cliente});
    TaxCarryOver(m_db).undo(linha.cliente, cod->codigo, linha.referencia);
    runStatement(q, QStringLiteral("DELETE FROM DARF_EMPRESA WHERE CMES_REF = ? AND CREC_EMP = ? AND CCOD_EMP = ?"),
                 {ref, cod->codigo, linha.cliente});
    tx.commit();
}

// The key values follow the column order of chaveGrade. Only a normal ("N") row consumes
// carried-over amounts; an excess row passes an empty function.
SettleResult DarfNormal::marcaImpresso(const DarfKey &linha)
{
    const GuideRow row{QStringLiteral("DARF_EMPRESA"), chaveGrade(),
                       {linha.referencia.compact(), linha.codigo.trimmed(), linha.cliente, linha.tipo}};
    std::function<void()> consome;
    if (linha.tipo == QLatin1String("N"))
        consome = [&] { TaxCarryOver(m_db).consume(linha.cliente, linha.codigo.trimmed(), linha.referencia); };
    return settleGuide(m_db, row, {}, consome);
}

// All rows are reopened in one transaction. Only rows whose CPOS_IMP is 'N' are reset to an empty
// position; keys naming other rows change nothing.
void DarfNormal::reabreImpressos(const QList<DarfKey> &linhas)
{
    Transaction tx(m_db);
    PreparedStatement reabre(m_db, QStringLiteral("UPDATE DARF_EMPRESA SET CPOS_IMP = '' WHERE CMES_REF = ? AND CREC_EMP "
                                                  "= ? AND CCOD_EMP = ? AND CTIP_IMP = ? AND CPOS_IMP = 'N'"));
    for (const DarfKey &k : linhas)
        reabre.run({k.referencia.compact(), k.codigo.trimmed(), k.cliente, k.tipo});
    tx.commit();
}

std::optional<QString> DarfNormal::confereDataPagamento(const QString &codigoReceita, const QDate &pagamento) const
{
    const CodigoReceita *cod = codigo(codigoReceita);
    // An unregistered code and an invalid date get the same refusal as a missing quote.
    if (!cod || !pagamento.isValid() || !m_cotacoes.cotacao(cod->moedaCorrecao, pagamento))
        return QStringLiteral("Não existe cotação para a data do pagamento!");
    return std::nullopt;
}

QString DarfNormal::posicaoAposPagamento(const QString &posicao)
{
    // Example: " A " stays "A", while "N" or an empty position becomes empty.
    return posicao.trimmed() == QLatin1String("A") ? QStringLiteral("A") : QString();
}

// An unregistered code does nothing. When the client has no log line for the reference, the UPDATE
// matches no row and nothing changes.
void DarfNormal::registraDeducao(const DarfKey &linha, double deducao, const QString &historico)
{
    const CodigoReceita *cod = codigo(linha.codigo);
    if (!cod)
        return;
    QSqlQuery q(m_db);
    runStatement(q,
                 QStringLiteral("UPDATE IMPOSTOS_CALCULADOS SET NDED_IMP = ?, CHIS_DED = ? WHERE CCODIGO = ? AND "
                                "CCOD_REC = ? AND CMES_REF = ? AND CCOD_EMP = ?"),
                 {deducao, textoOuNulo(historico), cod->tipoImposto, cod->codigo, linha.referencia.compact(),
                  linha.cliente});
}

QString DarfNormal::sqlGrade()
{
    // The CASE puts the normal row ("N") before the excess row of the same client.
    return QStringLiteral(
        "SELECT D.CCOD_EMP, C.CNOME, D.NVAL_IMP, D.NDED_IMP, D.CHIS_DED, D.DDAT_PAG, D.NJUR_PER, D.NMUL_PER, "
        "D.CPOS_IMP, D.CMES_REF, D.CREC_EMP, D.CTIP_IMP, D.NBAS_CAL, C.CCODCLIENTE FROM DARF_EMPRESA D LEFT JOIN "
        "CLIENTES C ON C.CCODREDUZIDO = D.CCOD_EMP WHERE D.CMES_REF = :CMES_REF AND D.CREC_EMP = :CREC_EMP "
        "ORDER BY D.CCOD_EMP, CASE WHEN D.CTIP_IMP = 'N' THEN 0 ELSE 1 END");
}

QStringList DarfNormal::chaveGrade()
{
    // The key columns of a DARF_EMPRESA row, in the order of the values marcaImpresso passes.
    return {QStringLiteral("CMES_REF"), QStringLiteral("CREC_EMP"), QStringLiteral("CCOD_EMP"), QStringLiteral("CTIP_IMP")};
}

} // namespace quintor
