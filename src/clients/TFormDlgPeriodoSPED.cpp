/*
 * Asks for the first and last dates of a SPED Fiscal period in two masked boxes. OK closes the
 * dialog only once both boxes hold real dates and SpedFiscalWriter::periodProblem finds nothing
 * wrong with the pair. typedDate is the one way a box is read: confirma checks with it, and
 * dataInicial and dataFinal return through it. Callers therefore read the dates after exec()
 * returns Accepted, when both are known to be valid.
 */
#include "clients/TFormDlgPeriodoSPED.h"

#include "clients/SpedFiscalWriter.h"
#include "core/BrFormat.h"
#include "framework/ComFuncoes.h"
#include "framework/EditMask.h"
#include "framework/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quintor {

namespace {

const QString kMascaraData = QStringLiteral("!99/99/00;1; ");

// A date counts only when parseBrDate succeeds and ValidaData also accepts the same text. Any
// other text, a blank box included, gives a null QDate, whose isValid() is false.
QDate typedDate(const QLineEdit *edit)
{
    bool ok = false;
    const QDate d = parseBrDate(edit->text(), &ok);
    return ok && ValidaData(edit->text()) ? d : QDate();
}

} // namespace

TFormDlgPeriodoSPED::TFormDlgPeriodoSPED(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDlgPeriodoSPED"));
    setWindowTitle(QStringLiteral("Informar Período para o SPED Fiscal"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    EditPeriodoInicial = new QLineEdit(this);
    EditPeriodoInicial->setObjectName(QStringLiteral("EditPeriodoInicial"));
    EditPeriodoFinal = new QLineEdit(this);
    EditPeriodoFinal->setObjectName(QStringLiteral("EditPeriodoFinal"));
    for (QLineEdit *e : {EditPeriodoInicial, EditPeriodoFinal}) {
        applyEditMask(e, kMascaraData);
        e->setMaximumWidth(90);
    }
    form->addRow(QStringLiteral("Período Inicial"), EditPeriodoInicial);
    form->addRow(QStringLiteral("Período Final"), EditPeriodoFinal);
    layout->addLayout(form);
    auto *bar = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    // OK is the default button, so Enter in either box also goes through confirma's checks.
    BtnOK->setDefault(true);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    bar->addStretch();
    bar->addWidget(BtnOK);
    bar->addWidget(BtnCancelar);
    layout->addLayout(bar);
    connect(BtnOK, &QPushButton::clicked, this, &TFormDlgPeriodoSPED::confirma);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QDate TFormDlgPeriodoSPED::dataInicial() const { return typedDate(EditPeriodoInicial); }

QDate TFormDlgPeriodoSPED::dataFinal() const { return typedDate(EditPeriodoFinal); }

void TFormDlgPeriodoSPED::confirma()
{
    const std::pair<QLineEdit *, QString> boxes[] = {{EditPeriodoInicial, QStringLiteral("Período Inicial")},
                                                     {EditPeriodoFinal, QStringLiteral("Período Final")}};
    // The boxes are checked in order, so with both wrong the warning names the start date and
    // focus goes there. The text is selected so that typing replaces it.
    for (const auto &[edit, caption] : boxes) {
        if (!typedDate(edit).isValid()) {
            MsgAtencao(QStringLiteral("Informe uma data válida em \"%1\".").arg(caption));
            edit->selectAll();
            edit->setFocus();
            return;
        }
    }
    // Reached only with two valid dates; an empty string from periodProblem means the period can
    // be written. Focus returns to the start box whichever date the problem concerns.
    const QString problem = SpedFiscalWriter::periodProblem(dataInicial(), dataFinal());
    if (!problem.isEmpty()) {
        MsgAtencao(problem);
        EditPeriodoInicial->selectAll();
        EditPeriodoInicial->setFocus();
        return;
    }
    accept();
}

} // namespace quintor
