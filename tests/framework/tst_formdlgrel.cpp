// The print-options dialog and the standard report it builds: field list, border buttons,
// thickness, button panel, "Colunar" and "Formulário" layouts, page header, destinations.

#include "db/DbError.h"
#include "framework/ScriptedUi.h"
#include "framework/TFormDlgRel.h"
#include "framework/TFormRelPadrao.h"
#include "report/ReportMetrics.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportPrinter.h"
#include "report/ReportTableSource.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace quintor;
using namespace quintor::report;

namespace {

// Fixed print timestamp, set on each report whose pages are compared, so the "Data:" and "Hora:"
// texts in the page header come out the same on every run.
const QDateTime kWhen(QDate(2024, 3, 5), QTime(9, 7, 3));

// Builds the clients table the dialog tests share: eight fields in a fixed order, then rows
// numbered from 1. CSENHA is the only hidden field, and CCIDADE and CUF are the only pair sharing
// a tag (5), which the Formulário layout uses to put them on one line. Display widths are in
// characters; the layouts below turn them into pixels at 8 per character.
void fillClients(ReportTableSource &src, int rows = 3)
{
    // Tag 0, visible and no display format unless a call passes them, so most fields below give
    // only name, type, label and width.
    auto add = [&](const QString &name, ReportFieldType type, const QString &label, int width, int tag = 0,
                   bool visible = true, const QString &format = QString()) {
        ReportFieldInfo f;
        f.name = name;
        f.type = type;
        f.displayLabel = label;
        f.displayWidth = width;
        f.tag = tag;
        f.visible = visible;
        f.displayFormat = format;
        src.addField(f);
    };
    add(QStringLiteral("CCODREDUZIDO"), ReportFieldType::Integer, QStringLiteral("Código"), 6);
    add(QStringLiteral("CNOME"), ReportFieldType::String, QStringLiteral("Nome do Cliente"), 40);
    add(QStringLiteral("CSENHA"), ReportFieldType::String, QStringLiteral("Senha"), 10, 0, false);
    add(QStringLiteral("NVALOR"), ReportFieldType::Float, QStringLiteral("Valor"), 12, 0, true, QStringLiteral("#,##0.00"));
    add(QStringLiteral("CCIDADE"), ReportFieldType::String, QStringLiteral("Cidade"), 20, 5);
    add(QStringLiteral("CUF"), ReportFieldType::String, QStringLiteral("UF"), 2, 5);
    add(QStringLiteral("CFONE"), ReportFieldType::String, QStringLiteral("Fone"), 15);
    add(QStringLiteral("COBS"), ReportFieldType::Memo, QStringLiteral("Observações"), 30);
    // Row i holds Valor 1500.5 * i, so row 2 holds 3001, which the "#,##0.00" format prints as
    // "3.001,00"; each row's values follow the field order above.
    for (int i = 1; i <= rows; ++i)
        src.addRow({i, QStringLiteral("Cliente Número %1").arg(i), QStringLiteral("x"), 1500.5 * i, QStringLiteral("Fortaleza"), QStringLiteral("CE"), QStringLiteral("85 3000-0000"),
                    QStringLiteral("obs")});
}

// Opens the dialog through Imprimir and leaves it filled (the scripted seam closes it).
void openDialog(TFormDlgRel &dlg, ReportDataSource *src, ScriptedUi &scripted)
{
    // Registered before Imprimir because Imprimir runs the dialog modally; the handler rejects
    // whatever dialog opens so Imprimir returns with the widgets still filled.
    scripted.onDialog([](QDialog &d) { d.reject(); });
    dlg.Imprimir(src, QStringLiteral("Relação de Clientes"), QStringLiteral("Por Código"));
}

// Ticks the list items whose caption is one of the labels. Matching is by display label, not field
// name, and items not named keep whatever state they had, so two calls add up.
void tick(TFormDlgRel &dlg, const QStringList &labels)
{
    for (int i = 0; i < dlg.CheckListBoxCamposSelecionados->count(); ++i) {
        QListWidgetItem *item = dlg.CheckListBoxCamposSelecionados->item(i);
        if (labels.contains(item->text()))
            item->setCheckState(Qt::Checked);
    }
}

// Returns null when the band has no item of that name; the tests that expect absence rely on this,
// and the others check the pointer or know the item exists.
const ReportItem *itemNamed(const ReportBand &band, const QString &name)
{
    return band.findItem(name);
}

} // namespace

// Each test builds its own dialog and data source; the office set in initTestCase and the
// temporary directory are all they share.
class TestFormDlgRel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void imprimirListsVisibleFieldsUnticked();
    void borderButtons_data();
    void borderButtons();
    void thicknessIsSevenMinusPosition();
    void showButtonsTogglesWidth();
    void captionsAndSpinBoxesFitTheFonts_data();
    void captionsAndSpinBoxesFitTheFonts();
    void colunarPlacesLabelsAndItemsAndWraps();
    void formularioPlacesOneFieldPerLine();
    void framesColumnsOrientationAndNewPage();
    void standardReportPageHeader();
    void rulesAndBordersClearTheTexts();
    void noFieldTickedPrintsOnlyTheHeader();
    void emptyDataPrintsNothing();
    void columnsNotAnIntegerStopsTheOutput();
    void destinationsPreviewOrPrint();

