/*
 * Builds the print-options dialog and, from its choices, a standard report over any report data
 * source. createLayout lays out three columns (ticked fields, options, destination buttons) and
 * wires the border toggles so the summary buttons (All, Int, AllInt) always follow the individual
 * ones. Imprimir fills the field list and shows the dialog; each destination button or its F-key
 * goes through Saida, which calls CriaRelatorio to build a fresh TFormRelPadrao from the current
 * choices. CriaRelatorio then lays the ticked fields out with addColunar (one record per line) or
 * addFormulario (one field per line).
 */
#include "framework/TFormDlgRel.h"

#include "db/DbError.h"
#include "framework/Mensagens.h"
#include "framework/TFormRelPadrao.h"
#include "framework/Ui.h"
#include "framework/report/DataSetReportSource.h"
#include "report/ReportMetrics.h"
#include "report/ReportPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace quintor {

using namespace report;

namespace {

// The smallest dialog widths, with and without the destination panel; fitSize picks one by whether
// PanelBotoes is hidden, and the difference (497 - 379 = 118, less 6 of spacing) is the panel's
// own minimum width.
constexpr int kWidthWithButtons = 497;
constexpr int kWidthWithoutButtons = 379;
constexpr int kHeight = 330;
constexpr const char *kFieldIndex = "fieldIndex";

// The sample line that shows the border thickness.
class ThicknessShape : public QFrame {
public:
    // Draws a black bar `thickness` pixels tall across the frame, centred vertically and inset 4
    // pixels on each side; updateShape sets the thickness.
    explicit ThicknessShape(QWidget *parent) : QFrame(parent) {}
    int thickness = 1;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QFrame::paintEvent(e);
        QPainter p(this);
        // With the fixed 60x20 size and thickness 3, the bar's top is (20 - 3) / 2 = 8, so it
        // fills rows 8 to 10.
        p.fillRect(QRect(4, (height() - thickness) / 2, width() - 8, thickness), Qt::black);
    }
};

// Makes a checkable tool button that is at least 26x24, or larger in either dimension when its own
// size hint needs it.
QToolButton *toggle(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(true);
    b->setAutoRaise(false);
    b->setMinimumSize(QSize(26, 24).expandedTo(b->sizeHint()));
    return b;
}

// An up-down: the two arrows of a spin box without its text, placed beside the control it
// changes (the number of columns, the thickness sample). Its size comes from the style, so
// the arrows stay usable whatever the fonts.
class UpDown : public QSpinBox {
public:
    explicit UpDown(QWidget *parent) : QSpinBox(parent)
    {
        // Only the arrows stay visible, so the value is read by code and shown by a neighbouring
        // control instead.
        lineEdit()->hide();
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // The arrows' width for a box of any width, plus the frame on the left.
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        // The up arrow's left edge inside a 200-pixel-wide probe box gives the arrows' width. For
        // example, if the style puts it at x = 184 with a 2-pixel frame, the width is 200 - 184 +
        // 2 = 18; the result is never below 18.
        const int probe = 200;
        option.rect = QRect(0, 0, probe, QSpinBox::sizeHint().height());
        const QRect up = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
        const int frame = style()->pixelMetric(QStyle::PM_SpinBoxFrameWidth, &option, this);
        return QSize(qMax(probe - up.left() + frame, 18), QSpinBox::sizeHint().height());
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

// Everything is built once here; the field list stays empty until Imprimir fills it.
TFormDlgRel::TFormDlgRel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDlgRel"));
    setWindowTitle(QStringLiteral("Imprimir"));
    createLayout();
}

TFormDlgRel::~TFormDlgRel() = default;

void TFormDlgRel::createLayout()
{
    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);

