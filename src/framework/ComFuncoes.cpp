/*
 * Helpers for taxpayer numbers, amounts in words and small text jobs, with no state shared except
 * constant tables. SubstituiTexto does the character stripping for RetiraMascara and
 * FormataCPFCNPJ. The check-digit functions read each character through digitAt, which throws
 * ConversionError on anything but an ASCII digit. Extenso pads the integer part to fifteen digits
 * and hands five groups of three to ExtensoCentena, then adds the currency words and the centavos.
 */
#include "framework/ComFuncoes.h"

#include "db/DbError.h"
#include "core/BrFormat.h"
#include "framework/EditMask.h"

#include <cmath>

namespace quintor {

QString SubstituiTexto(const QString &texto, const QString &procurado, const QString &novo)
{
    if (procurado.isEmpty())
        return texto;
    QString result = texto;
    // If `novo` held `procurado`, the search loop below would find each inserted copy again and
    // never end, so a single pass is made instead.
    if (novo.contains(procurado))
        return result.replace(procurado, novo);
    // The search restarts at position 0 after each change, so text joined by a removal is found
    // again.
    for (qsizetype pos = result.indexOf(procurado); pos >= 0; pos = result.indexOf(procurado)) {
        result.remove(pos, procurado.size());
        result.insert(pos, novo);
    }
    return result;
}

QString RetiraMascara(const QString &texto)
{
    QString s = texto;
    // Each separator is removed in turn; the empty replacement never contains it, so
    // SubstituiTexto takes its looping path.
    for (const char *c : {"/", ":", "-", ".", ",", " "})
        s = SubstituiTexto(s, QString::fromLatin1(c), QString());
    return s;
}

namespace {

// The digit at a position the check-digit functions read; anything else does not convert.
int digitAt(const QString &s, qsizetype i)
{
    const QChar c = s.at(i);
    // The test is against ASCII '0' to '9', so other Unicode digits throw as well.
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        throw ConversionError::invalidInteger(QString(c));
    return c.unicode() - '0';
}

} // namespace

int DigitoCNPJ(const QString &digitos)
{
    QString s = digitos;
    // Zeros on the left align the last digit with the last weight and add nothing to the sum; a
    // 12-digit base gets three zeros, so weights 5 4 3 2 9 8 7 6 5 4 3 2 fall on its digits.
    while (s.size() < 15)
        s.prepend(QLatin1Char('0'));
    const QString pesos = QString::fromLatin1(kPesosCNPJ);
    int soma = 0;
    for (int i = 0; i < 15; ++i)
        soma += digitAt(s, i) * pesos.mid(2 * i, 2).toInt();
    // A remainder of 0 or 1 gives 11 or 10, which become 0; for example, soma 100 leaves 1 and
    // gives 0, while soma 102 leaves 3 and gives 8.
    const int d = 11 - soma % 11;
    return d >= 10 ? 0 : d;
}

QString DigitosCNPJ(const QString &digitos)
{
    const QString base = digitos.left(12);
    const int d1 = DigitoCNPJ(base);
    // With d1 appended the base is 13 characters, so the padding shifts it one weight to the left.
    const int d2 = DigitoCNPJ(base + QString::number(d1));
    return QString::number(d1) + QString::number(d2);
}

bool ValidaCNPJ(const QString &digitos)
{
    // The digits come from the first 12 characters only, so a 14-digit number is what this checks.
    return digitos.right(2) == DigitosCNPJ(digitos);
}

QString DigitoCPF(const QString &digitos)
{
    int soma = 0;
    int peso = 2;
    // Weight 2 falls on the last character and grows leftwards: a 9-digit base gets 10 down to 2,
    // and a 10-character one gets 11 down to 2.
    for (qsizetype i = digitos.size() - 1; i >= 0; --i, ++peso)
        soma += digitAt(digitos, i) * peso;
    // Remainders 0 and 1 give 0; for example, soma 101 leaves 2 and gives 9.
    const int r = soma % 11;
    return QString::number(r < 2 ? 0 : 11 - r);
}

QString DigitosCPF(const QString &digitos)
{
    const QString base = digitos.left(9);
    const QString d1 = DigitoCPF(base);
    const QString d2 = DigitoCPF(base + d1);
    return d1 + d2;
}

bool ValidaCPF(const QString &digitos)
{
    return digitos.right(2) == DigitosCPF(digitos);
}

QString FormataCPFCNPJ(const QString &codigo)
{
    QString s = codigo;
    for (const char *c : {".", " ", "-", "/"})
        s = SubstituiTexto(s, QString::fromLatin1(c), QString());
    // Only these four characters are removed here, so a comma or colon stays and counts toward the
    // length of 11.
    return formatMaskText(QString::fromLatin1(s.size() == 11 ? kFormatoCPF : kFormatoCNPJ), s);
}

QString CodificaSenha(const QString &senha)
{
    // Trim blanks and control characters (codes up to 32) from both ends.
    qsizetype first = 0, last = senha.size() - 1;
    // An empty or all-blank password leaves first past last, so the result is empty.
    while (first <= last && senha.at(first).unicode() <= 32)
        ++first;
    while (last >= first && senha.at(last).unicode() <= 32)
        --last;
    QString result;
    result.reserve(last - first + 1);
    for (qsizetype i = first; i <= last; ++i)
        result += QChar(char16_t(senha.at(i).unicode() + kDeslocamentoSenha));
    return result;
}

bool ValidaData(const QString &texto)
{
    // Short texts such as "1/1/24" are refused before parsing.
    if (texto.trimmed().size() <= 7)
        return false;
    bool ok = false;
    // Only the success flag is used; the parsed date is dropped.
    parseBrDate(texto, &ok);
    return ok;
}

QString NomeEnquadramento(const QString &codigo, const QString &esfera)
{
    struct Nome {
        const char *esfera;
        const char *codigo;
        const char *nome;
    };
    static const Nome nomes[] = {
        {"F", "1", "ME"},
        {"F", "2", "EPP"},
        {"F", "3", "Lucro Presumido"},
        {"F", "4", "Lucro Real-Estimativa/Anual"},
        {"F", "5", "Lucro Real-Trimestral"},
        {"F", "6", "Lucro Real-Suspensão"},
        {"F", "7", "Lucro Real"},
        {"F", "8", "Simples Nacional"},
        {"F", "9", "Inativa"},
        {"E", "1", "Normal"},
        {"E", "3", "Especial"},
        {"E", "5", "Substituição"},
        {"E", "6", "Outros"},
        {"E", "7", "Microempresa"},
        {"E", "8", "Órgão Público"},
        {"E", "9", "EPP"},
        {"E", "0", "Substituição Interna"},
        {"E", "X", "Não Contribuinte"},
        {"M", "1", "Normal"},
        {"M", "2", "Estimado"},
        {"M", "3", "Nao Contribuiente"},
    };
    // A linear search for the first entry matching both sphere and code, with case-sensitive
    // comparison, so "f" finds nothing.
    for (const Nome &n : nomes)
        if (esfera == QLatin1String(n.esfera) && codigo == QLatin1String(n.codigo))
            return QString::fromUtf8(n.nome);
    return QString();
}

QString CompletaDireita(const QString &texto, int tamanho)
{
    QString s = texto;
    // A length at or below the text's size, including a negative one, adds nothing.
    while (s.size() < tamanho)
        s += QLatin1Char(' ');
    return s;
}

QString CompletaEsquerda(const QString &texto, int tamanho)
{
    QString s = texto;
    while (s.size() < tamanho)
        s.prepend(QLatin1Char(' '));
    return s;
}

QString EntreApostrofos(const QString &texto)
{
    QString s = texto;
    // For example, it's becomes 'it''s'.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

namespace {

// Each table is indexed by one digit; the empty entries let a zero add no word.
const char *const kUnidades[] = {"", "UM", "DOIS", "TRES", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE"};
const char *const kDezADezenove[] = {"DEZ", "ONZE", "DOZE", "TREZE", "QUATORZE", "QUINZE",
                                     "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
// Entries 0 and 1 are empty because a tens digit of 1 is taken from kDezADezenove.
const char *const kDezenas[] = {"", "", "VINTE", "TRINTA", "QUARENTA", "CINQUENTA",
                                "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
const char *const kCentenas[] = {"", "CEM", "DUZENTOS", "TREZENTOS", "QUATROCENTOS",
                                 "QUINHENTOS", "SEISCENTOS", "SETECENTOS", "OITOCENTOS",
                                 "NOVECENTOS"};

} // namespace

QString ExtensoCentena(const QString &tresDigitos)
{
    if (tresDigitos.size() != 3)
        throw ConversionError::invalidInteger(tresDigitos);
    const int h = digitAt(tresDigitos, 0);
    const int t = digitAt(tresDigitos, 1);
    const int u = digitAt(tresDigitos, 2);

    QString r = QString::fromLatin1(kCentenas[h]);
    // Both texts have three digits, so the text comparison matches numbers: "101" to "199" use
    // CENTO, while "100" keeps CEM.
    if (h == 1 && tresDigitos > QLatin1String("100"))
        r = QStringLiteral("CENTO");
    // Ten to nineteen is one word that ends the group: "115" gives "CENTO E QUINZE".
    if (t == 1) {
        if (!r.isEmpty())
            r += QLatin1String(" E ");
        r += QLatin1String(kDezADezenove[u]);
        return r;
    }
    if (!r.isEmpty() && t > 0)
        r += QLatin1String(" E ");
    if (t > 1)
        r += QLatin1String(kDezenas[t]);
    // For example, "250" gives "DUZENTOS E CINQUENTA", "007" gives "SETE" and "000" gives "".
    if (u > 0) {
        if (!r.isEmpty())
            r += QLatin1String(" E ");
        r += QLatin1String(kUnidades[u]);
    }
    return r;
}

QString Extenso(double valor)
{
    // Everything below is decided on the amount as written with two decimals, so that an
    // amount computed as 1499.9999999999998 reads exactly as 1.500,00 does.
    const QString s0 = formatFloat(QStringLiteral("0.00"), std::fabs(valor));
    // The sign is dropped by fabs; the comma splits reais from centavos.
    const qsizetype comma = s0.indexOf(QLatin1Char(','));
    const QString inteiro = s0.left(comma);
    const QString centavos = s0.mid(comma + 1, 2);
    if (inteiro.size() > 15)
        throw ConversionError(QStringLiteral("Valor alto demais para ser escrito por extenso."));
    // Padding to 15 places trillions, billions, millions, thousands and units at offsets 0, 3, 6,
    // 9 and 12; 1500 becomes "000000000001500".
    const QString s = QString(15 - inteiro.size(), QLatin1Char('0')) + inteiro;
    const bool semInteiro = inteiro.toLongLong() == 0;
    const bool temCentavos = centavos != QLatin1String("00");

    QString result;
    // A group of "000" yields no words and is skipped; the singular is used only for exactly
    // "001", as in "UM MILHAO" but "DOIS MILHOES".
    auto grupo = [&](int index, const char *singular, const char *plural) {
        const QString g = s.mid(index * 3, 3);
        const QString w = ExtensoCentena(g);
        if (w.isEmpty())
            return;
        if (!result.isEmpty())
            result += QLatin1String(", ");
        result += w + QLatin1String(g == QLatin1String("001") ? singular : plural);
    };
    grupo(0, " TRILHAO", " TRILHOES");
    grupo(1, " BILHAO", " BILHOES");
    grupo(2, " MILHAO", " MILHOES");
    grupo(3, " MIL", " MIL");
    const QString unidades = ExtensoCentena(s.mid(12, 3));
    if (!unidades.isEmpty()) {
        if (!result.isEmpty())
            result += temCentavos ? QLatin1String(", ") : QLatin1String(" E ");
        result += unidades;
    }
    // A round million or more takes "DE": 2000000 gives "DOIS MILHOES DE REAIS"; 1002003 gives "UM
    // MILHAO, DOIS MIL E TRES REAIS".
    if (s.mid(9, 6) == QLatin1String("000000"))
        result += QLatin1String(" DE REAIS");
    else if (s == QLatin1String("000000000000001"))
        result += QLatin1String(" REAL");
    else
        result += QLatin1String(" REAIS");
    // With no integer part, the currency words added above are discarded, leaving only the
    // centavos.
    if (semInteiro)
        result.clear();

    // The two centavo digits get a leading zero to make the three ExtensoCentena needs; 0.01 gives
    // "UM CENTAVO".
    const QString c = ExtensoCentena(QLatin1Char('0') + centavos);
    if (!c.isEmpty()) {
        if (!result.isEmpty())
            result += QLatin1String(" E ");
        result += c + QLatin1Char(' ')
                  + (c == QLatin1String("UM") ? QLatin1String("CENTAVO") : QLatin1String("CENTAVOS"));
    }
    if (semInteiro && !temCentavos)
        result = QStringLiteral("ZERO");
    return result;
}

} // namespace quintor
