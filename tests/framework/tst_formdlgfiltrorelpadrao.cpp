// The report filter base dialog, driven through a small dialog built on it the way the
// report dialogs are: its window, its button column, the printer set-up, closing, and
// only the actions a dialog binds acting (the others disabled).
#include "framework/ScriptedUi.h"
#include "framework/TFormDlgFiltroRelPadrao.h"
#include "framework/TFormRelPadrao.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportTableSource.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace quintor;
using namespace quintor::report;

// A report dialog as the subsystems write them: one field in the client area, "Visualizar"
// previews a standard report titled with it.
class TFormDlgFiltroRelTeste : public TFormDlgFiltroRelPadrao {
    Q_OBJECT
public:
    TFormDlgFiltroRelTeste()
    {
        setWindowTitle(QStringLiteral("Controle de Teste"));
        auto *form = new QFormLayout(PanelFiltro);
        EditTitulo = new QLineEdit(QStringLiteral("Controle"), PanelFiltro);
        form->addRow(QStringLiteral("Título para o Relatório"), EditTitulo);
        m_source.addField(QStringLiteral("CNOME"), ReportFieldType::String, QStringLiteral("Nome"), 40);
        m_source.addRow({QStringLiteral("Cliente Um")});
        bind(Acao::Visualizar, [this] {
            ++previews;
            TFormRelPadrao rel;
            rel.setTitulo(EditTitulo->text());
            rel.setDataSource(&m_source);
            rel.DetailBand->addField(QStringLiteral("CNOME"), {2, 2, 300, 13});
            rel.Preview(this);
        });
    }
    void unbindVisualizar() { bind(Acao::Visualizar, {}); }

    QLineEdit *EditTitulo = nullptr;
    int previews = 0;

private:
    ReportTableSource m_source;
};

class TestFormDlgFiltroRelPadrao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowAndButtonColumn()
    {
        TFormDlgFiltroRelTeste d;
        const Qt::WindowFlags flags = d.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)));
        ScopedScriptedUi scripted;
        scripted->onDialog<TFormDlgFiltroRelTeste>([](TFormDlgFiltroRelTeste &dlg) {
            const QList<QPushButton *> column{dlg.BitBtnVisualizar, dlg.BitBtnImprimir, dlg.BitBtnConfigurar,
                                              dlg.BitBtnFechar, dlg.BitBtnEnviarEmail};
            QStringList captions;
            for (int i = 0; i < column.size(); ++i) {
                captions << column.at(i)->text();
                QVERIFY(column.at(i)->isVisible());
                // One column at the right of the client area, top to bottom.
                QVERIFY(column.at(i)->x() >= dlg.PanelFiltro->geometry().right());
                QCOMPARE(column.at(i)->x(), column.first()->x());
                if (i > 0)
                    QVERIFY(column.at(i)->y() > column.at(i - 1)->y());
            }
            QCOMPARE(captions, QStringList({QStringLiteral("Visualizar"), QStringLiteral("Imprimir"),
                                            QStringLiteral("Configurar"), QStringLiteral("&Fechar"),
                                            QStringLiteral("Enviar e-mail")}));
            // Centred on the screen.
            const QPoint screenCentre = dlg.screen()->availableGeometry().center();
            QVERIFY2((dlg.frameGeometry().center() - screenCentre).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1,%2").arg(dlg.frameGeometry().center().x()).arg(dlg.frameGeometry().center().y())));
            dlg.BitBtnFechar->click();
            QVERIFY(!dlg.isVisible());
        });
        QCOMPARE(ui().execDialog(d), int(QDialog::Rejected));
        QUINTOR_VERIFY_UI(*scripted);
    }

    void onlyBoundActionsAct()
    {
        TFormDlgFiltroRelTeste d;
        QVERIFY(d.isBound(TFormDlgFiltroRelPadrao::Acao::Visualizar));
        QVERIFY(d.BitBtnVisualizar->isEnabled());
        for (auto acao : {TFormDlgFiltroRelPadrao::Acao::Imprimir, TFormDlgFiltroRelPadrao::Acao::EnviarEmail}) {
            QVERIFY(!d.isBound(acao));
            QVERIFY(!d.button(acao)->isEnabled());
        }
        QVERIFY(d.BitBtnConfigurar->isEnabled());
        QVERIFY(d.BitBtnFechar->isEnabled());

        ScopedScriptedUi scripted;
        QStringList previewed;
        scripted->onDialog<TFormDlgFiltroRelTeste>([&](TFormDlgFiltroRelTeste &dlg) {
            // "Visualizar" runs what the dialog bound, with what the user typed; the dialog
            // stays open for the next preview.
            dlg.EditTitulo->setText(QStringLiteral("Controle de Envio"));
            scripted->onDialog<ReportPreview>([&](ReportPreview &preview) {
                previewed = preview.document().allTexts();
                preview.accept();
            });
            QTest::mouseClick(dlg.BitBtnVisualizar, Qt::LeftButton);
            QVERIFY(dlg.isVisible());
            // Disabled buttons do nothing when clicked.
            QTest::mouseClick(dlg.BitBtnImprimir, Qt::LeftButton);
            QTest::mouseClick(dlg.BitBtnEnviarEmail, Qt::LeftButton);
            // "Configurar": the printer set-up, through the seam.
            scripted->answerPrinterSetup(true);
            QTest::mouseClick(dlg.BitBtnConfigurar, Qt::LeftButton);
            QVERIFY(dlg.isVisible());
            dlg.unbindVisualizar();
            QVERIFY(!dlg.BitBtnVisualizar->isEnabled());
            QTest::mouseClick(dlg.BitBtnVisualizar, Qt::LeftButton);
            QTest::mouseClick(dlg.BitBtnFechar, Qt::LeftButton);
        });
        QCOMPARE(ui().execDialog(d), int(QDialog::Rejected));
        QCOMPARE(d.previews, 1);
        QVERIFY(previewed.contains(QStringLiteral("Controle de Envio")));
        QVERIFY(previewed.contains(QStringLiteral("Cliente Um")));
        QCOMPARE(scripted->dialogCount(), 2);  // the dialog and one preview
        QUINTOR_VERIFY_UI(*scripted);
    }
};

QTEST_MAIN(TestFormDlgFiltroRelPadrao)
#include "tst_formdlgfiltrorelpadrao.moc"