    // Left: the fields.
    auto *fieldsBox = new QGroupBox(QStringLiteral("Selecionar Campos para Imprimir"), this);
    auto *fl = new QVBoxLayout(fieldsBox);
    CheckListBoxCamposSelecionados = new QListWidget(fieldsBox);
    CheckListBoxCamposSelecionados->setObjectName(QStringLiteral("CheckListBoxCamposSelecionados"));
    fl->addWidget(CheckListBoxCamposSelecionados);
    // 150 pixels at the least, and the whole title.
    fieldsBox->setMinimumWidth(qMax(150, fieldsBox->minimumSizeHint().width()));
    main->addWidget(fieldsBox);

    // Middle: orientation, columns, layout, borders.
    auto *options = new QVBoxLayout;
    auto *orient = new QGroupBox(QStringLiteral("Orientação"), this);
    auto *ol = new QHBoxLayout(orient);
    RadioButtonRetrato = new QRadioButton(QStringLiteral("Retrato"), orient);
    RadioButtonRetrato->setObjectName(QStringLiteral("RadioButtonRetrato"));
    RadioButtonPaisagem = new QRadioButton(QStringLiteral("Paisagem"), orient);
    RadioButtonPaisagem->setObjectName(QStringLiteral("RadioButtonPaisagem"));
    RadioButtonRetrato->setChecked(true);
    ol->addWidget(RadioButtonRetrato);
    ol->addWidget(RadioButtonPaisagem);
    options->addWidget(orient);

    auto *cols = new QHBoxLayout;
    auto *colsLabel = new QLabel(QStringLiteral("Nº de Colunas"), this);
    // Wide enough for three digits plus padding, and never narrower than 40 pixels.
    EditNumColunas = new QLineEdit(QStringLiteral("1"), this);
    EditNumColunas->setObjectName(QStringLiteral("EditNumColunas"));
    EditNumColunas->setFixedWidth(qMax(40, EditNumColunas->fontMetrics().horizontalAdvance(QStringLiteral("999")) + 12));
    colsLabel->setBuddy(EditNumColunas);
    UpDownNumColunas = new UpDown(this);
    UpDownNumColunas->setObjectName(QStringLiteral("UpDownNumColunas"));
    // The arrows cover 1 to 10 columns; each change rewrites the edit text through the connection
    // below.
    UpDownNumColunas->setRange(1, 10);
    UpDownNumColunas->setValue(1);
    connect(UpDownNumColunas, &QSpinBox::valueChanged, this,
            [this](int v) { EditNumColunas->setText(QString::number(v)); });
    // The arrows step from the number typed in the edit.
    connect(EditNumColunas, &QLineEdit::textEdited, this, [this](const QString &text) {
        bool ok = false;
        const int typed = text.trimmed().toInt(&ok);
        if (ok) {
            // Blocking the signals keeps valueChanged from rewriting what the user is typing.
            // Typing "12" moves the arrows to their maximum of 10 but leaves "12" in the edit, and
            // CriaRelatorio reads the edit, not the arrows.
            const QSignalBlocker blocker(UpDownNumColunas);
            UpDownNumColunas->setValue(typed);
        }
    });
    cols->addWidget(colsLabel);
    cols->addWidget(EditNumColunas);
    cols->addWidget(UpDownNumColunas);
    cols->addStretch();
    options->addLayout(cols);

    auto *layoutBox = new QGroupBox(QStringLiteral("Layout do Relatório"), this);
    auto *ll = new QHBoxLayout(layoutBox);
    RadioButtonColunar = new QRadioButton(QStringLiteral("Colunar"), layoutBox);
    RadioButtonColunar->setObjectName(QStringLiteral("RadioButtonColunar"));
    RadioButtonFormulario = new QRadioButton(QStringLiteral("Formulário"), layoutBox);
    RadioButtonFormulario->setObjectName(QStringLiteral("RadioButtonFormulario"));
    RadioButtonColunar->setChecked(true);
    ll->addWidget(RadioButtonColunar);
    ll->addWidget(RadioButtonFormulario);
    options->addWidget(layoutBox);

    CheckBoxForcaNovaPagina = new QCheckBox(QStringLiteral("Imprimir um registro por página"), this);
    CheckBoxForcaNovaPagina->setObjectName(QStringLiteral("CheckBoxForcaNovaPagina"));
    options->addWidget(CheckBoxForcaNovaPagina);

