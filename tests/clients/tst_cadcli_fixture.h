#pragma once
// What the client register's tests share: the data module on this test's database (from an
// INI file as an office writes it) with a login identity, the look-up tables the register
// reads, and clients written directly.

#include "TestDb.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/TdmDB.h"
#include "framework/ComFuncoes.h"
#include "framework/FieldFormatting.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace quintor::test {

inline QString iniDoTeste(const QTemporaryDir &dir)
{
    const ConnectionSettings s = testConnectionSettings();
    QString text = QStringLiteral("[Parametros]\r\n");
    if (s.backend == Backend::PostgreSQL)
        text += QStringLiteral("Backend=PostgreSQL\r\nDSNSistema=%1:%2\r\nDataBase=%3\r\nUsuario=%4\r\nSenha=%5\r\n")
                    .arg(s.host)
                    .arg(s.port)
                    .arg(s.database, s.userName, s.password);
    else
        text += QStringLiteral("DataBase=%1\r\n").arg(s.database);
    const QString path = dir.filePath(QStringLiteral("QUINTOR.INI"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toLatin1());
    return path;
}

// A valid CNPJ (14 digits, punctuated) and CPF (11 digits, punctuated) from a prefix.
inline QString cnpjValido(const QString &doze)
{
    return FormataCPFCNPJ(doze + DigitosCNPJ(doze));
}
inline QString cpfValido(const QString &nove)
{
    return FormataCPFCNPJ(nove + DigitosCPF(nove));
}

class ClientesFixture {
public:
    ClientesFixture()
    {
        ensureFieldFormatting();
        TdmDB::Options o;
        o.iniPath = iniDoTeste(m_dir);
        o.programFolder = m_dir.path();
        o.reportError = [](const QString &text) { qWarning("data module: %s", qPrintable(text)); };
        dm = std::make_unique<TdmDB>(o);
        dm->setLoginIdentity({QStringLiteral("GER01"), QStringLiteral("G1")});
    }

    QSqlDatabase db() const { return dm->database(); }
    void exec(const QString &sql) { execStatement(db(), sql); }
    void exec(const QString &sql, const QVariantList &binds)
    {
        QSqlQuery q(db());
        runStatement(q, sql, binds);
    }

    // Empties what the tests write and puts the look-up tables back.
    void reset()
    {
        for (const char *t : {"RECEITAS_EMPRESA", "SOCIOS", "SERVICOS_FIXOS", "CLIENTES", "SUB_RECEITAS",
                              "RECEITAS", "TIPOS_RECEITA", "TABELA_SIMPLES", "SINDICATOS", "GRUPOS", "SERVICOS",
                              "SEQUENCIAIS"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec(QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('CODCLI', 41)"));
        exec(QStringLiteral("INSERT INTO TABELA_SIMPLES (CIMP_SIM, CDES_SIM) VALUES ('0000', 'NORMAL'), "
                            "('0001', 'SIMPLES COMERCIO'), ('0002', 'SIMPLES SERVICOS')"));
        exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, NOME_SINDICATO) VALUES ('S01', 'SIND. COMERCIO'), "
                            "('S02', 'SIND. INDUSTRIA')"));
        exec(QStringLiteral("INSERT INTO GRUPOS (COD_GRU, DES_GRU) VALUES (1, 'Comércio'), (2, 'Indústria')"));
        exec(QStringLiteral("INSERT INTO SERVICOS (CCODSERVICO, CSERVICO, CTIPO) VALUES ('001', 'HONORARIOS', 'V'), "
                            "('002', 'FOLHA', 'V')"));
        exec(QStringLiteral("INSERT INTO TIPOS_RECEITA (CCOD_TIP, CDES_TIP) VALUES "
                            "('01', 'VENDAS MERCADORIAS E PRODUTOS'), ('2', 'SERVICOS')"));
        exec(QStringLiteral("INSERT INTO RECEITAS (CCOD_REC, CDES_REC) VALUES ('2089', 'IRPJ'), ('2372', 'CSLL')"));
        exec(QStringLiteral("INSERT INTO SUB_RECEITAS (CCOD_REC, CCOD_SUB, CDES_SUB, CTIP_REC, NBAS_CAL, NALI_SUB) "
                            "VALUES ('2372', '10', 'CSLL SERVICOS', '2', 32, 9), "
                            "('2089', '5', 'IRPJ COMERCIO', '01', 8, 15), "
                            "('2089', '11', 'IRPJ SERVICOS', '2', 32, 15)"));
    }

    void addCliente(int codigo, const QString &nome, const QVariant &cnpj = QVariant(),
                    const QString &categoria = QStringLiteral("J"), const QVariant &crecSim = QVariant(),
                    const QVariant &socios = QVariant(), const QVariant &capital = QVariant())
    {
        exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CCODCLIENTE, CCODCATEGORIA, CREC_SIM, "
                            "NQUANTIDADE_SOCIOS, NCAPITAL_SOCIAL, CSITUACAO) VALUES (?, ?, ?, ?, ?, ?, ?, 'A')"),
             {codigo, nome, cnpj, categoria, crecSim, socios, capital});
    }

    std::unique_ptr<TdmDB> dm;

private:
    QTemporaryDir m_dir;
};

inline void digita(QWidget *w, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Chooses an entry as the user does (the bound combos write on activation).
inline void escolhe(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

inline void substitui(QLineEdit *w, const QString &text)
{
    w->setFocus();
    w->selectAll();
    QTest::keyClick(w, Qt::Key_Backspace);
    digita(w, text);
}

} // namespace quintor::test
