/*
 * Builds the texts of the normal-regime DARF form and prints each ready DARF_EMPRESA row of a
 * reference and code as its own job. imprime loads the quotes, finds the code, reads the grid and
 * fetches the code's parameters, and stops with a reason in parada when any of these is missing.
 * Each ready row gets its two quotes, its amounts from darf::valoresDarf and its texts from
 * textosDarf. It is then handed to settleGuide with the print job and, for type N rows, the
 * consumption of the client's carried-over amounts.
 */
#include "taxes/DarfPrinter.h"

#include "core/BrFormat.h"
#include "db/DataSet.h"
#include "framework/ComFuncoes.h"
#include "framework/TConfigRel.h"
#include "report/ReportOffice.h"
#include "taxes/CotacoesMoeda.h"
#include "taxes/DarfNormal.h"
#include "taxes/TaxCarryOver.h"

namespace quintor {

namespace {

// Formats with thousands separators and two decimals, then passes the text to CompletaEsquerda
// with a width of 15, so every amount on the form is handled the same way.
QString valor(double v)
{
    return CompletaEsquerda(formatFloat(QStringLiteral("#,##0.00"), v), 15);
}

QString data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QList<TextoDarf> textosDarf(const DadosDarf &d)
{
    // The list order is the print order; the description is cut to 15 characters, and the name
    // goes to CompletaDireita with a width of 40 before the 25 spaces and the due date.
    return {
        {1, 60, data(d.apuracao)},
        {3, 60, d.cnpj},
        {5, 60, d.codigo + QLatin1Char('-') + d.descricao.left(15)},
        {9, 2, CompletaDireita(d.nome, 40) + QString(25, QLatin1Char(' ')) + data(d.vencimento)},
        {11, 60, valor(d.valores.principal)},
        {13, 60, valor(d.valores.multa)},
        {15, 60, valor(d.valores.juros)},
        {17, 60, valor(d.valores.total())},
        {24, 30, d.iniciais},
    };
}

DarfPrinter::DarfPrinter(DarfNormal &calculo, TConfigRel &config) : m_calculo(calculo), m_config(config) {}

DarfPrinter::Resultado DarfPrinter::imprime(const RefMonth &referencia, const QString &codigo)
{
    Resultado r;
    m_calculo.carrega();  // the quotes as they are now
    const CodigoReceita *cod = m_calculo.codigo(codigo);
    // An unknown code stops before any query, with nothing printed.
    if (!cod) {
        r.parada = QStringLiteral("Código não encontrado no cadastro!");
        return r;
    }
    DataSet grade(m_calculo.database());
    grade.setSql(DarfNormal::sqlGrade());
    grade.setReadOnly(true);
    grade.setParam(QStringLiteral("CMES_REF"), referencia.compact());
    grade.setParam(QStringLiteral("CREC_EMP"), cod->codigo);
    grade.open();
    // No row at all is not an error: the result comes back with zero printed and an empty parada,
    // the same as a run that went through.
    if (grade.isEmpty())
        return r;
    const std::optional<ParametrosReceita> parametros = m_calculo.parametros(referencia, cod->codigo);
    // Parameters exist only once the taxes of the reference were generated, so printing before
    // generation stops here.
    if (!parametros) {
        r.parada = QStringLiteral("Não foram encontrados os parâmetros do código %1 na referência %2: gere os impostos "
                                  "antes de imprimir.")
                       .arg(cod->codigo, referencia.slashed());
        return r;
    }
    const QString iniciais = report::ReportOffice::current().initials;
    for (grade.first(); !grade.eof(); grade.next()) {
        // A non-blank CPOS_IMP ("A", accumulated) means the row is not ready, so only rows with an
        // empty position are printed.
        if (!grade.fieldValue(QStringLiteral("CPOS_IMP")).toString().trimmed().isEmpty())
            continue;
        // The correction quote depends only on the parameters, so every row asks for the same
        // date; a missing quote stops the run, and rows already printed stay counted in impressos.
        const std::optional<double> q1 =
            m_calculo.cotacoes().cotacao(parametros->moedaCorrecao, parametros->correcao);
        if (!q1) {
            r.parada = QStringLiteral("Não existe cotação para a data de correção informada!");
            return r;
        }
        const QDate pagamento = dayOfStoredValue(grade.fieldValue(QStringLiteral("DDAT_PAG")));
        // The payment quote is per row, taken at the row's own DDAT_PAG.
        const std::optional<double> q2 = m_calculo.cotacoes().cotacao(parametros->moedaCorrecao, pagamento);
        if (!q2) {
            r.parada = QStringLiteral("Não existe cotação para a data do pagamento!");
            return r;
        }
        DadosDarf dados;
        dados.apuracao = parametros->apuracao;
        dados.vencimento = parametros->vencimento;
        dados.cnpj = grade.fieldValue(QStringLiteral("CCODCLIENTE")).toString();
        dados.nome = grade.fieldValue(QStringLiteral("CNOME")).toString();
        dados.codigo = cod->codigo;
        dados.descricao = cod->descricao;
        dados.iniciais = iniciais;
        dados.valores = darf::valoresDarf(grade.fieldValue(QStringLiteral("NVAL_IMP")).toDouble(),
                                          grade.fieldValue(QStringLiteral("NDED_IMP")).toDouble(), *q1, *q2,
                                          grade.fieldValue(QStringLiteral("NMUL_PER")).toDouble(),
                                          grade.fieldValue(QStringLiteral("NJUR_PER")).toDouble());
        const int cliente = grade.fieldValue(QStringLiteral("CCOD_EMP")).toInt();
        const QString tipo = grade.fieldValue(QStringLiteral("CTIP_IMP")).toString().trimmed();
        // The key fields identify the one DARF_EMPRESA row being claimed: reference, code, client
        // and DARF type.
        const GuideRow row{QStringLiteral("DARF_EMPRESA"), DarfNormal::chaveGrade(),
                           {referencia.compact(), cod->codigo, cliente, tipo}};
        // The job captures dados by reference and returns FinalizaRelatorio's result, so
        // settleGuide learns from it whether the print succeeded.
        const auto job = [&] {
            m_config.IniciaRelatorio(titulo(), kLargura);
            for (const TextoDarf &t : textosDarf(dados))
                m_config.ImprimeTexto(t.linha, t.coluna, t.texto);
            return m_config.FinalizaRelatorio();
        };
        std::function<void()> consome;
        // Only a normal DARF ("N") consumes the pending carried-over amounts; for an excess DARF
        // ("E") consome stays empty.
        if (tipo == QLatin1String("N"))
            consome = [&] { TaxCarryOver(m_calculo.database()).consume(cliente, cod->codigo, referencia); };
        switch (settleGuide(m_calculo.database(), row, job, consome)) {
        case SettleResult::Settled:
            ++r.impressos;
            break;
        case SettleResult::NotReady:
            break;  // printed meanwhile by another workstation
        case SettleResult::JobFailed:
            // parada stays empty on this path, so the caller shows nothing more.
            return r;  // the engine has told the user
        }
    }
    return r;
}

} // namespace quintor