    auto *borders = new QGroupBox(QStringLiteral("Bordas"), this);
    auto *bl = new QGridLayout(borders);
    bl->setSpacing(2);
    SpeedButtonTop = toggle(borders, "SpeedButtonTop", QStringLiteral("▔"), QStringLiteral("Borda superior"));
    SpeedButtonBott = toggle(borders, "SpeedButtonBott", QStringLiteral("▁"), QStringLiteral("Borda inferior"));
    SpeedButtonLeft = toggle(borders, "SpeedButtonLeft", QStringLiteral("▏"), QStringLiteral("Borda esquerda"));
    SpeedButtonRight = toggle(borders, "SpeedButtonRight", QStringLiteral("▕"), QStringLiteral("Borda direita"));
    SpeedButtonAll = toggle(borders, "SpeedButtonAll", QStringLiteral("□"), QStringLiteral("Bordas externas"));
    SpeedButtonNone = toggle(borders, "SpeedButtonNone", QStringLiteral("∅"), QStringLiteral("Sem bordas"));
    // None is a one-shot command, not a state, so it never stays pressed.
    SpeedButtonNone->setCheckable(false);
    SpeedButtonVer = toggle(borders, "SpeedButtonVer", QStringLiteral("│"), QStringLiteral("Linhas verticais"));
    SpeedButtonHor = toggle(borders, "SpeedButtonHor", QStringLiteral("─"), QStringLiteral("Linhas horizontais"));
    SpeedButtonInt = toggle(borders, "SpeedButtonInt", QStringLiteral("┼"), QStringLiteral("Linhas internas"));
    SpeedButtonAllInt = toggle(borders, "SpeedButtonAllInt", QStringLiteral("▦"), QStringLiteral("Todas as bordas"));
    bl->addWidget(SpeedButtonTop, 0, 0);
    bl->addWidget(SpeedButtonBott, 0, 1);
    bl->addWidget(SpeedButtonLeft, 0, 2);
    bl->addWidget(SpeedButtonRight, 0, 3);
    bl->addWidget(SpeedButtonAll, 0, 4);
    bl->addWidget(SpeedButtonNone, 1, 0);
    bl->addWidget(SpeedButtonVer, 1, 1);
    bl->addWidget(SpeedButtonHor, 1, 2);
    bl->addWidget(SpeedButtonInt, 1, 3);
    bl->addWidget(SpeedButtonAllInt, 1, 4);
    auto *shape = new ThicknessShape(borders);
    ShapeBordas = shape;
    ShapeBordas->setObjectName(QStringLiteral("ShapeBordas"));
    ShapeBordas->setToolTip(QStringLiteral("Espessura das bordas"));
    ShapeBordas->setFixedSize(60, 20);
    UpDownBordas = new UpDown(borders);
    UpDownBordas->setObjectName(QStringLiteral("UpDownBordas"));
    UpDownBordas->setToolTip(QStringLiteral("Aumenta/diminui espessura das bordas"));
    // Espessura maps the position to a thickness of 7 minus the value, so the starting value 6
    // gives a 1-pixel border and value 1 gives 6 pixels.
    UpDownBordas->setRange(1, 6);
    UpDownBordas->setValue(6);
    bl->addWidget(ShapeBordas, 2, 0, 1, 4);
    bl->addWidget(UpDownBordas, 2, 4);
    options->addWidget(borders);
    options->addStretch();
    main->addLayout(options);

