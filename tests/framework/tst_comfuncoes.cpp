// Common functions: taxpayer numbers, amounts in words, tax category names, text helpers.

#include "db/DbError.h"
#include "framework/ComFuncoes.h"

#include <QFile>
#include <QTest>

using namespace quintor;

class TstComFuncoes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void substituiTexto_data();
    void substituiTexto();
    void retiraMascara_data();
    void retiraMascara();
    void checkDigits_data();
    void checkDigits();
    void validations_data();
    void validations();
    void checkDigitsRefuseNonDigits_data();
    void checkDigitsRefuseNonDigits();
    void checkDigitsAgainstStdnum();
    void formataCPFCNPJ_data();
    void formataCPFCNPJ();
    void codificaSenha_data();
    void codificaSenha();
    void validaData_data();
    void validaData();
    void nomeEnquadramento_data();
    void nomeEnquadramento();
    void padding_data();
    void padding();
    void entreApostrofos_data();
    void entreApostrofos();
    void extensoCentena_data();
    void extensoCentena();
    void extenso_data();
    void extenso();
    void extensoBeyondTrillions();
};

void TstComFuncoes::substituiTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("procurado");
    QTest::addColumn<QString>("novo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("every occurrence") << "a.b.c." << "." << "" << "abc";
    // Removal repeats until the searched text is gone: "aabb" loses "ab" to leave "ab", then ends
    // empty. A replacement that contains the searched text still ends, "abc" becoming "abbc". An
    // empty search leaves the text unchanged.
    QTest::newRow("search restarts at the beginning") << "aabb" << "ab" << "" << "";
    QTest::newRow("banana") << "banana" << "an" << "" << "ba";
    QTest::newRow("absent") << "xyz" << "q" << "" << "xyz";
    QTest::newRow("replacement of other text") << "1-2-3" << "-" << "+" << "1+2+3";
    QTest::newRow("replacement containing the searched text ends") << "abc" << "b" << "bb" << "abbc";
    QTest::newRow("empty searched text") << "abc" << "" << "x" << "abc";
    QTest::newRow("empty text") << "" << "a" << "" << "";
}

void TstComFuncoes::substituiTexto()
{
    QFETCH(QString, texto);
    QFETCH(QString, procurado);
    QFETCH(QString, novo);
    QFETCH(QString, esperado);
    QCOMPARE(SubstituiTexto(texto, procurado, novo), esperado);
}

void TstComFuncoes::retiraMascara_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("cpf") << "123.456.789-09" << "12345678909";
    QTest::newRow("cnpj") << "12.345.678/0001-95" << "12345678000195";
    // Only letters and digits remain. Dots, slashes, dashes, colons, commas and blanks are all
    // dropped.
    QTest::newRow("date and time") << "01/02/2024 10:30" << "010220241030";
    QTest::newRow("amount") << "1.234,56" << "123456";
    QTest::newRow("letters stay") << "AB-c d" << "ABcd";
}

void TstComFuncoes::retiraMascara()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(RetiraMascara(texto), esperado);
}

void TstComFuncoes::checkDigits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("esperado");
    // DigitosCNPJ reads the first twelve digits and returns the two check digits. Longer input is
    // cut to twelve and shorter input is right-aligned, so "1" counts as 000000000001 and gives
    // "91".
    QTest::newRow("cnpj 112223330001") << "DigitosCNPJ" << "112223330001" << "81";
    QTest::newRow("cnpj 123456780001") << "DigitosCNPJ" << "123456780001" << "95";
    QTest::newRow("cnpj whole number: first 12 only") << "DigitosCNPJ" << "11222333000199" << "81";
    QTest::newRow("cnpj zeros") << "DigitosCNPJ" << "000000000000" << "00";
    QTest::newRow("cnpj short: right-aligned") << "DigitosCNPJ" << "1" << "91";
    // DigitoCNPJ returns the one digit that follows its input: the first check digit on twelve
    // digits, the second on thirteen.
    QTest::newRow("cnpj digit 12") << "DigitoCNPJ" << "112223330001" << "8";
    QTest::newRow("cnpj digit 13") << "DigitoCNPJ" << "1122233300018" << "1";
    QTest::newRow("cnpj digit 10 or 11 is 0") << "DigitoCNPJ" << "000000000000" << "0";
    // CPF works the same way over nine digits. For 111444777 the weights 10 down to 2 give a sum
    // of 162. 162 mod 11 = 8 and 11 - 8 = 3, which is the first digit of "35".
    QTest::newRow("cpf 111444777") << "DigitosCPF" << "111444777" << "35";
    QTest::newRow("cpf whole number: first 9 only") << "DigitosCPF" << "11144477700" << "35";
    QTest::newRow("cpf 123456789") << "DigitosCPF" << "123456789" << "09";
    QTest::newRow("cpf digit 9") << "DigitoCPF" << "111444777" << "3";
    QTest::newRow("cpf digit 10") << "DigitoCPF" << "1114447773" << "5";
    // "6" right-aligned is 000000006 and gets weight 2: 12 mod 11 = 1. A remainder below 2 makes
    // the digit 0.
    QTest::newRow("cpf remainder 1 is 0") << "DigitoCPF" << "6" << "0";
    // Empty input counts as all zeros.
    QTest::newRow("cpf empty") << "DigitosCPF" << "" << "00";
}