private:
    // Holds the PDF the Impressora destination writes; it lives as long as the test object, so the
    // file is still there when pdftotext reads it.
    QTemporaryDir m_dir;
};

void TestFormDlgRel::initTestCase()
{
    // The page header prints the current office's name, address and "CNPJ: " before its number, so
    // it is set once before any report is laid out.
    ReportOffice office;
    office.name = QStringLiteral("Escritório Contábil Modelo Ltda");
    office.address = QStringLiteral("Rua das Flores, 100 - Centro");
    office.cnpj = QStringLiteral("12.345.678/0001-90");
    ReportOffice::setCurrent(office);
}

void TestFormDlgRel::imprimirListsVisibleFieldsUnticked()
{
    ScopedScriptedUi scripted;
    ReportTableSource src;
    fillClients(src);
    TFormDlgRel dlg;
    QStringList shown;
    QString caption;
    // Runs while Imprimir has the dialog open, so it sees the list as the user first would, then
    // rejects to let Imprimir return.
    scripted->onDialog([&](QDialog &d) {
        caption = d.windowTitle();
        // Found by object name, so the test also depends on that name and not only on the member.
        auto *list = d.findChild<QListWidget *>(QStringLiteral("CheckListBoxCamposSelecionados"));
        for (int i = 0; i < list->count(); ++i) {
            shown << list->item(i)->text();
            QCOMPARE(list->item(i)->checkState(), Qt::Unchecked);
        }
        d.reject();
    });
    dlg.Imprimir(&src, QStringLiteral("Relação de Clientes"), QStringLiteral("Por Código"));
    QCOMPARE(caption, QStringLiteral("Imprimir"));
    // Seven captions from eight fields: the hidden CSENHA is left out and the rest keep the
    // source's order.
    QCOMPARE(shown, (QStringList{QStringLiteral("Código"), QStringLiteral("Nome do Cliente"), QStringLiteral("Valor"), QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("Fone"), QStringLiteral("Observações")}));
    QCOMPARE(dlg.sNomeRel, QStringLiteral("Relação de Clientes"));
    QCOMPARE(dlg.sSubtit, QStringLiteral("Por Código"));
    // Defaults on opening: portrait, Colunar, one column, no forced page break.
    QVERIFY(dlg.RadioButtonRetrato->isChecked());
    QVERIFY(dlg.RadioButtonColunar->isChecked());
    QCOMPARE(dlg.EditNumColunas->text(), QStringLiteral("1"));
    QVERIFY(!dlg.CheckBoxForcaNovaPagina->isChecked());
    QCOMPARE(dlg.CheckBoxForcaNovaPagina->text(), QStringLiteral("Imprimir um registro por página"));
    // The pop-up menu's keys.
    QCOMPARE(dlg.ActionVideo->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(dlg.ActionImpressora->shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(dlg.ActionArquivo->shortcut(), QKeySequence(Qt::Key_F4));
    QCOMPARE(dlg.ActionConfigurar->shortcut(), QKeySequence(Qt::Key_F6));
    // Shift+F12 toggles the button panel and Alt+F4 closes, as the pop-up menu shows them.
    QCOMPARE(dlg.ActionExibirBotoes->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F12));
    QCOMPARE(dlg.ActionFechar->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    QCOMPARE(dlg.ActionExibirBotoes->text(), QStringLiteral("&Exibir botões"));
    QCOMPARE(dlg.ActionConfigurar->text(), QStringLiteral("&Configurar Impressora"));
    // The panel starts shown, so its action starts checked.
    QVERIFY(dlg.ActionExibirBotoes->isChecked());
    QCOMPARE(dlg.BitBtnVideo->text(), QStringLiteral("&Vídeo"));
    // The destination buttons carry their number in a dynamic "tag" property, read through
    // property(), so it must stay a property and not become a plain member.
    QCOMPARE(dlg.BitBtnImpressora->property("tag").toInt(), 1);
    QCOMPARE(dlg.BitBtnArquivo->property("tag").toInt(), 2);
    QCOMPARE(dlg.BitBtnFechar->text(), QStringLiteral("Fec&har"));
    QUINTOR_VERIFY_UI(*scripted);
}

// Buttons by letter: T top, B bottom, L left, R right, A all, N none, V vertical,
// H horizontal, I inner, X every border. The state lists the buttons down, in that order.
void TestFormDlgRel::borderButtons_data()
{
    // Each row gives the buttons to click, one letter per click in order, and the buttons left
    // down afterwards.
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("down");
    // Top and Bottom are down before any click.
    QTest::newRow("initial") << "" << "TB";
    QTest::newRow("left and right complete the outer sides") << "LR" << "TBLRA";
    QTest::newRow("one side up releases all") << "LRT" << "BLR";
    QTest::newRow("all sets the four sides") << "A" << "TBLRA";
    QTest::newRow("all twice releases the four sides") << "AA" << "";
    QTest::newRow("none then all: outer sides without inner lines") << "XNA" << "TBLRA";
    QTest::newRow("none clears everything") << "XN" << "";
    QTest::newRow("every border") << "X" << "TBLRAVHIX";
    QTest::newRow("releasing inner after every border keeps all") << "XI" << "TBLRA";
    QTest::newRow("inner sets both lines") << "I" << "TBVHI";
    QTest::newRow("both lines make inner") << "VH" << "TBVHI";
    QTest::newRow("one line is not inner") << "IV" << "TBH";
    QTest::newRow("all and inner make every border") << "AI" << "TBLRAVHIX";
    QTest::newRow("a side up after every border") << "XL" << "TBRVHI";
}

void TestFormDlgRel::borderButtons()
{
    QFETCH(QString, clicks);
    QFETCH(QString, down);
    TFormDlgRel dlg;
    const QList<QPair<QChar, QToolButton *>> buttons{
        {QLatin1Char('T'), dlg.SpeedButtonTop}, {QLatin1Char('B'), dlg.SpeedButtonBott}, {QLatin1Char('L'), dlg.SpeedButtonLeft}, {QLatin1Char('R'), dlg.SpeedButtonRight},
        {QLatin1Char('A'), dlg.SpeedButtonAll}, {QLatin1Char('V'), dlg.SpeedButtonVer}, {QLatin1Char('H'), dlg.SpeedButtonHor}, {QLatin1Char('I'), dlg.SpeedButtonInt},
        {QLatin1Char('X'), dlg.SpeedButtonAllInt}, {QLatin1Char('N'), dlg.SpeedButtonNone}};
    // Shown so the mouse clicks reach the tool buttons.
    dlg.show();
    // Each letter clicks its button once; a letter not in the table clicks nothing.
    for (QChar c : clicks)
        for (const auto &b : buttons)
            if (b.first == c)
                QTest::mouseClick(b.second, Qt::LeftButton);
    QString state;
    // The state is built in the table's order T B L R A V H I X N, not in click order, so each
    // expected string must list its letters in that order.
    for (const auto &b : buttons)
        if (b.second->isChecked())
            state += b.first;
    QCOMPARE(state, down);
}

void TestFormDlgRel::thicknessIsSevenMinusPosition()
{
    TFormDlgRel dlg;
    // The up-down runs 1 to 6 and starts at 6; thickness is 7 minus its value, so 6 gives 1 and 1
    // gives 6.
    QCOMPARE(dlg.UpDownBordas->minimum(), 1);
    QCOMPARE(dlg.UpDownBordas->maximum(), 6);
    QCOMPARE(dlg.UpDownBordas->value(), 6);
    QCOMPARE(dlg.Espessura(), 1);
    QCOMPARE(dlg.UpDownBordas->toolTip(), QStringLiteral("Aumenta/diminui espessura das bordas"));
    QCOMPARE(dlg.ShapeBordas->toolTip(), QStringLiteral("Espessura das bordas"));
    // Five steps down take the value from 6 to 1, the thickest border.
    for (int i = 0; i < 5; ++i)
        dlg.UpDownBordas->stepDown();
    QCOMPARE(dlg.Espessura(), 6);
    // A sixth step is clamped at the minimum, so the thickness stays 6.
    dlg.UpDownBordas->stepDown();
    QCOMPARE(dlg.Espessura(), 6);
    // Nine steps up overshoot by three and clamp at 6, giving thickness 1 again.
    for (int i = 0; i < 9; ++i)
        dlg.UpDownBordas->stepUp();
    QCOMPARE(dlg.Espessura(), 1);
}

void TestFormDlgRel::showButtonsTogglesWidth()
{
    // 497 and 379 pixels at the least: larger fonts widen the dialog (see below).
    TFormDlgRel dlg;
    dlg.show();
    const int shown = dlg.width();
    QVERIFY(shown >= 497);
    // Hiding the panel shrinks the dialog by at least the panel's width, and the action's check
    // mark follows the panel.
    dlg.ActionExibirBotoes->trigger();
    QVERIFY(dlg.width() >= 379);
    QVERIFY(dlg.width() <= shown - dlg.PanelBotoes->width());
    QVERIFY(!dlg.PanelBotoes->isVisible());
    QVERIFY(!dlg.ActionExibirBotoes->isChecked());
    dlg.ActionExibirBotoes->trigger();
    // Showing it again must restore the exact earlier width, not merely a minimum.
    QCOMPARE(dlg.width(), shown);
    QVERIFY(dlg.PanelBotoes->isVisible());
}

// Whatever fonts the machine has, every caption shows whole and the up-downs keep room for
// their arrows: no control is squeezed below what it needs. The sizes of the classic layout
// are the minimum. With QUINTOR_SCREENSHOT_DIR set, the dialog is also saved as a picture.
void TestFormDlgRel::captionsAndSpinBoxesFitTheFonts_data()
{
    QTest::addColumn<int>("pointSize");
    // 0 keeps the application font; any other value sets that point size for the whole application
    // during the test.
    QTest::newRow("default font") << 0;
    QTest::newRow("large font") << 12;
}

void TestFormDlgRel::captionsAndSpinBoxesFitTheFonts()
{
    QFETCH(int, pointSize);
    const QFont previous = QApplication::font();
    if (pointSize) {
        QFont large = previous;
        large.setPointSize(pointSize);
        QApplication::setFont(large);
    }
    // The guard restores the earlier font however the test ends, including an early return from a
    // failed QVERIFY, so a large font never leaks into later tests.
    auto restore = qScopeGuard([&] { QApplication::setFont(previous); });
    ScopedScriptedUi scripted;
    ReportTableSource src;
    fillClients(src);
    TFormDlgRel dlg;
    // Filled through Imprimir first, so the list and controls have their content before sizes are
    // measured.
    openDialog(dlg, &src, *scripted);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Two passes, with the panel and without it; the trigger at the end of each pass hides the
    // panel for the second pass and shows it again after.
    for (const bool buttons : {true, false}) {
        QCOMPARE(dlg.PanelBotoes->isVisible(), buttons);
        QVERIFY(dlg.width() >= (buttons ? 497 : 379));
        QVERIFY(dlg.height() >= 330);
        const QList<QWidget *> children = dlg.findChildren<QWidget *>();
        for (QWidget *w : children) {
            // A line edit inside a spin box is skipped because the spin box itself is checked
            // against its own size hint.
            const bool control = w->inherits("QLabel") || w->inherits("QAbstractButton") || w->inherits("QGroupBox")
                                 || w->inherits("QAbstractSpinBox")
                                 || (w->inherits("QLineEdit") && !w->parentWidget()->inherits("QAbstractSpinBox"));
            if (!control || !w->isVisible())
                continue;
            // The style's minimum size hint is what the control needs to draw whole; a visible
            // control smaller in either direction fails with the sizes in the message.
            const QSize need = w->minimumSizeHint();
            const QString what = QStringLiteral("%1 %2: %3x%4 for %5x%6")
                                     .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                                     .arg(w->width()).arg(w->height()).arg(need.width()).arg(need.height());
            QVERIFY2(w->width() >= need.width() && w->height() >= need.height(), qPrintable(what));
            // The whole caption, not an elided one.
            if (auto *box = qobject_cast<QGroupBox *>(w)) {
                // The title's text advance plus 8 pixels must fit the box's width, so the caption
                // is shown whole.
                QVERIFY2(w->width() >= box->fontMetrics().horizontalAdvance(box->title()) + 8, qPrintable(what));
            }
        }
        for (QSpinBox *spin : {dlg.UpDownNumColunas, dlg.UpDownBordas}) {
            // Fills the style option as the spin box would, to ask its style where the up arrow
            // goes; an arrow under 8 by 6 pixels counts as squeezed.
            QStyleOptionSpinBox option;
            option.initFrom(spin);
            option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
            option.buttonSymbols = spin->buttonSymbols();
            const QRect up = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
            QVERIFY2(up.width() >= 8 && up.height() >= 6, qPrintable(spin->objectName()));
        }
        if (!qEnvironmentVariableIsEmpty("QUINTOR_SCREENSHOT_DIR")) {
            // The file name carries the point size and the panel state, e.g.
            // "TFormDlgRel-12-sem.png" for the large font without buttons.
            const QString name = QStringLiteral("TFormDlgRel-%1-%2.png")
                                     .arg(pointSize).arg(buttons ? QStringLiteral("botoes") : QStringLiteral("sem"));
            QVERIFY(dlg.grab().save(QDir(qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR")).filePath(name)));
        }
        dlg.ActionExibirBotoes->trigger();
    }
    QUINTOR_VERIFY_UI(*scripted);
}

void TestFormDlgRel::colunarPlacesLabelsAndItemsAndWraps()
{
    ScopedScriptedUi scripted;
    ReportTableSource src;
    fillClients(src);
    TFormDlgRel dlg;
    openDialog(dlg, &src, *scripted);
    tick(dlg, {QStringLiteral("Código"), QStringLiteral("Nome do Cliente"), QStringLiteral("Valor"), QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("Fone")});
    // Builds the report from the dialog's current state without opening any window.
    auto rel = dlg.CriaRelatorio();
    const ReportBand &header = *rel->ColumnHeaderBand;
    const ReportBand &detail = *rel->DetailBand;
    // Letter portrait with half-inch margins: a detail band of 720 pixels.
    struct Expect { QString field; qreal x, y, w; };
    const QList<Expect> expected{{QStringLiteral("CCODREDUZIDO"), 2, 2, 48}, {QStringLiteral("CNOME"), 58, 2, 320}, {QStringLiteral("NVALOR"), 386, 2, 96},
                                 {QStringLiteral("CCIDADE"), 490, 2, 160}, {QStringLiteral("CUF"), 658, 2, 16}, {QStringLiteral("CFONE"), 2, 21, 120}};
    for (const Expect &e : expected) {
        const ReportItem *label = itemNamed(header, QStringLiteral("QRLabel") + e.field);
        const ReportItem *data = itemNamed(detail, QStringLiteral("QRDBText") + e.field);
        QVERIFY2(label && data, qPrintable(e.field));
        QCOMPARE(label->geometry().topLeft(), QPointF(e.x, e.y));
        QCOMPARE(label->geometry().width(), e.w);
        QCOMPARE(data->geometry().topLeft(), QPointF(e.x, e.y));
        QCOMPARE(data->geometry().width(), e.w);
        // Every column label is painted in the standard report's header colour.
        QCOMPARE(label->background(), TFormRelPadrao::headerColor());
    }
    QCOMPARE(itemNamed(header, QStringLiteral("QRLabelCUF"))->text(), QStringLiteral("UF"));
    // The Float field is right-aligned and the String field left-aligned.
    QVERIFY(itemNamed(detail, QStringLiteral("QRDBTextNVALOR"))->alignment() & Qt::AlignRight);
    QVERIFY(itemNamed(detail, QStringLiteral("QRDBTextCNOME"))->alignment() & Qt::AlignLeft);
    // A line holds the text with 2 pixels above and below it (13 pixels at the least); one
    // extra line of 19 pixels in both bands.
    const qreal textHeight = qCeil(reportFontMetrics(defaultReportFont()).height());
    // E.g. with a text height of 15 the line is max(13, 19) = 19, and the record 19 + 19 = 38 in
    // both bands.
    const qreal recordHeight = qMax<qreal>(13, textHeight + 4) + 19;
    QCOMPARE(header.height(), recordHeight);
    QCOMPARE(detail.height(), recordHeight);
    // The hidden field is never listed, so it gets no label.
    QVERIFY(!itemNamed(header, QStringLiteral("QRLabelCSENHA")));

    // A label wider than its display width widens the column.
    ReportTableSource narrow;
    // A display width of 2 would give 16 pixels, far less than the caption needs, so the column
    // takes the caption's measured width, rounded up.
    narrow.addField(QStringLiteral("CX"), ReportFieldType::String, QStringLiteral("Uma legenda bem comprida"), 2);
    narrow.addRow({QStringLiteral("a")});
    TFormDlgRel dlg2;
    openDialog(dlg2, &narrow, *scripted);
    tick(dlg2, {QStringLiteral("Uma legenda bem comprida")});
    auto rel2 = dlg2.CriaRelatorio();
    QCOMPARE(itemNamed(*rel2->DetailBand, QStringLiteral("QRDBTextCX"))->geometry().width(),
             qreal(qCeil(reportTextWidth(defaultReportFont(), QStringLiteral("Uma legenda bem comprida")))));

    // The pages: the header row and one record per band, the values formatted.
    rel->report().setPrintDateTime(kWhen);
    // Laid out after fixing the print time, so all three records fit on one page with stable
    // header texts.
    const ReportDocument doc = rel->layout();
    QCOMPARE(doc.pageCount(), 1);
    const ReportPage &p = doc.pages.at(0);
    // Row 2's value, 1500.5 * 2 formatted; it lies on the first line of that record.
    const ReportElement *valor = p.findText(QStringLiteral("3.001,00"));
    QVERIFY(valor);
    // The second CFONE element belongs to record 2; sitting 19 pixels below that record's Valor
    // shows the wrapped second line.
    const ReportElement *fone = p.named(QStringLiteral("QRDBTextCFONE")).at(1);
    QCOMPARE(fone->rect.top(), valor->rect.top() + 19);
    // Consecutive records are exactly one record height apart.
    QCOMPARE(p.named(QStringLiteral("QRDBTextCNOME")).at(2)->rect.top() - p.named(QStringLiteral("QRDBTextCNOME")).at(1)->rect.top(), recordHeight);
    QUINTOR_VERIFY_UI(*scripted);
}

void TestFormDlgRel::formularioPlacesOneFieldPerLine()
{
    ScopedScriptedUi scripted;
    ReportTableSource src;
    fillClients(src);
    TFormDlgRel dlg;
    openDialog(dlg, &src, *scripted);
    tick(dlg, {QStringLiteral("Código"), QStringLiteral("Nome do Cliente"), QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("Observações")});
    dlg.RadioButtonFormulario->setChecked(true);
    auto rel = dlg.CriaRelatorio();
    const ReportBand &detail = *rel->DetailBand;
    // Formulário puts each label beside its value inside the detail band, so the column header
    // band collapses to zero height.
    QCOMPARE(rel->ColumnHeaderBand->height(), 0.0);
    QFont bold = defaultReportFont();
    bold.setBold(true);
    // Labels are measured in bold and values in the plain font; both heights are rounded up and
    // may differ.
    const qreal lh = qCeil(reportFontMetrics(bold).height());
    const qreal ih = qCeil(reportFontMetrics(defaultReportFont()).height());
    // Labels: bold, at x 3, width 8 per character; "UF" shares the line of "Cidade" (same tag).
    const QStringList labelled{QStringLiteral("CCODREDUZIDO"), QStringLiteral("CNOME"), QStringLiteral("CCIDADE"), QStringLiteral("COBS")};
    // Four labels for five fields because CUF shares its tag with CCIDADE; label i sits at y 2 + i
    // * (lh + 2).
    for (int i = 0; i < labelled.size(); ++i) {
        const ReportItem *label = itemNamed(detail, QStringLiteral("QRLabel") + labelled[i]);
        QVERIFY(label);
        QVERIFY(label->font().bold());
        QCOMPARE(label->geometry().topLeft(), QPointF(3, 2 + i * (lh + 2)));
        QCOMPARE(label->geometry().width(), qreal(label->text().size() * 8));
    }
    QVERIFY(!itemNamed(detail, QStringLiteral("QRLabelCUF")));
    // Four label lines: 2 pixels of top margin plus lh + 2 for each.
    QCOMPARE(detail.height(), 2 + 4 * (lh + 2));
    // Items: right of the widest label ("Nome do Cliente", 15 x 8 = 120) + 14.
    const qreal x = 120 + 14;
    QCOMPARE(itemNamed(detail, QStringLiteral("QRDBTextCCODREDUZIDO"))->geometry().topLeft(), QPointF(x, 2));
    QCOMPARE(itemNamed(detail, QStringLiteral("QRDBTextCNOME"))->geometry().topLeft(), QPointF(x, 2 + ih + 2));
    QCOMPARE(itemNamed(detail, QStringLiteral("QRDBTextCCIDADE"))->geometry().topLeft(), QPointF(x, 2 + 2 * (ih + 2)));
    // CUF follows CCIDADE on its line: Cidade's 20 characters give 160 pixels plus a 16-pixel gap,
    // so x is 134 + 176 = 310.
    QCOMPARE(itemNamed(detail, QStringLiteral("QRDBTextCUF"))->geometry().topLeft(), QPointF(x + 20 * 8 + 16, 2 + 2 * (ih + 2)));
    QCOMPARE(itemNamed(detail, QStringLiteral("QRDBTextCOBS"))->geometry().topLeft(), QPointF(x, 2 + 3 * (ih + 2)));
    // The memo field stretches to hold longer text.
    QVERIFY(itemNamed(detail, QStringLiteral("QRDBTextCOBS"))->stretch());

    // Without "Cidade" ticked, "UF" gets its own label and line.
    TFormDlgRel dlg2;
    openDialog(dlg2, &src, *scripted);
    // Its tag partner is not ticked, so CUF gets its own label and the second line.
    tick(dlg2, {QStringLiteral("Código"), QStringLiteral("UF")});
    dlg2.RadioButtonFormulario->setChecked(true);
    auto rel2 = dlg2.CriaRelatorio();
    QVERIFY(itemNamed(*rel2->DetailBand, QStringLiteral("QRLabelCUF")));
    // Second line: 2 + ih + 2, straight after Código's line.
    QCOMPARE(itemNamed(*rel2->DetailBand, QStringLiteral("QRDBTextCUF"))->geometry().top(), 2 + ih + 2);

    // On the page, "Fortaleza" and "CE" share a line.
    const ReportDocument doc = rel->layout();
    const ReportPage &p = doc.pages.at(0);
    QCOMPARE(p.findText(QStringLiteral("Fortaleza"))->rect.top(), p.findText(QStringLiteral("CE"))->rect.top());
    // "CE" starts more than Cidade's 160 pixels to the right of "Fortaleza".
    QVERIFY(p.findText(QStringLiteral("CE"))->rect.left() > p.findText(QStringLiteral("Fortaleza"))->rect.left() + 160);
    QUINTOR_VERIFY_UI(*scripted);
}

void TestFormDlgRel::framesColumnsOrientationAndNewPage()
{
    ScopedScriptedUi scripted;
    ReportTableSource src;
    fillClients(src, 4);
    TFormDlgRel dlg;
    openDialog(dlg, &src, *scripted);
    tick(dlg, {QStringLiteral("Código")});
    dlg.show();
    // Top and Bottom are already down; Left and Ver are added, and Right stays up.
    QTest::mouseClick(dlg.SpeedButtonLeft, Qt::LeftButton);
    QTest::mouseClick(dlg.SpeedButtonVer, Qt::LeftButton);
    dlg.UpDownBordas->setValue(4);  // thickness 3
    dlg.RadioButtonPaisagem->setChecked(true);
    dlg.EditNumColunas->setText(QStringLiteral("2"));
    dlg.CheckBoxForcaNovaPagina->setChecked(true);
    auto rel = dlg.CriaRelatorio();
    const Report &r = rel->report();
    QCOMPARE(r.pageSetup().orientation, QPageLayout::Landscape);
    QCOMPARE(r.pageSetup().columns, 2);
    const ReportFrame page = r.pageSetup().frame;
    // The outer sides go to the page frame: top, bottom and left, but not the released right.
    QVERIFY(page.top && page.bottom && page.left && !page.right);
    QCOMPARE(page.width, 3.0);
    const ReportFrame detail = rel->DetailBand->frame();
    // The vertical inner line comes out as the detail band's right edge only; its other sides stay
    // off.
    QVERIFY(detail.right && !detail.bottom && !detail.top && !detail.left);
    QCOMPARE(detail.width, 3.0);
    QVERIFY(rel->DetailBand->forceNewPage());
    // Forcing a new page per record gives four pages for the four records even with two columns
    // set.
    QCOMPARE(rel->layout().pageCount(), 4);
    QUINTOR_VERIFY_UI(*scripted);
}

void TestFormDlgRel::standardReportPageHeader()
{
    ReportTableSource src;
    // 120 records overflow one page, so the header is checked on at least two pages.
    fillClients(src, 120);
    TFormRelPadrao rel;
    rel.setTitulo(QStringLiteral("Relação de Clientes"));
    rel.setSubTitulo(QStringLiteral("Por Código"));
    rel.setDataSource(&src);
    rel.DetailBand->addField(QStringLiteral("CNOME"), {2, 2, 300, 13});
    rel.report().setPrintDateTime(kWhen);
    const ReportDocument doc = rel.layout();
    // Letter paper at 96 pixels per inch is 816 by 1056; half-inch margins leave a 720 by 960
    // content box starting at 48, 48.
    QCOMPARE(doc.pageSetup.paperSize(), QSizeF(816, 1056));
    QCOMPARE(doc.pageSetup.contentRect(), QRectF(48, 48, 720, 960));
    QVERIFY(doc.pageCount() >= 2);
    for (int i = 0; i < doc.pageCount(); ++i) {
        const ReportPage &p = doc.pages.at(i);
        QCOMPARE(p.bands.at(0).type, BandType::PageHeader);
        // Each page opens with a 72-pixel page header band followed by the column header band.
        QCOMPARE(p.bands.at(0).rect.height(), 72.0);
        QCOMPARE(p.bands.at(1).type, BandType::ColumnHeader);
        const QStringList texts = p.texts();
        for (const QString &t : {QStringLiteral("Escritório Contábil Modelo Ltda"), QStringLiteral("Rua das Flores, 100 - Centro"),
                                 QStringLiteral("CNPJ: 12.345.678/0001-90"), QStringLiteral("Quintor XE"),
                                 QStringLiteral("Data: 05/03/2024"), QStringLiteral("Hora:09:07:03"),
                                 QStringLiteral("Página: %1").arg(i + 1), QStringLiteral("Relação de Clientes"),
                                 QStringLiteral("Por Código")})
            QVERIFY2(texts.contains(t), qPrintable(t));
        // Right column right-aligned on the right margin; titles centred.
        QVERIFY(qAbs(p.findText(QStringLiteral("Quintor XE"))->rect.right() - 768) < 0.01);
        // Right-hand texts end on the right margin, 48 + 720 = 768.
        QVERIFY(qAbs(p.findText(QStringLiteral("Página: %1").arg(i + 1))->rect.right() - 768) < 0.01);
        const ReportElement *title = p.findText(QStringLiteral("Relação de Clientes"));
        // Titles are centred on the content box: 48 + 720 / 2 = 408.
        QVERIFY(qAbs(title->rect.center().x() - 408) < 0.5);
        QCOMPARE(doc.fonts.at(title->font).pointSizeF(), 14.0);
        QVERIFY(doc.fonts.at(title->font).bold());
        QCOMPARE(doc.fonts.at(p.findText(QStringLiteral("Por Código"))->font).pointSizeF(), 10.0);
        // The line along the bottom of the page header.
        bool line = false;
        // The rule lies half a pixel inside the header's bottom edge: band top 48 plus 72 minus
        // 0.5.
        for (const ReportElement &e : p.elements)
            if (e.kind == ReportElement::Line && e.band == BandType::PageHeader && qAbs(e.rect.top() - (48 + 71.5)) < 1)
                line = true;
        QVERIFY(line);
    }
}

// The rule along the bottom of the column header and the records' lines run below the
// texts' descenders; the page borders, however thick, keep clear of the texts at the edges
// of the page. With QUINTOR_SCREENSHOT_DIR set, the report is also written as a PDF there.
void TestFormDlgRel::rulesAndBordersClearTheTexts()
{
    ScopedScriptedUi scripted;
    ReportTableSource src;
    // Forty records with every border at the thickest pen test both the page edges and the record
    // lines.
    fillClients(src, 40);
    TFormDlgRel dlg;
    openDialog(dlg, &src, *scripted);
    tick(dlg, {QStringLiteral("Código"), QStringLiteral("Nome do Cliente"), QStringLiteral("Valor"), QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("Fone")});
    dlg.show();
    QTest::mouseClick(dlg.SpeedButtonAllInt, Qt::LeftButton);  // every border
    dlg.UpDownBordas->setValue(1);                               // the thickest: 6 pixels
    auto rel = dlg.CriaRelatorio();
    rel->report().setPrintDateTime(kWhen);
    const ReportDocument doc = rel->layout();
    QVERIFY(doc.pageCount() >= 1);
    for (const ReportPage &page : doc.pages) {
        QRectF frame;  // the middle of the page border's lines
        for (const ReportElement &e : page.elements) {
            // Lines of width 6 in the page footer band are taken as the page border; their union
            // is the rectangle through the middle of the strokes.
            if (e.kind == ReportElement::Line && e.penWidth == 6 && e.band == BandType::PageFooter)
                frame = frame.isNull() ? e.rect.normalized() : frame.united(e.rect.normalized());
        }
        QVERIFY(!frame.isNull());
        // Half the 6-pixel pen plus one pixel: every text must stay at least 4 pixels inside the
        // centre line.
        const qreal clear = 6 / 2.0 + 1;
        for (const ReportElement &e : page.elements) {
            if (e.kind != ReportElement::Text)
                continue;
            QVERIFY2(e.rect.left() >= frame.left() + clear && e.rect.right() <= frame.right() - clear
                         && e.rect.top() >= frame.top() + clear && e.rect.bottom() <= frame.bottom() - clear,
                     qPrintable(e.text));
        }
        // No text box meets a horizontal rule of the column header or of a record (the
        // lines are as thick as their pen: the whole stroke counts).
        int rules = 0;
        for (const ReportElement &line : page.elements) {
            // Only horizontal lines, of zero height, in the column header and detail bands count
            // as rules.
            if (line.kind != ReportElement::Line || line.rect.height() != 0
                || (line.band != BandType::ColumnHeader && line.band != BandType::Detail))
                continue;
            ++rules;
            // The stroke spans half the pen above and below the line's y, so a text touching any
            // part of the thickness fails.
            const QRectF stroke(line.rect.left(), line.rect.top() - line.penWidth / 2, line.rect.width(), line.penWidth);
            for (const ReportElement &e : page.elements)
                QVERIFY2(e.kind != ReportElement::Text || !stroke.intersects(e.rect),
                         qPrintable(QStringLiteral("%1 meets the rule at %2").arg(e.text).arg(line.rect.top())));
        }
        // At least the column header's rule and one record's line on every page.
        QVERIFY(rules >= 2);
    }
    if (!qEnvironmentVariableIsEmpty("QUINTOR_SCREENSHOT_DIR"))
        QVERIFY(rel->ExportToPdf(QDir(qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR")).filePath(QStringLiteral("TFormRelPadrao.pdf"))));
    QUINTOR_VERIFY_UI(*scripted);
}

void TestFormDlgRel::noFieldTickedPrintsOnlyTheHeader()
{
    ScopedScriptedUi scripted;
    ReportTableSource src;
    fillClients(src, 2);
    TFormDlgRel dlg;
    openDialog(dlg, &src, *scripted);
    // Nothing is ticked, so the report has no columns.
    auto rel = dlg.CriaRelatorio();
    rel->report().setPrintDateTime(kWhen);
    const ReportDocument doc = rel->layout();
    QCOMPARE(doc.pageCount(), 1);
    // Only the nine page header texts, in this order: no column labels and no record values.
    QCOMPARE(doc.pages.at(0).texts(),
             (QStringList{QStringLiteral("Escritório Contábil Modelo Ltda"), QStringLiteral("Rua das Flores, 100 - Centro"), QStringLiteral("CNPJ: 12.345.678/0001-90"),
                          QStringLiteral("Quintor XE"), QStringLiteral("Data: 05/03/2024"), QStringLiteral("Hora:09:07:03"), QStringLiteral("Página: 1"), QStringLiteral("Relação de Clientes"),
                          QStringLiteral("Por Código")}));
    QUINTOR_VERIFY_UI(*scripted);
}

void TestFormDlgRel::emptyDataPrintsNothing()
{
    ScopedScriptedUi scripted;
    ReportTableSource src;
    // Fields but no rows.
    fillClients(src, 0);
    TFormDlgRel dlg;
    openDialog(dlg, &src, *scripted);
    tick(dlg, {QStringLiteral("Código")});
    // With no records the layout yields no page at all, not an empty one.
    QCOMPARE(dlg.CriaRelatorio()->layout().pageCount(), 0);
    dlg.Saida(0);  // nothing to preview: no window
    // The one dialog counted is the Imprimir dialog opened by openDialog.
    QCOMPARE(scripted->dialogCount(), 1);
    QUINTOR_VERIFY_UI(*scripted);
}

void TestFormDlgRel::columnsNotAnIntegerStopsTheOutput()
{
    ScopedScriptedUi scripted;
    ReportTableSource src;
    fillClients(src, 2);
    TFormDlgRel dlg;
    openDialog(dlg, &src, *scripted);
    dlg.EditNumColunas->setText(QStringLiteral("2a"));
    // The column count is parsed when output starts; "2a" throws ConversionError out of Saida
    // before any preview opens.
    QVERIFY_THROWS_EXCEPTION(ConversionError, dlg.Saida(0));
    QCOMPARE(scripted->dialogCount(), 1);  // no preview
    QUINTOR_VERIFY_UI(*scripted);
}

void TestFormDlgRel::destinationsPreviewOrPrint()
{
    ScopedScriptedUi scripted;
    ReportTableSource src;
    fillClients(src, 2);
    TFormDlgRel dlg;
    openDialog(dlg, &src, *scripted);
    tick(dlg, {QStringLiteral("Nome do Cliente"), QStringLiteral("Valor")});
    dlg.show();
    // Vídeo and Arquivo preview, maximised and zoomed to the page width.
    for (QPushButton *button : {dlg.BitBtnVideo, dlg.BitBtnArquivo}) {
        QStringList texts;
        bool maximised = false, fitsWidth = false;
        // Replaced on each pass, so each button's preview is inspected on its own.
        scripted->onDialog<ReportPreview>([&](ReportPreview &preview) {
            texts = preview.document().allTexts();
            maximised = preview.windowState() & Qt::WindowMaximized;
            fitsWidth = preview.fitsWidth();
            preview.accept();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(texts.contains(QStringLiteral("Cliente Número 2")));
        QVERIFY(texts.contains(QStringLiteral("3.001,00")));
        QVERIFY(maximised);
        QVERIFY(fitsWidth);
    }
    // F2 previews too.
    scripted->onDialog<ReportPreview>([](ReportPreview &preview) { preview.accept(); });
    // The action reaches the preview as the Vídeo button does; the handler just closes it.
    dlg.ActionVideo->trigger();
    // Impressora prints on the current printer, without a dialog.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // Reached only when pdftotext is found; the skip above ends the test, so the printer set-up
    // check below also runs only then. The shared printer is pointed at a PDF so the printed text
    // can be read back.
    QPrinter &printer = reportPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath(QStringLiteral("impressora.pdf")));
    QTest::mouseClick(dlg.BitBtnImpressora, Qt::LeftButton);
    QProcess p;
    // "-layout" keeps the columns apart in the extracted text, and "-" sends it to standard
    // output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), m_dir.filePath(QStringLiteral("impressora.pdf")), QStringLiteral("-")});
    QVERIFY(p.waitForFinished());
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Cliente Número 1")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Relação de Clientes")));
    QVERIFY(text.contains(QStringLiteral("Nome do Cliente")));
    // "Configurar" opens the printer set-up dialog through the seam.
    scripted->answerPrinterSetup(false);
    QTest::mouseClick(dlg.BitBtnConfigurar, Qt::LeftButton);
    QUINTOR_VERIFY_UI(*scripted);
}

QTEST_MAIN(TestFormDlgRel)
#include "tst_formdlgrel.moc"
