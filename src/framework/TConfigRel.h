#pragma once
// Text print jobs on pre-printed forms (DARF, bank slips): texts placed at line and column
// in a fixed-pitch font, as on a character printer. The program creates one TConfigRel at
// start-up and never shows it; callers use IniciaRelatorio, ImprimeTexto and
// FinalizaRelatorio. Placing a text before the last position starts a new page.
//
// The pages are laid out on the report page model, so besides the printer ("I", the
// destination in use) a job can go to the preview ("V") or to a PDF file ("P").

#include "report/ReportDocument.h"
#include "report/ReportPageSetup.h"

#include <QDialog>
#include <QFont>

#include <functional>

class QComboBox;

namespace quintor {

struct TConfigRelatorio {
    QString Saida = QStringLiteral("I");  // "I" printer, "V" preview, "P" PDF file (ArquivoPdf)
    bool Centraliza = false;
    int TamanhoFonte = 8;                 // points
    int MargemEsquerda = 0;               // characters
    int MargemInferior = 0;               // lines
    QString ArquivoTela;
    QString ArquivoPdf;
};

struct TStatusImpressora {
    int Linha = 0;                 // line of the last text placed
    int Coluna = 0;                // column just after it
    int Pagina = 0;
    int LarguraFormulario = 0;     // characters per line
    int AlturaFormulario = 0;      // lines per page
    int LarguraCaracter = 0;       // printer dots (600 to the inch) of one "A"
    int AlturaCaracter = 0;
    int LarguraRelatorio = 0;      // characters, given by the caller
    QString LinhaDefalt;
    QString Titulo;
};

class TConfigRel : public QDialog {
    Q_OBJECT
public:
    // Dots to the inch at which the character cell is measured, as on a laser printer.
    static constexpr int kPrinterDpi = 600;

    explicit TConfigRel(QWidget *parent = nullptr);

    TConfigRelatorio Config;
    TStatusImpressora Status;

    void IniciaRelatorio(const QString &titulo, int largura);
    void ImprimeTexto(int linha, int coluna, const QString &texto);
    void NovaPagina();
    // Ends the document and sends it to its destination. False when it could not be
    // printed or written (the user has been told).
    bool FinalizaRelatorio();

    // Paper and printable area of the forms: line 0, column 0 is the printable area's
    // top-left corner (the margins). By default those of the default printer, or A4 with
    // no margin when there is none.
    report::ReportPageSetup pageSetup() const { return m_setup; }
    void setPageSetup(const report::ReportPageSetup &setup) { m_setup = setup; }

    // The pages of the document being printed or last printed.
    const report::ReportDocument &documento() const { return m_doc; }

    // Called with the pages of every document that ends (FinalizaRelatorio), whatever its
    // destination, before it is sent there: a run of several documents can be followed
    // (tests collect every page of it). An empty observer removes it.
    using JobObserver = std::function<void(const report::ReportDocument &)>;
    void setJobObserver(JobObserver observer) { m_observer = std::move(observer); }
    QFont fonte() const { return m_font; }

    QComboBox *ComboBoxTamanho = nullptr;

private:
    report::ReportPageSetup m_setup;
    report::ReportDocument m_doc;
    QFont m_font;
    qreal m_ascent = 0;
    bool m_open = false;
    JobObserver m_observer;
};

// The one report configuration of the program (created at start-up by the shell; created
// on first use when it was not).
TConfigRel &ConfigRel();
void setConfigRel(TConfigRel *config);

} // namespace quintor