void TstComFuncoes::checkDigits()
{
    QFETCH(QString, kind);
    QFETCH(QString, digitos);
    QFETCH(QString, esperado);
    QString got;
    // The functions differ in return type: DigitoCNPJ returns a number, so it is converted to text
    // before the comparison.
    if (kind == QStringLiteral("DigitosCNPJ"))
        got = DigitosCNPJ(digitos);
    else if (kind == QStringLiteral("DigitoCNPJ"))
        got = QString::number(DigitoCNPJ(digitos));
    else if (kind == QStringLiteral("DigitosCPF"))
        got = DigitosCPF(digitos);
    else
        got = DigitoCPF(digitos);
    QCOMPARE(got, esperado);
}

void TstComFuncoes::validations_data()
{
    QTest::addColumn<bool>("cnpj");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valido");
    QTest::newRow("cpf valid") << false << "11144477735" << true;
    QTest::newRow("cpf wrong second digit") << false << "11144477736" << false;
    QTest::newRow("cpf wrong first digit") << false << "11144477725" << false;
    // Only the check digits are verified, so repeated-digit numbers such as all zeros or all ones
    // pass, while empty text fails.
    QTest::newRow("cpf zeros pass") << false << "00000000000" << true;
    QTest::newRow("cpf repeated ones pass") << false << "11111111111" << true;
    QTest::newRow("cpf 12345678909") << false << "12345678909" << true;
    QTest::newRow("cpf empty") << false << "" << false;
    QTest::newRow("cnpj valid") << true << "11222333000181" << true;
    QTest::newRow("cnpj 12345678000195") << true << "12345678000195" << true;
    QTest::newRow("cnpj wrong digit") << true << "11222333000182" << false;
    QTest::newRow("cnpj zeros pass") << true << "00000000000000" << true;
    QTest::newRow("cnpj empty") << true << "" << false;
}

void TstComFuncoes::validations()
{
    QFETCH(bool, cnpj);
    QFETCH(QString, numero);
    QFETCH(bool, valido);
    QCOMPARE(cnpj ? ValidaCNPJ(numero) : ValidaCPF(numero), valido);
}

void TstComFuncoes::checkDigitsRefuseNonDigits_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("texto");
    // Any non-digit, punctuation included, makes these functions throw ConversionError instead of
    // skipping the character. ValidaCPF and ValidaCNPJ therefore expect bare digits.
    QTest::newRow("ValidaCPF with punctuation") << "ValidaCPF" << "111.444.777-35";
    QTest::newRow("ValidaCNPJ with punctuation") << "ValidaCNPJ" << "11.222.333/0001-81";
    QTest::newRow("DigitosCPF letter") << "DigitosCPF" << "11144477a";
    QTest::newRow("DigitoCNPJ blank") << "DigitoCNPJ" << "11222 330001";
    QTest::newRow("DigitoCPF letter") << "DigitoCPF" << "x";
    QTest::newRow("ExtensoCentena letter") << "ExtensoCentena" << "1a0";
}

void TstComFuncoes::checkDigitsRefuseNonDigits()
{
    QFETCH(QString, function);
    QFETCH(QString, texto);
    // Wraps the dispatch so QVERIFY_THROWS_EXCEPTION can evaluate it as one expression.
    auto call = [&] {
        if (function == QStringLiteral("ValidaCPF"))
            ValidaCPF(texto);
        else if (function == QStringLiteral("ValidaCNPJ"))
            ValidaCNPJ(texto);
        else if (function == QStringLiteral("DigitosCPF"))
            DigitosCPF(texto);
        else if (function == QStringLiteral("DigitoCNPJ"))
            DigitoCNPJ(texto);
        else if (function == QStringLiteral("DigitoCPF"))
            DigitoCPF(texto);
        else
            ExtensoCentena(texto);
    };
    QVERIFY_THROWS_EXCEPTION(ConversionError, call());
}

