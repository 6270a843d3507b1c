#pragma once
// Common functions of the program: taxpayer numbers (CPF for persons, CNPJ for companies)
// and their check digits, amounts written out in words for receipts, names of the tax
// categories, small text helpers and the password transform. None touches the database.
//
// The check-digit functions read digits only: any other character where they read one
// raises quintor::ConversionError, which aborts the operation and reaches the global
// error handler. Callers remove the punctuation first (RetiraMascara).

#include <QString>

namespace quintor {

// Weights of the CNPJ check digits, two characters each: 8 7 6 5 4 3 2 9 8 7 6 5 4 3 2.
inline constexpr const char *kPesosCNPJ = "080706050403020908070605040302";
// Edit masks of the taxpayer numbers: stored with punctuation (";1") and the format masks
// that punctuate a bare number (";0").
inline constexpr const char *kMascaraCPF = "999.999.999-99;1; ";
inline constexpr const char *kMascaraCNPJ = "99.999.999/9999-99;1; ";
inline constexpr const char *kFormatoCPF = "999.999.999-99;0; ";
inline constexpr const char *kFormatoCNPJ = "99.999.999/9999-99;0; ";
// Added to each character code of a password before it is stored.
inline constexpr int kDeslocamentoSenha = 263;

// Replaces every occurrence of `procurado` by `novo`, searching again from the start after
// each replacement (removing "ab" from "aabb" leaves ""). A replacement that contains the
// searched text is applied in a single pass instead of looping forever.
QString SubstituiTexto(const QString &texto, const QString &procurado, const QString &novo);
// The text without "/", ":", "-", ".", "," and blanks.
QString RetiraMascara(const QString &texto);

// One CNPJ check digit (0-9) of a digit string, right-aligned against the weights.
int DigitoCNPJ(const QString &digitos);
// The two CNPJ check digits of the first 12 characters.
QString DigitosCNPJ(const QString &digitos);
// True when the last two characters are the check digits (no length check).
bool ValidaCNPJ(const QString &digitos);
// One CPF check digit, as a one-character text.
QString DigitoCPF(const QString &digitos);
// The two CPF check digits of the first 9 characters.
QString DigitosCPF(const QString &digitos);
// True when the last two characters are the check digits (no length check; repeated
// digits such as 11111111111 pass).
bool ValidaCPF(const QString &digitos);
// The code with CPF punctuation when it has 11 characters once ".", " ", "-" and "/" are
// removed, otherwise with CNPJ punctuation (missing positions blank, extra ones dropped).
QString FormataCPFCNPJ(const QString &codigo);

// The stored form of a password: trimmed, each character code raised by 263.
QString CodificaSenha(const QString &senha);

// True when the text (more than 7 characters once trimmed) is a date dd/mm/yy[yy].
bool ValidaData(const QString &texto);

// Name of a tax category: `esfera` "F" (federal), "E" (state) or "M" (municipal).
// Unknown codes and spheres give "".
QString NomeEnquadramento(const QString &codigo, const QString &esfera);

// Pads with blanks on the right (left) to `tamanho`; a longer text is returned unchanged.
QString CompletaDireita(const QString &texto, int tamanho);
QString CompletaEsquerda(const QString &texto, int tamanho);

// The text as an SQL text literal: between apostrophes, an apostrophe inside doubled.
QString EntreApostrofos(const QString &texto);

// Words (upper case, no accents) for a three-digit text, "" for "000".
QString ExtensoCentena(const QString &tresDigitos);
// The amount in words, in reais and centavos ("UM MIL E QUINHENTOS REAIS"). The amount is
// taken rounded to centavos; amounts up to 999 trillion are spelled in full.
QString Extenso(double valor);

} // namespace quintor
