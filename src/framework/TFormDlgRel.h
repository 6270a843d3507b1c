#pragma once
// The print-options dialog ("Imprimir"): any list of the system printed without a report
// of its own. The caller hands a data set, a title and a subtitle to Imprimir(); the user
// ticks the fields, chooses orientation, page columns, layout ("Colunar": one record per
// line; "Formulário": one field per line) and borders, and previews or prints the standard
// report built from those choices, as many times as wanted, until "Fec&har".

#include "report/ReportDataSource.h"

#include <QDialog>

#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace quintor {

class DataSet;
class TFormRelPadrao;

class TFormDlgRel : public QDialog {
    Q_OBJECT
public:
    explicit TFormDlgRel(QWidget *parent = nullptr);
    ~TFormDlgRel() override;

    // Stores the three values, lists the visible fields (unticked) and shows the dialog
    // modally until it is closed.
    void Imprimir(report::ReportDataSource *table, const QString &nomeRel, const QString &subtit);
    void Imprimir(DataSet *table, const QString &nomeRel, const QString &subtit);

    // Builds the standard report from the current choices (opens the data set first).
    // Throws ConversionError when "Nº de Colunas" is not an integer.
    std::unique_ptr<TFormRelPadrao> CriaRelatorio();
    // The output of the destination buttons: 1 prints on the current printer; 0, 2 and any
    // other value preview (saving to a file is done from the preview).
    void Saida(int tag);

    // The border thickness in pixels: 7 minus the up-down's position.
    int Espessura() const;

    report::ReportDataSource *Table = nullptr;
    QString sNomeRel;
    QString sSubtit;

    QListWidget *CheckListBoxCamposSelecionados = nullptr;
    QRadioButton *RadioButtonRetrato = nullptr;
    QRadioButton *RadioButtonPaisagem = nullptr;
    QLineEdit *EditNumColunas = nullptr;
    QSpinBox *UpDownNumColunas = nullptr;
    QRadioButton *RadioButtonColunar = nullptr;
    QRadioButton *RadioButtonFormulario = nullptr;
    QCheckBox *CheckBoxForcaNovaPagina = nullptr;
    QToolButton *SpeedButtonTop = nullptr;
    QToolButton *SpeedButtonBott = nullptr;
    QToolButton *SpeedButtonLeft = nullptr;
    QToolButton *SpeedButtonRight = nullptr;
    QToolButton *SpeedButtonAll = nullptr;
    QToolButton *SpeedButtonNone = nullptr;
    QToolButton *SpeedButtonVer = nullptr;
    QToolButton *SpeedButtonHor = nullptr;
    QToolButton *SpeedButtonInt = nullptr;
    QToolButton *SpeedButtonAllInt = nullptr;
    QFrame *ShapeBordas = nullptr;
    QSpinBox *UpDownBordas = nullptr;
    QWidget *PanelBotoes = nullptr;
    QPushButton *BitBtnVideo = nullptr;
    QPushButton *BitBtnImpressora = nullptr;
    QPushButton *BitBtnArquivo = nullptr;
    QPushButton *BitBtnConfigurar = nullptr;
    QPushButton *BitBtnFechar = nullptr;
    QAction *ActionVideo = nullptr;
    QAction *ActionImpressora = nullptr;
    QAction *ActionArquivo = nullptr;
    QAction *ActionConfigurar = nullptr;
    QAction *ActionExibirBotoes = nullptr;
    QAction *ActionFechar = nullptr;

public Q_SLOTS:
    void SpeedButtonLadoClick();
    void SpeedButtonAllClick();
    void SpeedButtonNoneClick();
    void SpeedButtonIntClick();
    void SpeedButtonVerHorClick();
    void SpeedButtonAllIntClick();
    void ExibirBotoesClick();
    void ConfigurarClick();

private:
    void createLayout();
    void fitSize();
    void updateShape();
    void syncAllInt();
    void addColunar(TFormRelPadrao &rel, const QList<int> &fields);
    void addFormulario(TFormRelPadrao &rel, const QList<int> &fields);
    std::unique_ptr<report::ReportDataSource> m_ownSource;
};

} // namespace quintor