// Random numbers checked by python-stdnum (data/make_cpf_cnpj_table.py).
void TstComFuncoes::checkDigitsAgainstStdnum()
{
    // Each table line is "KIND number digits validity", separated by single blanks. A line that
    // does not split into four fields, such as a blank one, is skipped.
    QFile file(QStringLiteral(QUINTOR_FRAMEWORK_TEST_DATA "/cpf_cnpj_table.txt"));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
    int cpfs = 0, cnpjs = 0, valid = 0, invalid = 0;
    while (!file.atEnd()) {
        const QStringList f = QString::fromLatin1(file.readLine()).trimmed().split(QLatin1Char(' '));
        if (f.size() != 4)
            continue;
        const bool isCnpj = f.at(0) == QStringLiteral("CNPJ");
        const QString &numero = f.at(1);
        const QString &digitos = f.at(2);
        const bool esperado = f.at(3) == QStringLiteral("1");
        const QString got = isCnpj ? DigitosCNPJ(numero) : DigitosCPF(numero);
        // Both the computed check digits and the validity verdict must match the table, and a
        // failure message names the number.
        QVERIFY2(got == digitos, qPrintable(QStringLiteral("%1 %2: %3, expected %4").arg(f.at(0), numero, got, digitos)));
        const bool ok = isCnpj ? ValidaCNPJ(numero) : ValidaCPF(numero);
        QVERIFY2(ok == esperado, qPrintable(QStringLiteral("%1 %2 validity").arg(f.at(0), numero)));
        (isCnpj ? cnpjs : cpfs)++;
        (esperado ? valid : invalid)++;
    }
    // The minimum counts prove the table was really read and that it covers both kinds and both
    // verdicts.
    QVERIFY(cpfs >= 2000);
    QVERIFY(cnpjs >= 2000);
    QVERIFY(valid >= 1000);
    QVERIFY(invalid >= 1000);
}

void TstComFuncoes::formataCPFCNPJ_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("cpf punctuated stays") << "123.456.789-09" << "123.456.789-09";
    // Eleven digits take the CPF mask, and other counts take the CNPJ mask. Blanks are removed
    // first, missing positions are left blank and extra characters are dropped, so "123" becomes
    // "12.3  .   /    -  ". Punctuated input comes back unchanged.
    QTest::newRow("cpf bare") << "12345678909" << "123.456.789-09";
    QTest::newRow("cnpj bare") << "12345678000195" << "12.345.678/0001-95";
    QTest::newRow("cnpj punctuated stays") << "12.345.678/0001-95" << "12.345.678/0001-95";
    QTest::newRow("blanks removed") << " 123 456 789 09" << "123.456.789-09";
    QTest::newRow("short: cnpj mask, missing positions blank") << "123" << "12.3  .   /    -  ";
    QTest::newRow("long: extra characters dropped") << "123456780001951" << "12.345.678/0001-95";
    QTest::newRow("empty") << "" << "  .   .   /    -  ";
}

void TstComFuncoes::formataCPFCNPJ()
{
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    QCOMPARE(FormataCPFCNPJ(codigo), esperado);
}

void TstComFuncoes::codificaSenha_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("esperado");
    // Adds 263, the value of kDeslocamentoSenha, to each UTF-16 code unit. 'a' (97) becomes 360,
    // as the "abc" row spells out.
    const auto shifted = [](const QString &s) {
        QString r;
        for (QChar c : s)
            r += QChar(char16_t(c.unicode() + 263));
        return r;
    };
    QTest::newRow("abc") << "abc" << QString(QChar(360)) + QChar(361) + QChar(362);
    // Blanks and control characters are trimmed only at the ends. Inner blanks are encoded, and
    // text of only blanks encodes to an empty string.
    QTest::newRow("trimmed of blanks and control characters") << " \tabc\r\n" << shifted(QStringLiteral("abc"));
    QTest::newRow("inner blank kept") << "a b" << shifted(QStringLiteral("a b"));
    QTest::newRow("digits") << "123456" << shifted(QStringLiteral("123456"));
    QTest::newRow("accented") << QString::fromUtf8("ção") << shifted(QString::fromUtf8("ção"));
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only blanks") << "   " << "";
}