    // Top and bottom start on; All stays off because left and right do not.
    SpeedButtonTop->setChecked(true);
    SpeedButtonBott->setChecked(true);
    // The handlers are tied to clicked, which is emitted only on a user click, not when another
    // handler calls setChecked. That is why the handlers can set each other's buttons without
    // re-entering.
    for (QToolButton *b : {SpeedButtonTop, SpeedButtonBott, SpeedButtonLeft, SpeedButtonRight})
        connect(b, &QToolButton::clicked, this, &TFormDlgRel::SpeedButtonLadoClick);
    connect(SpeedButtonAll, &QToolButton::clicked, this, &TFormDlgRel::SpeedButtonAllClick);
    connect(SpeedButtonNone, &QToolButton::clicked, this, &TFormDlgRel::SpeedButtonNoneClick);
    connect(SpeedButtonInt, &QToolButton::clicked, this, &TFormDlgRel::SpeedButtonIntClick);
    connect(SpeedButtonVer, &QToolButton::clicked, this, &TFormDlgRel::SpeedButtonVerHorClick);
    connect(SpeedButtonHor, &QToolButton::clicked, this, &TFormDlgRel::SpeedButtonVerHorClick);
    connect(SpeedButtonAllInt, &QToolButton::clicked, this, &TFormDlgRel::SpeedButtonAllIntClick);
    connect(UpDownBordas, &QSpinBox::valueChanged, this, &TFormDlgRel::updateShape);
    // Sets the sample to the starting thickness before any value change fires the connection.
    updateShape();

