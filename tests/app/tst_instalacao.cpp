// Installation data read at start-up: the office's identification of section [Empresa] (what
// documents print and the sender of its mail), and Qt's own texts in Portuguese.
#include "TestIni.h"

#include "app/OfficeDocumentIdentity.h"
#include "app/TraducoesQt.h"
#include "db/IniFile.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

using namespace quintor;

class TestInstalacao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void officeIdentityFromEmpresa()
    {
        // As an office writes it: CRLF, Windows-1252, keys in any case, '&' and ';' in values.
        const QByteArray ini = test::cp1252(QStringLiteral(
            "[Parametros]\r\nDataBase=Quintor\r\n[EMPRESA]\r\n"
            "Nome=Silva & Rocha Contadores\r\nfax=(011) 5555-0101\r\n"
            "Ramo=Contabilidade; Consultoria Tributária\r\nIniciais=S&R\r\n"
            "Contato=João Rocha\r\nRAMAL=31\r\nNomeRemetente=Silva & Rocha - Cobrança\r\n"));
        const report::ReportOffice o = officeDocumentIdentity(IniFile::parse(ini), QString());
        QCOMPARE(o.name, QStringLiteral("Silva & Rocha Contadores"));
        QCOMPARE(o.fax, QStringLiteral("(011) 5555-0101"));
        QCOMPARE(o.lineOfBusiness, QStringLiteral("Contabilidade; Consultoria Tributária"));
        QCOMPARE(o.initials, QStringLiteral("S&R"));
        QCOMPARE(o.contactPerson, QStringLiteral("João Rocha"));
        QCOMPARE(o.contactExtension, QStringLiteral("31"));
        QCOMPARE(o.mailDisplayName, QStringLiteral("Silva & Rocha - Cobrança"));
    }

    void officeIdentityDefaults()
    {
        // Without the keys: the demo office; the mail goes out under the office's name in
        // upper case, whatever that name is.
        const report::ReportOffice demo = officeDocumentIdentity(IniFile(), QString());
        QCOMPARE(demo.initials, QStringLiteral("R&M"));
        QCOMPARE(demo.fax, QStringLiteral("(085) 3261-4401"));
        QCOMPARE(demo.lineOfBusiness, QStringLiteral("Assessoria Contábil, Fiscal e Trabalhista"));
        QCOMPARE(demo.contactPerson, QStringLiteral("Renata Moura Sales"));
        QCOMPARE(demo.contactExtension, QStringLiteral("204"));
        QCOMPARE(demo.mailDisplayName, QStringLiteral("LUMIVALE ASSESSORIA CONTÁBIL LTDA"));
        const report::ReportOffice named =
            officeDocumentIdentity(IniFile::parse("[Empresa]\nNome=Ana Lima Contábil\nRamal=\n"), QString());
        QCOMPARE(named.mailDisplayName, QStringLiteral("ANA LIMA CONTÁBIL"));
        QCOMPARE(named.contactExtension, QString());  // present and empty: no extension
    }

    void qtTextsInPortuguese()
    {
        QTranslator *translator = instalaTraducoesQt();
        QVERIFY2(translator, "qtbase_pt_BR.qm not found (package qt6-translations-l10n)");
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmação"), QStringLiteral("Deseja realmente sair?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
};

QTEST_MAIN(TestInstalacao)
#include "tst_instalacao.moc"