void TstComFuncoes::codificaSenha()
{
    QFETCH(QString, senha);
    QFETCH(QString, esperado);
    QCOMPARE(CodificaSenha(senha), esperado);
    QCOMPARE(kDeslocamentoSenha, 263);
}

void TstComFuncoes::validaData_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    // Expected results: day/month/year with a two- or four-digit year and surrounding blanks
    // trimmed passes, subject to calendar checks. A time part, '-' separators, letters and the
    // seven-character "01/1/20" all fail.
    QTest::newRow("7 characters") << "01/1/20" << false;
    QTest::newRow("31 February") << "31/02/2020" << false;
    QTest::newRow("two-digit year") << "01/01/20" << true;
    QTest::newRow("four-digit year") << "15/08/2024" << true;
    QTest::newRow("short day and month") << "1/1/2020" << true;
    QTest::newRow("leap day") << "29/02/2024" << true;
    QTest::newRow("no leap day") << "29/02/2023" << false;
    QTest::newRow("blanks around") << "  01/01/20  " << true;
    QTest::newRow("empty mask") << "  /  /    " << false;
    QTest::newRow("month 13") << "01/13/2020" << false;
    QTest::newRow("day 0") << "00/12/2020" << false;
    QTest::newRow("with time") << "01/01/2020 10:00" << false;
    QTest::newRow("letters") << "aa/bb/cccc" << false;
    QTest::newRow("dashes") << "01-01-2020" << false;
    QTest::newRow("empty") << "" << false;
}

void TstComFuncoes::validaData()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QCOMPARE(ValidaData(texto), valida);
}

void TstComFuncoes::nomeEnquadramento_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esfera");
    QTest::addColumn<QString>("nome");
    // The federal codes 1..9 follow this list's order, and row names F1..F9 come from addRow's
    // format. State ("E") and municipal ("M") codes use fixed sets. Sphere letters are
    // case-sensitive, and an unknown code or sphere yields an empty string.
    const char *const federal[] = {"ME", "EPP", "Lucro Presumido", "Lucro Real-Estimativa/Anual",
                                   "Lucro Real-Trimestral", "Lucro Real-Suspensão", "Lucro Real",
                                   "Simples Nacional", "Inativa"};
    for (int i = 0; i < 9; ++i)
        QTest::addRow("F%d", i + 1) << QString::number(i + 1) << "F" << QString::fromUtf8(federal[i]);
    QTest::newRow("E1") << "1" << "E" << "Normal";
    QTest::newRow("E3") << "3" << "E" << "Especial";
    QTest::newRow("E5") << "5" << "E" << QString::fromUtf8("Substituição");
    QTest::newRow("E6") << "6" << "E" << "Outros";
    QTest::newRow("E7") << "7" << "E" << "Microempresa";
    QTest::newRow("E8") << "8" << "E" << QString::fromUtf8("Órgão Público");
    QTest::newRow("E9") << "9" << "E" << "EPP";
    QTest::newRow("E0") << "0" << "E" << QString::fromUtf8("Substituição Interna");
    QTest::newRow("EX") << "X" << "E" << QString::fromUtf8("Não Contribuinte");
    QTest::newRow("M1") << "1" << "M" << "Normal";
    QTest::newRow("M2") << "2" << "M" << "Estimado";
    QTest::newRow("M3") << "3" << "M" << "Nao Contribuiente";
    QTest::newRow("state Z is not in the table") << "Z" << "E" << "";
    QTest::newRow("state 2 absent") << "2" << "E" << "";
    QTest::newRow("state 4 absent") << "4" << "E" << "";
    QTest::newRow("federal 0 absent") << "0" << "F" << "";
    QTest::newRow("municipal 4 absent") << "4" << "M" << "";
    QTest::newRow("other sphere") << "1" << "X" << "";
    QTest::newRow("lower-case sphere") << "1" << "f" << "";
    QTest::newRow("empty code") << "" << "F" << "";
}

void TstComFuncoes::nomeEnquadramento()
{
    QFETCH(QString, codigo);
    QFETCH(QString, esfera);
    QFETCH(QString, nome);
    QCOMPARE(NomeEnquadramento(codigo, esfera), nome);
}