    // Right: the destinations.
    PanelBotoes = new QGroupBox(QStringLiteral("Destino do Relatório"), this);
    PanelBotoes->setObjectName(QStringLiteral("PanelBotoes"));
    auto *dl = new QVBoxLayout(PanelBotoes);
    dl->setContentsMargins(4, 4, 4, 4);
    // Stores the destination code in the "tag" property, which the click connection below reads
    // and hands to Saida.
    auto button = [&](const char *name, const QString &text, int tag) {
        auto *b = new QPushButton(text, PanelBotoes);
        b->setObjectName(QLatin1String(name));
        b->setProperty("tag", tag);
        dl->addWidget(b);
        return b;
    };
    BitBtnVideo = button("BitBtnVideo", QStringLiteral("&Vídeo"), 0);
    BitBtnImpressora = button("BitBtnImpressora", QStringLiteral("Im&pressora"), 1);
    BitBtnArquivo = button("BitBtnArquivo", QStringLiteral("&Arquivo"), 2);
    // Configurar and Fechar have tag 0, but nothing reads their tag; they get their own
    // connections below.
    BitBtnConfigurar = button("BitBtnConfigurar", QStringLiteral("&Configurar"), 0);
    BitBtnFechar = button("BitBtnFechar", QStringLiteral("Fec&har"), 0);
    dl->addStretch();
    PanelBotoes->setMinimumWidth(qMax(kWidthWithButtons - kWidthWithoutButtons - 6, PanelBotoes->minimumSizeHint().width()));
    main->addWidget(PanelBotoes);
    // Vídeo (0) and Arquivo (2) both preview, and Impressora (1) prints; see Saida.
    for (QPushButton *b : {BitBtnVideo, BitBtnImpressora, BitBtnArquivo})
        connect(b, &QPushButton::clicked, this, [this, b] { Saida(b->property("tag").toInt()); });
    connect(BitBtnConfigurar, &QPushButton::clicked, this, &TFormDlgRel::ConfigurarClick);
    connect(BitBtnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // The pop-up menu and its keys.
    auto action = [&](const char *name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    ActionVideo = action("Video1", QStringLiteral("&Vídeo"), QKeySequence(Qt::Key_F2));
    ActionImpressora = action("Impressora1", QStringLiteral("Im&pressora"), QKeySequence(Qt::Key_F3));
    ActionArquivo = action("Arquivo1", QStringLiteral("&Arquivo"), QKeySequence(Qt::Key_F4));
    ActionConfigurar = action("ConfigurarImpressora1", QStringLiteral("&Configurar Impressora"), QKeySequence(Qt::Key_F6));
    // Starts checked because the destination panel starts visible; ExibirBotoesClick reads this
    // state to show or hide the panel.
    ActionExibirBotoes = action("ExibirBotoes1", QStringLiteral("&Exibir botões"), QKeySequence(Qt::SHIFT | Qt::Key_F12));
    ActionExibirBotoes->setCheckable(true);
    ActionExibirBotoes->setChecked(true);
    ActionFechar = action("Fechar1", QStringLiteral("Fec&har"), QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(ActionVideo, &QAction::triggered, this, [this] { Saida(0); });
    connect(ActionImpressora, &QAction::triggered, this, [this] { Saida(1); });
    connect(ActionArquivo, &QAction::triggered, this, [this] { Saida(2); });
    connect(ActionConfigurar, &QAction::triggered, this, &TFormDlgRel::ConfigurarClick);
    connect(ActionExibirBotoes, &QAction::triggered, this, &TFormDlgRel::ExibirBotoesClick);
    connect(ActionFechar, &QAction::triggered, this, &QDialog::reject);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // Runs last, so the minimum size accounts for every control and for the panel's visibility.
    fitSize();
}

// Each item's UserRole data is the field's index in the data source, not its list row, because
// hidden fields are skipped. For example, with field 1 hidden, rows 0 and 1 hold indices 0 and 2.
// A null table leaves the list empty but still shows the dialog.
void TFormDlgRel::Imprimir(ReportDataSource *table, const QString &nomeRel, const QString &subtit)
{
    Table = table;
    sNomeRel = nomeRel;
    sSubtit = subtit;
    CheckListBoxCamposSelecionados->clear();
    if (Table) {
        Table->open();
        for (int i = 0; i < Table->fieldCount(); ++i) {
            const ReportFieldInfo f = Table->fieldInfo(i);
            if (!f.visible)
                continue;
            auto *item = new QListWidgetItem(f.label(), CheckListBoxCamposSelecionados);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setData(Qt::UserRole, i);
        }
    }
    ui().execDialog(*this);
}

void TFormDlgRel::Imprimir(DataSet *table, const QString &nomeRel, const QString &subtit)
{
    // The dialog owns this adapter, so the source stays alive while Table points at it. A later
    // call replaces it.
    m_ownSource = std::make_unique<DataSetReportSource>(table);
    Imprimir(m_ownSource.get(), nomeRel, subtit);
}

int TFormDlgRel::Espessura() const
{
    // The up-down's range of 1 to 6 gives thicknesses 6 down to 1.
    return 7 - UpDownBordas->value();
}

void TFormDlgRel::updateShape()
{
    // The cast holds because createLayout always creates ShapeBordas as a ThicknessShape.
    static_cast<ThicknessShape *>(ShapeBordas)->thickness = Espessura();
    ShapeBordas->update();
}

void TFormDlgRel::syncAllInt()
{
    // AllInt shows as pressed only when all four outer sides (All) and both inner lines (Int) are
    // on.
    SpeedButtonAllInt->setChecked(SpeedButtonAll->isChecked() && SpeedButtonInt->isChecked());
}

void TFormDlgRel::SpeedButtonLadoClick()
{
    // All reflects whether all four sides are pressed after the user toggles one of them.
    SpeedButtonAll->setChecked(SpeedButtonTop->isChecked() && SpeedButtonBott->isChecked()
                               && SpeedButtonLeft->isChecked() && SpeedButtonRight->isChecked());
    syncAllInt();
}

void TFormDlgRel::SpeedButtonAllClick()
{
    // Copies All's new state to the four sides, then updates AllInt.
    const bool down = SpeedButtonAll->isChecked();
    for (QToolButton *b : {SpeedButtonTop, SpeedButtonBott, SpeedButtonLeft, SpeedButtonRight})
        b->setChecked(down);
    syncAllInt();
}

// The click handlers are called directly because setChecked does not emit clicked. Clearing All
// and Int and running their handlers turns off the four sides, both inner lines and AllInt.
void TFormDlgRel::SpeedButtonNoneClick()
{
    SpeedButtonAll->setChecked(false);
    SpeedButtonAllClick();
    SpeedButtonInt->setChecked(false);
    SpeedButtonIntClick();
}

void TFormDlgRel::SpeedButtonIntClick()
{
    // Int drives both inner lines: vertical ones between fields and horizontal ones between
    // records.
    const bool down = SpeedButtonInt->isChecked();
    SpeedButtonVer->setChecked(down);
    SpeedButtonHor->setChecked(down);
    SpeedButtonInt->setChecked(SpeedButtonVer->isChecked() && SpeedButtonHor->isChecked());
    syncAllInt();
}

void TFormDlgRel::SpeedButtonVerHorClick()
{
    SpeedButtonInt->setChecked(SpeedButtonVer->isChecked() && SpeedButtonHor->isChecked());
    syncAllInt();
}

void TFormDlgRel::SpeedButtonAllIntClick()
{
    // Sets all eight state buttons to AllInt's state. They then agree with AllInt, so no sync step
    // is needed.
    const bool down = SpeedButtonAllInt->isChecked();
    for (QToolButton *b : {SpeedButtonTop, SpeedButtonBott, SpeedButtonLeft, SpeedButtonRight, SpeedButtonInt,
                           SpeedButtonAll, SpeedButtonVer, SpeedButtonHor})
        b->setChecked(down);
}

void TFormDlgRel::ExibirBotoesClick()
{
    // Hiding the panel lets fitSize shrink the window to the narrower classic width.
    const bool show = ActionExibirBotoes->isChecked();
    PanelBotoes->setVisible(show);
    fitSize();
}

void TFormDlgRel::fitSize()
{
    // The classic sizes are the minimum: with larger fonts the dialog grows so that no
    // caption is cut and no control is squeezed.
    ensurePolished();  // the style's sizes, before the first show too
    // Recomputing the layout now makes minimumSizeHint reflect a panel that was just hidden or
    // shown.
    layout()->invalidate();
    layout()->activate();
    const QSize need = minimumSizeHint();
    const int width = PanelBotoes->isHidden() ? kWidthWithoutButtons : kWidthWithButtons;
    // A fixed size means the user cannot resize the dialog. For example, with the panel hidden and
    // a needed width of 340, the width becomes 379.
    setFixedSize(qMax(width, need.width()), qMax(kHeight, need.height()));
}

void TFormDlgRel::ConfigurarClick()
{
    // Opens the printer setup on the shared report printer, so later prints from Saida use those
    // settings.
    ui().printerSetup(reportPrinter(), this);
}

std::unique_ptr<TFormRelPadrao> TFormDlgRel::CriaRelatorio()
{
    // 1. Open the data set; create the standard report.
    if (Table)
        Table->open();
    auto rel = std::make_unique<TFormRelPadrao>();
    Report &r = rel->report();
    // 2. Orientation and page columns.
    r.pageSetup().orientation = RadioButtonRetrato->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape;
    bool ok = false;
    // Surrounding spaces are trimmed, so " 3 " gives 3 columns, while "3a" or an empty edit
    // throws.
    const int columns = EditNumColunas->text().trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError::invalidInteger(EditNumColunas->text());
    // A count below one would leave no column to print in.
    r.pageSetup().columns = qMax(1, columns);
    // 3. One record per page.
    rel->DetailBand->setForceNewPage(CheckBoxForcaNovaPagina->isChecked());
    // 4. Frames.
    const int thickness = Espessura();
    // Inner lines go on the detail band: Ver turns on its right edge and Hor its bottom edge, at
    // the same thickness as the outer borders.
    ReportFrame detailFrame;
    detailFrame.right = SpeedButtonVer->isChecked();
    detailFrame.bottom = SpeedButtonHor->isChecked();
    detailFrame.width = thickness;
    rel->DetailBand->setFrame(detailFrame);
    // The four outer sides go on the page frame, not on a band.
    ReportFrame pageFrame;
    pageFrame.top = SpeedButtonTop->isChecked();
    pageFrame.right = SpeedButtonRight->isChecked();
    pageFrame.bottom = SpeedButtonBott->isChecked();
    pageFrame.left = SpeedButtonLeft->isChecked();
    pageFrame.width = thickness;
    r.pageSetup().frame = pageFrame;
    // 5. Titles and data.
    rel->setTitulo(sNomeRel);
    rel->setSubTitulo(sSubtit);
    rel->setDataSource(Table);
    // The ticked fields in field order.
    QList<int> fields;
    for (int row = 0; row < CheckListBoxCamposSelecionados->count(); ++row) {
        const QListWidgetItem *item = CheckListBoxCamposSelecionados->item(row);
        if (item->checkState() == Qt::Checked)
            fields << item->data(Qt::UserRole).toInt();
    }
    // Keeps the indices ascending. addFormulario relies on this, because a field that shares a
    // line looks up the field just before it, which must already be placed.
    std::sort(fields.begin(), fields.end());
    // Without a data source the report gets titles and data source only, and no field items.
    if (Table) {
        if (RadioButtonColunar->isChecked())
            addColunar(*rel, fields);
        else
            addFormulario(*rel, fields);
    }
    return rel;
}

void TFormDlgRel::addColunar(TFormRelPadrao &rel, const QList<int> &fields)
{
    ReportBand &header = *rel.ColumnHeaderBand;
    ReportBand &detail = *rel.DetailBand;
    // The band width is the width of one page column, so more page columns make narrower bands and
    // cause earlier wrapping.
    const qreal bandWidth = rel.report().pageSetup().columnWidth();
    const QFont font = defaultReportFont();
    const qreal itemHeight = qCeil(reportFontMetrics(font).height());
    // 13 pixels a line and 19 from one line to the next, at the least: the bands hold the
    // whole height of the texts and a margin above and below them that clears half the
    // stroke of the records' lines, so neither the rule along the bottom of the column
    // header nor a record's lines cross the texts.
    const ReportFrame lines = detail.frame();
    // With detail lines on, the margin is half their width plus one. For example, 6 pixels gives 3
    // + 1 = 4; a width of 1, or no lines at all, still gives the minimum of 2.
    const qreal margin = qMax<qreal>(2, qCeil((lines.any() ? lines.width : 1) / 2) + 1);
    // For example, a 14-pixel text height and a margin of 2 give bands 18 high and a line step of
    // max(19, 20) = 20.
    const qreal bandHeight = qMax<qreal>(13, margin + itemHeight + margin);
    const qreal lineStep = qMax<qreal>(19, itemHeight + 6);
    header.setHeight(bandHeight);
    detail.setHeight(bandHeight);
    qreal x = 2, y = margin;
    for (int index : fields) {
        const ReportFieldInfo f = Table->fieldInfo(index);
        // The width is the field's display width at 8 pixels a character, or its label's rendered
        // width if that is wider; display width 10 gives 80.
        const qreal w = qMax(qreal(f.displayWidth * 8), qCeil(reportTextWidth(font, f.label())) * 1.0);
        // A field that would cross the column's right edge starts a new line, and both bands grow
        // by one line step. For example, with a band 500 wide and fields 200 wide, the fields go
        // at x = 2 and 210, and the third wraps because 418 + 200 > 500.
        if (bandWidth < x + w) {
            header.setHeight(header.height() + lineStep);
            detail.setHeight(detail.height() + lineStep);
            y += lineStep;
            x = 2;
        }
        header.addLabel(f.label(), {x, y, w, itemHeight}).setBackground(TFormRelPadrao::headerColor())
            .setName(QStringLiteral("QRLabel") + f.name);
        // The field's own horizontal alignment wins; otherwise numbers align right and everything
        // else aligns left. Vertical alignment is always top.
        Qt::Alignment align = f.alignment ? Qt::Alignment(f.alignment) & Qt::AlignHorizontal_Mask
                                          : (f.isNumeric() ? Qt::AlignRight : Qt::AlignLeft);
        ReportItem &item = detail.addField(f.name, {x, y, w, itemHeight}).setAlignment(align | Qt::AlignTop)
                               .setName(QStringLiteral("QRDBText") + f.name);
        // Memo texts wrap and let the detail band grow to hold them.
        if (f.type == ReportFieldType::Memo)
            item.setWordWrap(true).setStretch(true);
        // Leaves an 8-pixel gap before the next field.
        x += w + 8;
    }
}

void TFormDlgRel::addFormulario(TFormRelPadrao &rel, const QList<int> &fields)
{
    ReportBand &detail = *rel.DetailBand;
    // This layout has no column header; each label sits beside its value inside the detail band.
    rel.ColumnHeaderBand->setHeight(0);
    QFont bold = defaultReportFont();
    bold.setBold(true);
    const qreal labelHeight = qCeil(reportFontMetrics(bold).height());
    const qreal itemHeight = qCeil(reportFontMetrics(defaultReportFont()).height());

    // A field shares the line of the field just before it when both carry the same
    // non-zero tag and that field is printed too.
    auto sharesLine = [&](int index) {
        if (index == 0)
            return false;
        const int tag = Table->fieldInfo(index).tag;
        // Only an immediate neighbour counts: fields 4 and 5 with the same tag share a line only
        // when field 4 is ticked.
        return tag != 0 && tag == Table->fieldInfo(index - 1).tag && fields.contains(index - 1);
    };

    // The first pass writes the labels, one per line, only for fields that start a line. Label
    // width is estimated at 8 pixels a character, and widest records where the value column
    // begins.
    qreal y = 2, widest = 0;
    for (int index : fields) {
        if (sharesLine(index))
            continue;
        const ReportFieldInfo f = Table->fieldInfo(index);
        const qreal w = f.label().size() * 8;
        detail.addLabel(f.label(), {3, y, w, labelHeight}).setFont(bold).setName(QStringLiteral("QRLabel") + f.name);
        y += labelHeight + 2;
        widest = qMax(widest, w);
    }
    // For example, three line-starting fields with 15-pixel labels give a band height of 2 + 3 *
    // 17 = 53.
    detail.setHeight(y);

    // The second pass places the values, restarting at the top and advancing only for fields that
    // start a line.
    y = 2;
    QHash<int, ReportItem *> placed;
    for (int index : fields) {
        const ReportFieldInfo f = Table->fieldInfo(index);
        // Every value is at least 8 pixels wide, even with a display width of 0.
        const qreal w = qMax(8, f.displayWidth * 8);
        // Unlike the columnar layout, fields without their own alignment always align left,
        // numeric or not.
        Qt::Alignment align = f.alignment ? Qt::Alignment(f.alignment) & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
        QRectF geometry;
        if (sharesLine(index)) {
            const ReportItem *before = placed.value(index - 1);
            // The field sits on the previous value's line, 16 pixels past that value's display
            // width. For example, a previous value at x = 120 with display width 10 gives 120 + 80
            // + 16 = 216.
            const qreal x = before->geometry().left() + Table->fieldInfo(index - 1).displayWidth * 8 + 16;
            geometry = QRectF(x, before->geometry().top(), w, itemHeight);
        } else {
            // Values start 14 pixels past the widest label; a widest label of 96 puts them at x =
            // 110.
            geometry = QRectF(widest + 14, y, w, itemHeight);
            y += itemHeight + 2;
        }
        ReportItem &item = detail.addField(f.name, geometry).setAlignment(align | Qt::AlignTop)
                               .setName(QStringLiteral("QRDBText") + f.name);
        if (f.type == ReportFieldType::Memo)
            item.setWordWrap(true).setStretch(true);
        // Remembers the item so the next field, if it shares this line, can read its position.
        placed.insert(index, &item);
    }
}

void TFormDlgRel::Saida(int tag)
{
    // A new report is built on every click, so changes made between clicks apply. A
    // ConversionError from CriaRelatorio passes out of Saida.
    std::unique_ptr<TFormRelPadrao> rel = CriaRelatorio();
    if (tag == 1) {
        if (!rel->Print())
            MsgAtencao(QStringLiteral("Não foi possível imprimir o relatório."));
    } else
        rel->Preview(this);
}

} // namespace quintor