void TstComFuncoes::padding_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("direita");
    QTest::addColumn<QString>("esquerda");
    // CompletaDireita pads with blanks on the right and CompletaEsquerda on the left, up to
    // tamanho. Text already that long or longer, or a negative length, comes back unchanged and is
    // never cut.
    QTest::newRow("shorter") << "ab" << 5 << "ab   " << "   ab";
    QTest::newRow("exact") << "abc" << 3 << "abc" << "abc";
    QTest::newRow("longer unchanged") << "abcdef" << 3 << "abcdef" << "abcdef";
    QTest::newRow("empty") << "" << 2 << "  " << "  ";
    QTest::newRow("amount to 15") << "1.234,56" << 15 << "1.234,56       " << "       1.234,56";
    QTest::newRow("negative length") << "a" << -1 << "a" << "a";
}

void TstComFuncoes::padding()
{
    QFETCH(QString, texto);
    QFETCH(int, tamanho);
    QFETCH(QString, direita);
    QFETCH(QString, esquerda);
    QCOMPARE(CompletaDireita(texto, tamanho), direita);
    QCOMPARE(CompletaEsquerda(texto, tamanho), esquerda);
}

void TstComFuncoes::entreApostrofos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("plain") << "A" << "'A'";
    QTest::newRow("empty") << "" << "''";
    // The text is wrapped in apostrophes and each inner apostrophe is doubled, so the result is a
    // single SQL string literal whatever the text holds.
    QTest::newRow("apostrophe doubled") << "D'Avila" << "'D''Avila'";
    QTest::newRow("injection stays inside the literal") << "x' OR '1'='1" << "'x'' OR ''1''=''1'";
}

void TstComFuncoes::entreApostrofos()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(EntreApostrofos(texto), esperado);
}

void TstComFuncoes::extensoCentena_data()
{
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("palavras");
    // Takes exactly three digits, and "000" gives an empty string. 100 alone is "CEM" but becomes
    // "CENTO" when anything follows. Words are upper case without accents ("TRES").
    QTest::newRow("000") << "000" << "";
    QTest::newRow("001") << "001" << "UM";
    QTest::newRow("003") << "003" << "TRES";
    QTest::newRow("010") << "010" << "DEZ";
    QTest::newRow("014") << "014" << "QUATORZE";
    QTest::newRow("015") << "015" << "QUINZE";
    QTest::newRow("019") << "019" << "DEZENOVE";
    QTest::newRow("020") << "020" << "VINTE";
    QTest::newRow("047") << "047" << "QUARENTA E SETE";
    QTest::newRow("100") << "100" << "CEM";
    QTest::newRow("101") << "101" << "CENTO E UM";
    QTest::newRow("110") << "110" << "CENTO E DEZ";
    QTest::newRow("119") << "119" << "CENTO E DEZENOVE";
    QTest::newRow("121") << "121" << "CENTO E VINTE E UM";
    QTest::newRow("150") << "150" << "CENTO E CINQUENTA";
    QTest::newRow("200") << "200" << "DUZENTOS";
    QTest::newRow("305") << "305" << "TREZENTOS E CINCO";
    QTest::newRow("412") << "412" << "QUATROCENTOS E DOZE";
    QTest::newRow("560") << "560" << "QUINHENTOS E SESSENTA";
    QTest::newRow("678") << "678" << "SEISCENTOS E SETENTA E OITO";
    QTest::newRow("716") << "716" << "SETECENTOS E DEZESSEIS";
    QTest::newRow("817") << "817" << "OITOCENTOS E DEZESSETE";
    QTest::newRow("818") << "818" << "OITOCENTOS E DEZOITO";
    QTest::newRow("913") << "913" << "NOVECENTOS E TREZE";
    QTest::newRow("999") << "999" << "NOVECENTOS E NOVENTA E NOVE";
    QTest::newRow("082") << "082" << "OITENTA E DOIS";
    QTest::newRow("036") << "036" << "TRINTA E SEIS";
    QTest::newRow("011") << "011" << "ONZE";
}

void TstComFuncoes::extensoCentena()
{
    QFETCH(QString, digitos);
    QFETCH(QString, palavras);
    QCOMPARE(ExtensoCentena(digitos), palavras);
}

void TstComFuncoes::extenso_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("palavras");
    // Reais are spelled in three-digit groups. An exact million, billion or trillion takes "DE
    // REAIS", and one real and one centavo are singular. With no reais only the centavos are
    // spelled, and a zero amount is just "ZERO".
    QTest::newRow("zero") << 0.0 << "ZERO";
    QTest::newRow("one real") << 1.0 << "UM REAL";
    QTest::newRow("two") << 2.0 << "DOIS REAIS";
    QTest::newRow("teens") << 15.0 << "QUINZE REAIS";
    QTest::newRow("tens and units") << 21.0 << "VINTE E UM REAIS";
    QTest::newRow("cem") << 100.0 << "CEM REAIS";
    QTest::newRow("cento") << 115.15 << "CENTO E QUINZE REAIS E QUINZE CENTAVOS";
    QTest::newRow("thousand") << 1000.0 << "UM MIL REAIS";
    QTest::newRow("thousand and units") << 1500.0 << "UM MIL E QUINHENTOS REAIS";
    QTest::newRow("thousand, units and centavos") << 1001.5 << "UM MIL, UM REAIS E CINQUENTA CENTAVOS";
    QTest::newRow("cem mil") << 100000.0 << "CEM MIL REAIS";
    QTest::newRow("cento e um mil") << 101000.0 << "CENTO E UM MIL REAIS";
    QTest::newRow("three thousand nineteen") << 3019.99 << "TRES MIL, DEZENOVE REAIS E NOVENTA E NOVE CENTAVOS";
    QTest::newRow("one million: DE REAIS") << 1000000.0 << "UM MILHAO DE REAIS";
    QTest::newRow("two millions") << 2000000.0 << "DOIS MILHOES DE REAIS";
    QTest::newRow("million and one") << 1000001.0 << "UM MILHAO E UM REAIS";
    QTest::newRow("million and a centavo") << 1000000.01 << "UM MILHAO DE REAIS E UM CENTAVO";
    QTest::newRow("worked example")
        << 1234567.89
        << "UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E NOVE CENTAVOS";
    QTest::newRow("one billion") << 1000000000.0 << "UM BILHAO DE REAIS";
    QTest::newRow("billions and millions") << 2500000000.0 << "DOIS BILHOES, QUINHENTOS MILHOES DE REAIS";
    QTest::newRow("billion and one") << 1000000001.0 << "UM BILHAO E UM REAIS";
    QTest::newRow("a centavo") << 0.01 << "UM CENTAVO";
    QTest::newRow("half a real") << 0.5 << "CINQUENTA CENTAVOS";
    QTest::newRow("real and centavo") << 1.01 << "UM REAL E UM CENTAVO";
    QTest::newRow("real and cinquenta") << 1.5 << "UM REAL E CINQUENTA CENTAVOS";
    QTest::newRow("teen centavos") << 0.11 << "ONZE CENTAVOS";
    // Decided on the amount rounded to centavos.
    QTest::newRow("computed 1500 reads as 1500") << 1499.9999999999998 << "UM MIL E QUINHENTOS REAIS";
    // 0.999 rounds to 1,00 and reads as one real with no centavos. 0.004 rounds to 0,00 and reads
    // "ZERO".
    QTest::newRow("0.999 rounds to one real") << 0.999 << "UM REAL";
    QTest::newRow("below half a centavo is zero") << 0.004 << "ZERO";
    // The sign is ignored.
    QTest::newRow("negative taken as positive") << -5.0 << "CINCO REAIS";
    // Beyond the billions: spelled in full instead of losing the leading digits.
    QTest::newRow("one trillion") << 1e12 << "UM TRILHAO DE REAIS";
    QTest::newRow("trillion and one") << 1000000000001.0 << "UM TRILHAO E UM REAIS";
    QTest::newRow("trillions, every group")
        << 2345678901234.56
        << "DOIS TRILHOES, TREZENTOS E QUARENTA E CINCO BILHOES, SEISCENTOS E SETENTA E OITO MILHOES, "
           "NOVECENTOS E UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS";
}

void TstComFuncoes::extenso()
{
    QFETCH(double, valor);
    QFETCH(QString, palavras);
    QCOMPARE(Extenso(valor), palavras);
}

void TstComFuncoes::extensoBeyondTrillions()
{
    // 999999999999999 is the largest whole amount whose top group is trillions, and it must still
    // be spelled in full.
    QCOMPARE(Extenso(999999999999999.0),
             QStringLiteral("NOVECENTOS E NOVENTA E NOVE TRILHOES, NOVECENTOS E NOVENTA E NOVE BILHOES, "
                     "NOVECENTOS E NOVENTA E NOVE MILHOES, NOVECENTOS E NOVENTA E NOVE MIL E "
                     "NOVECENTOS E NOVENTA E NOVE REAIS"));
    // A quadrillion cannot be written with these words: refused rather than misspelled.
    QVERIFY_THROWS_EXCEPTION(ConversionError, Extenso(1e15));
}

QTEST_MAIN(TstComFuncoes)
#include "tst_comfuncoes.moc"
